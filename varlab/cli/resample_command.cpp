#include <ostream>

#include "common/number_format.h"
#include "varlab/cli/cli_commands.h"

namespace vx::varlab::cli {

// Per line: grid time, RRI, SBP, MBP, DBP, PP, each with 6 decimals.
int RunResample(CommandContext& context) {
  if (context.args.size() != 1) return 2;
  auto opened = OpenDataFile(context.args[0], context.err);
  if (!opened) return 1;
  const BeatSeriesStore& s = *opened->store;
  const auto& times = opened->recording.grid_time_s;
  std::string line;
  for (int32_t i = 0; i < s.SampleCount; ++i) {
    line = FormatFixed(times[i], 6);
    for (const auto* series : {&s.SampRRI, &s.SampSBP, &s.SampMBP, &s.SampDBP, &s.SampPP})
      line += " " + FormatFixed((*series)[i], 6);
    context.out << line << "\n";
  }
  return 0;
}

}  // namespace vx::varlab::cli
