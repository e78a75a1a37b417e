#pragma once
// Beat-by-beat comparison of detected beat times with reference annotations:
// a detected beat within the match window (150 ms) of a reference beat
// matches it; each beat matches at most once, the nearer pairing wins.
// Sensitivity Se = TP / (TP + FN), positive predictivity +P = TP / (TP + FP),
// both in % (0 when undefined).
#include <span>
#include <string>
#include <vector>

namespace vx::beatforge {

inline constexpr double kMatchWindowMs = 150;

struct BeatMatch {
  int true_positives = 0;
  int false_negatives = 0;  // reference beats without a detection
  int false_positives = 0;  // detections without a reference beat
  double SensitivityPercent() const;
  double PositivePredictivityPercent() const;
};

// Both lists in ms and ascending. Only beats inside [from_ms, to_ms] count.
BeatMatch MatchBeats(std::span<const double> reference_ms, std::span<const double> detected_ms,
                     double window_ms = kMatchWindowMs, double from_ms = -1e300, double to_ms = 1e300);

// Beat times in ms from the lines of a beat file: field `column` (0-based) of
// each line, fields separated by blanks or TABs. A BRH, RRI or RR work file
// has the time in column 0, a reference list "sample TAB ms" in column 1.
// Lines without a number there (headers, blank lines) are skipped.
std::vector<double> BeatTimesFromLines(const std::vector<std::string>& lines, size_t column);

}  // namespace vx::beatforge
