// The time-domain analysis commands: segments, histogram and trend, each
// writing the results file of its form from the same functions.
#include <ostream>

#include "common/strings.h"
#include "varlab/analysis/histogram_file.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/analysis/trend_file.h"
#include "varlab/cli/window_options.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::varlab::cli {
namespace {

// Removing the option lets Finish report whatever no reader took.
std::optional<std::string> Take(AnalysisOptions& options, const std::string& name) {
  auto it = options.extra.find(name);
  if (it == options.extra.end()) return std::nullopt;
  std::string value = it->second;
  options.extra.erase(it);
  return value;
}

// Leaves `channel` untouched when the option is absent; a match, case-insensitive, sets it to the
// name's position plus one. Returns error text only for an unknown name.
std::optional<std::string> ReadChannel(AnalysisOptions& options, int& channel) {
  const auto value = Take(options, "--channel");
  if (!value) return std::nullopt;
  for (size_t i = 0; i < spectral::kChannelNames.size(); ++i) {
    if (EqualsNoCase(spectral::kChannelNames[i], *value)) {
      channel = static_cast<int>(i) + 1;
      return std::nullopt;
    }
  }
  return "--channel needs SBP, MBP, DBP or PP";
}

// "A,B" as two numbers; `b` keeps its value when only A is given and `single` allows it.
std::optional<std::string> ReadPair(AnalysisOptions& options, const std::string& name, double& a, double& b,
                                    bool single) {
  const auto value = Take(options, name);
  if (!value) return std::nullopt;
  // "50" with `single` sets a to 50 and leaves b as it was; without `single` a lone number is
  // refused. Neither a nor b changes unless both parse.
  const bool has_second = value->find(',') != std::string::npos;
  const auto first = ParseReal(has_second ? BeforeFirst(*value, ',') : *value);
  const auto second = has_second ? ParseReal(AfterFirst(*value, ',')) : std::optional<double>(b);
  if (!first || !second || (!has_second && !single)) return name + " needs two numbers A,B";
  a = *first;
  b = *second;
  return std::nullopt;
}

// Reports the first leftover option in the container's iteration order.
std::optional<std::string> Finish(const AnalysisOptions& options) {
  if (options.extra.empty()) return std::nullopt;
  return "unknown option " + options.extra.begin()->first;
}

// Parses the shared options and then the command's own (`read`), and opens
// the analysis window. nullopt with `status` 2 for unsound options, 1 when the
// file or the window is refused.
template <typename Read>
std::optional<OpenedFile> Prepare(CommandContext& context, AnalysisOptions& options, Read read, int& status) {
  // Each step runs only while no error has been found, so the first error found is the one
  // printed.
  std::optional<std::string> error = ParseAnalysisOptions(context.args, {}, options);
  if (!error) error = read();
  if (!error) error = Finish(options);
  if (error) {
    context.err << *error << "\n";
    status = 2;
    return std::nullopt;
  }
  // Set before opening, so a refused file or window returns 1 while the option errors above return
  // 2.
  status = 1;
  return OpenAnalysisWindow(options, context.err);
}

void Write(std::ostream& out, const std::vector<std::string>& lines) {
  // Every line ends in CR LF, the line ending the tests search for.
  for (const auto& line : lines) out << line << "\r\n";
}

}  // namespace

int RunSegments(CommandContext& context) {
  AnalysisOptions options;
  int channel = 1;
  double pick1 = 0, pick2 = 0;
  bool picked = false;
  int status = 0;
  auto opened = Prepare(
      context, options,
      [&]() -> std::optional<std::string> {
        // Checked before ReadPair takes "--pick" out of the options, after which its presence
        // could no longer be seen.
        picked = options.extra.count("--pick") > 0;
        if (auto error = ReadChannel(options, channel)) return error;
        return ReadPair(options, "--pick", pick1, pick2, false);
      },
      status);
  if (!opened) return status;
  BeatSeriesStore& store = *opened->store;
  FindWindowBeats(store);
  // FindWindowBeats must run first, since the input is built from the window beats it leaves in
  // the store.
  const StatResults results = ComputeStatistics(WindowStatisticsInput(store));
  if (!results.SegmentsValid) {
    context.err << "the analysis window holds fewer than two whole time segments or more than " << kMaxSegments << "\n";
    return 1;
  }
  std::optional<SegmentTTest> test;
  if (picked) {
    // Segment numbers are given from 1 on the command line and passed from 0; picks outside the
    // segments give no test.
    test = TestSegments(results, static_cast<int>(pick1) - 1, static_cast<int>(pick2) - 1, channel);
    if (!test) {
      context.err << "--pick needs two segment numbers from 1 to " << results.segments[0].size() << "\n";
      return 2;
    }
  }
  const SegmentedFileInfo info{store.DataFileTitle, store.Tmin, store.Tmax, store.WinEnd, store.Tseg, channel};
  Write(context.out, SegmentedResultLines(results, info, test, options.dec_extended));
  return 0;
}

int RunHistogram(CommandContext& context) {
  AnalysisOptions options;
  HistogramLimits limits;
  int status = 0;
  auto opened = Prepare(
      context, options,
      [&]() -> std::optional<std::string> {
        if (auto error = ReadPair(options, "--class-width", limits.rri_width, limits.bp_width, true)) return error;
        if (auto error = ReadPair(options, "--rri-scale", limits.rri_low, limits.rri_high, false)) return error;
        if (auto error = ReadPair(options, "--bp-scale", limits.bp_low, limits.bp_high, false)) return error;
        // Written negated so that a NaN width is refused as well as one outside the range.
        if (!(limits.rri_width >= 1 && limits.rri_width <= 10000) ||
            !(limits.bp_width >= 0.1 && limits.bp_width <= 100))
          return "--class-width needs RR from 1 to 10000 ms and BP from 0.1 to 100 mmHg";
        // Equal limits are refused too, as MIN must lie strictly below MAX.
        if (!(limits.rri_low < limits.rri_high) || !(limits.bp_low < limits.bp_high))
          return "a scale needs MIN below MAX";
        return std::nullopt;
      },
      status);
  if (!opened) return status;
  BeatSeriesStore& store = *opened->store;
  FindWindowBeats(store);
  const auto all = ComputeHistogram(store, limits);
  Write(context.out, HistogramResultLines(all, {store.DataFileTitle, store.Tmin, store.WinEnd}, options.dec_extended));
  return 0;
}

int RunTrend(CommandContext& context) {
  AnalysisOptions options;
  int channel = 1;
  int status = 0;
  auto opened = Prepare(
      context, options, [&] { return ReadChannel(options, channel); }, status);
  if (!opened) return status;
  BeatSeriesStore& store = *opened->store;
  // ComputeTrend reads the window beat range, so the window must be found first.
  FindWindowBeats(store);
  const TrendResults results = ComputeTrend(store);
  const TrendFileInfo info{store.DataFileTitle, store.Tmin,   store.Tmax, store.RecordDuration,
                           store.Tseg,          store.Zoomed, channel};
  Write(context.out, TrendResultLines(results, info, options.dec_extended));
  return 0;
}

}  // namespace vx::varlab::cli
