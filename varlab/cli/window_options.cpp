/*
 * Parses the options every analysis command shares and opens the file with the typed window
 * applied. ParseAnalysisOptions fills AnalysisOptions and leaves other --options in `extra` for
 * the command. OpenAnalysisWindow then loads the file, sets Tseg, and zooms only when --from or
 * --to was given.
 */
#include "varlab/cli/window_options.h"

#include <algorithm>
#include <ostream>

#include "common/strings.h"
#include "varlab/store/navigation.h"

namespace vx::varlab::cli {
namespace {

// Far past any record the store holds; keeps the time's later conversion to a
// sample number in range.
constexpr double kLongestTimeS = 1e7;

}  // namespace

std::optional<std::string> ParseAnalysisOptions(const std::vector<std::string>& args,
                                                const std::vector<std::string>& flags, AnalysisOptions& options) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A word not starting with -- is the beat file, and only one is allowed.
    if (arg.rfind("--", 0) != 0) {
      if (!options.file.empty()) return "unexpected argument " + arg;
      options.file = arg;
      continue;
    }
    if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
      options.extra[arg] = "";
      continue;
    }
    // Any other option takes the next argument as its value, even one starting with --: --channel
    // --nu stores "--nu" as the channel.
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--from" || arg == "--to") {
      // Negative times pass here; CheckSetZoom later judges them against the record.
      const auto seconds = ParseRealInRange(value, -kLongestTimeS, kLongestTimeS);
      if (!seconds) return arg + " needs a time in seconds (a number from 0 to the record's end)";
      (arg == "--from" ? options.from_s : options.to_s) = *seconds;
    } else if (arg == "--tseg") {
      const auto seconds = ParseInt(value);
      if (!seconds || *seconds < 1 || *seconds > 10000) return "--tseg needs whole seconds from 1 to 10000";
      options.tseg_s = static_cast<int>(*seconds);
    } else if (arg == "--decimals") {
      const auto basic = ParseInt(BeforeFirst(value, ','));
      const auto extended = ParseInt(AfterFirst(value, ','));
      // --decimals 2,4 gives basic 2 and extended 4; both parts are needed.
      if (!basic || !extended || *basic < 0 || *basic > 10 || *extended < 0 || *extended > 10)
        return "--decimals needs BASIC,EXTENDED, each from 0 to 10";
      options.dec_basic = static_cast<int>(*basic);
      options.dec_extended = static_cast<int>(*extended);
    } else {
      // A repeated shared option keeps its last value, but a repeated command option is refused.
      if (options.extra.count(arg)) return arg + " given twice";
      options.extra[arg] = value;
    }
  }
  if (options.file.empty()) return "a beat file is needed";
  return std::nullopt;
}

std::optional<OpenedFile> OpenAnalysisWindow(const AnalysisOptions& options, std::ostream& err) {
  auto opened = OpenDataFile(options.file, err);
  if (!opened) return std::nullopt;
  BeatSeriesStore& store = *opened->store;
  if (options.tseg_s) store.Tseg = *options.tseg_s;
  if (options.from_s || options.to_s) {
    const double from = options.from_s.value_or(0);
    // A missing bound falls back to the record's start or end, so --to 60 alone zooms 0 to 60 s.
    const double to = options.to_s.value_or(store.RecordDuration);
    if (auto error = CheckSetZoom(from, to, store.RecordDuration)) {
      err << *error << "\n";
      return std::nullopt;
    }
    ApplySetZoom(store, from, to);
  }
  return opened;
}

}  // namespace vx::varlab::cli
