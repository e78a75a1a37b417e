#include <ostream>

#include "common/date_time.h"
#include "common/strings.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/store/navigation.h"

namespace vx::varlab::cli {
namespace {

struct StatisticsOptions {
  std::string file;
  std::optional<double> from_s, to_s;
  std::optional<int> tseg_s;
  int dec_basic = 0, dec_extended = 3;
};

// Returns an error text, or nothing when the arguments are sound.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, StatisticsOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool has_value = i + 1 < args.size();
    if (arg == "--from" || arg == "--to") {
      const auto value = has_value ? ParseReal(args[++i]) : std::nullopt;
      if (!value) return arg + " needs a time in seconds";
      (arg == "--from" ? options.from_s : options.to_s) = *value;
    } else if (arg == "--tseg") {
      const auto value = has_value ? ParseInt(args[++i]) : std::nullopt;
      if (!value || *value < 1 || *value > 10000) return "--tseg needs whole seconds from 1 to 10000";
      options.tseg_s = static_cast<int>(*value);
    } else if (arg == "--decimals") {
      const std::string text = has_value ? args[++i] : "";
      const auto basic = ParseInt(BeforeFirst(text, ','));
      const auto extended = ParseInt(AfterFirst(text, ','));
      if (!basic || !extended || *basic < 0 || *basic > 10 || *extended < 0 || *extended > 10)
        return "--decimals needs BASIC,EXTENDED, each from 0 to 10";
      options.dec_basic = static_cast<int>(*basic);
      options.dec_extended = static_cast<int>(*extended);
    } else if (options.file.empty() && arg.rfind("--", 0) != 0) {
      options.file = arg;
    } else {
      return "unknown argument " + arg;
    }
  }
  if (options.file.empty()) return "a beat file is needed";
  return std::nullopt;
}

}  // namespace

int RunStatistics(CommandContext& context) {
  StatisticsOptions options;
  if (auto error = ParseOptions(context.args, options)) {
    context.err << *error << "\n";
    return 2;
  }
  auto opened = OpenDataFile(options.file, context.err);
  if (!opened) return 1;
  BeatSeriesStore& store = *opened->store;
  if (options.tseg_s) store.Tseg = *options.tseg_s;
  if (options.from_s || options.to_s) {
    const double from = options.from_s.value_or(0);
    const double to = options.to_s.value_or(store.RecordDuration);
    if (auto error = CheckSetZoom(from, to, store.RecordDuration)) {
      context.err << *error << "\n";
      return 1;
    }
    ApplySetZoom(store, from, to);
  }
  const StatResults results = ComputeStatistics(store);
  const StatisticsFileInfo info{store.DataFileTitle, LocalDateText(store.DataFileModified),
                                LocalTimeText(store.DataFileModified), store.Tmin, store.WinEnd, store.Tseg};
  for (const auto& line : StatisticsResultLines(results, info, options.dec_extended)) context.out << line << "\r\n";
  return 0;
}

}  // namespace vx::varlab::cli
