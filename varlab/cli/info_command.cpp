/*
 * Prints a summary of one beat file: beat and sample counts, sample step, record duration with 3
 * decimals, and each marker as its time in seconds, a tab and its text.
 */
#include <ostream>

#include "common/number_format.h"
#include "varlab/cli/cli_commands.h"

namespace vx::varlab::cli {

int RunInfo(CommandContext& context) {
  // Any count of arguments other than one returns 2, which main turns into the usage text.
  if (context.args.size() != 1) return 2;
  auto opened = OpenDataFile(context.args[0], context.err);
  if (!opened) return 1;
  const BeatSeriesStore& s = *opened->store;
  context.out << "Beats: " << s.BeatCount() << "\n"
              << "Samples: " << s.SampleCount << "\n"
              << "Sample step: " << FloatToStr(s.SampleStep) << " s\n"
              << "Record duration: " << FormatFixed(s.RecordDuration, 3) << " s\n"
              << "Markers: " << s.MarkerCount() << "\n";
  for (const auto& marker : s.Markers) context.out << FormatFixed(marker.time_s, 3) << "\t" << marker.text << "\n";
  return 0;
}

}  // namespace vx::varlab::cli
