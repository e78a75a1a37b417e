// beatforge-cli evaluate DETECTED REFERENCE [--window MS] [--ref-column N]
// [--from MS] [--to MS] [--fs HZ]: compares detected R-peak times (a BRH, RRI
// or RR work file: time in ms in column 1) with a reference beat list (time
// in ms in column --ref-column, 1-based, default 2 as in "sample TAB ms") beat
// by beat with a match window (default 150 ms), and prints sensitivity,
// positive predictivity and the counts. A WFDB annotation file (".atr", or
// any file with the record's ".hea" beside it) gives its beat annotations,
// at sample x 1000 / fs ms with fs from that header or --fs.
#include <filesystem>
#include <optional>
#include <ostream>

#include "beatforge/cli/cli_args.h"
#include "beatforge/cli/cli_verbs.h"
#include "beatforge/detect/beat_match.h"
#include "beatforge/import/wfdb_annotations.h"
#include "beatforge/import/wfdb_record.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge::cli {
namespace {

constexpr int kMaxColumn = 1000;
constexpr double kMinWindowMs = 1, kMaxWindowMs = 10000;
constexpr double kMaxTimeMs = 1e10;  // four months

std::vector<double> TimesOf(const std::string& file, size_t column) {
  const auto lines = ReadTextLines(PathFromUtf8(file));
  if (!lines) throw VxError("Cannot read " + file);
  return BeatTimesFromLines(*lines, column);
}

bool IsWfdbAnnotationFile(const std::filesystem::path& path) {
  const std::string extension = ToUpperAscii(PathToUtf8(path.extension()));
  if (extension == ".ATR") return true;
  if (extension == ".TXT" || extension == ".BRH" || extension == ".RRI" || extension == ".TMP") return false;
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(path).replace_extension(".hea"), error);
}

std::vector<double> AnnotationTimes(const std::filesystem::path& path, std::optional<double> fs_hz) {
  if (!fs_hz) {
    const auto header = std::filesystem::path(path).replace_extension(".hea");
    std::error_code error;
    if (!std::filesystem::exists(header, error))
      throw VxError("Give --fs: no WFDB header " + PathToUtf8(header) + " beside the annotations.");
    fs_hz = ReadWfdbHeader(header).fs_hz;
  }
  if (!(*fs_hz > 0)) throw VxError("--fs must be above 0.");
  std::vector<double> times;
  for (int64_t sample : WfdbBeatSamples(ReadWfdbAnnotations(path)))
    times.push_back(static_cast<double>(sample) * 1000.0 / *fs_hz);
  return times;
}

}  // namespace

int RunEvaluate(std::span<const std::string> args, std::ostream& out, std::ostream&) {
  const CliArgs parsed(args, {"window", "ref-column", "from", "to", "fs"}, {});
  if (parsed.Positional().size() != 2) throw CliUsageError("Give the detected beat file and the reference beat file.");
  const int ref_column = parsed.Integer("ref-column", 1, kMaxColumn).value_or(2);
  const double window_ms = parsed.Real("window", kMinWindowMs, kMaxWindowMs).value_or(kMatchWindowMs);
  const double from_ms = parsed.Real("from", -kMaxTimeMs, kMaxTimeMs).value_or(-1e300);
  const double to_ms = parsed.Real("to", -kMaxTimeMs, kMaxTimeMs).value_or(1e300);
  const auto detected = TimesOf(parsed.Positional()[0], 0);
  const auto reference_path = PathFromUtf8(parsed.Positional()[1]);
  const auto reference = IsWfdbAnnotationFile(reference_path)
                             ? AnnotationTimes(reference_path, parsed.Real("fs", 1, 100000))
                             : TimesOf(parsed.Positional()[1], static_cast<size_t>(ref_column - 1));
  const BeatMatch match = MatchBeats(reference, detected, window_ms, from_ms, to_ms);

  out << "match window: " << FloatToStr(window_ms) << " ms\n";
  out << "reference beats: " << match.true_positives + match.false_negatives << "\n";
  out << "detected beats: " << match.true_positives + match.false_positives << "\n";
  out << "TP: " << match.true_positives << "  FN: " << match.false_negatives << "  FP: " << match.false_positives
      << "\n";
  out << "Se: " << FormatFixed(match.SensitivityPercent(), 2) << " %\n";
  out << "+P: " << FormatFixed(match.PositivePredictivityPercent(), 2) << " %\n";
  return kExitOk;
}

}  // namespace vx::beatforge::cli
