/*
 * Runs the statistics command. It parses the shared options and refuses any leftover option with
 * status 2. It then opens the file and window, giving status 1 on a refusal, and writes CRLF
 * result lines dated by the data file's modification time.
 */
#include <ostream>

#include "common/date_time.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/cli/window_options.h"

namespace vx::varlab::cli {

int RunStatistics(CommandContext& context) {
  AnalysisOptions options;
  if (auto error = ParseAnalysisOptions(context.args, {}, options)) {
    context.err << *error << "\n";
    return 2;
  }
  // Statistics reads no options of its own.
  if (!options.extra.empty()) {
    context.err << "unknown option " << options.extra.begin()->first << "\n";
    return 2;
  }
  auto opened = OpenAnalysisWindow(options, context.err);
  if (!opened) return 1;
  BeatSeriesStore& store = *opened->store;
  FindWindowBeats(store);
  const StatResults results = ComputeStatistics(WindowStatisticsInput(store));
  const StatisticsFileInfo info{store.DataFileTitle,
                                LocalDateText(store.DataFileModified),
                                LocalTimeText(store.DataFileModified),
                                store.Tmin,
                                store.WinEnd,
                                store.Tseg};
  for (const auto& line : StatisticsResultLines(results, info, options.dec_extended)) context.out << line << "\r\n";
  return 0;
}

}  // namespace vx::varlab::cli
