#include <algorithm>
#include <ostream>
#include <string>

#include "common/number_format.h"
#include "varlab/cli/cli_commands.h"

namespace vx::varlab::cli {

void WriteResampledLines(const BeatSeriesStore& store, const std::vector<float>& grid_time_s, std::ostream& out) {
  // 175 001 lines of six numbers: formatted with to_chars into one large
  // buffer, written in big pieces (a string per number took most of a second).
  constexpr size_t kFlushAt = 1 << 20;
  constexpr size_t kLineRoom = size_t{6} * (kMaxFixedChars + 1);
  std::string buffer(kFlushAt + kLineRoom, '\0');
  char* const begin = buffer.data();
  char* const end = begin + buffer.size();
  char* at = begin;
  const auto count = static_cast<size_t>(std::max<int32_t>(store.SampleCount, 0));
  for (size_t i = 0; i < count && i < grid_time_s.size(); ++i) {
    at = AppendFixed(at, end, grid_time_s[i], 6);
    for (const auto* series : {&store.SampRRI, &store.SampSBP, &store.SampMBP, &store.SampDBP, &store.SampPP}) {
      *at++ = ' ';
      at = AppendFixed(at, end, (*series)[i], 6);
    }
    *at++ = '\n';
    if (static_cast<size_t>(at - begin) >= kFlushAt) {
      out.write(begin, at - begin);
      at = begin;
    }
  }
  out.write(begin, at - begin);
}

// Per line: grid time, RRI, SBP, MBP, DBP, PP, each with 6 decimals.
int RunResample(CommandContext& context) {
  if (context.args.size() != 1) return 2;
  auto opened = OpenDataFile(context.args[0], context.err);
  if (!opened) return 1;
  WriteResampledLines(*opened->store, opened->recording.grid_time_s, context.out);
  return 0;
}

}  // namespace vx::varlab::cli
