/*
 * Greedy two-pointer matching of ascending reference and detected times, after both lists are
 * clipped to the range. Each step looks at the earliest unused reference and detection. It either
 * pairs them or discards one that lies outside the window or has a nearer neighbour partner.
 * Whatever is left over counts as misses or extras. BeatTimesFromLines supplies the times from
 * beat-file text.
 */
#include "beatforge/detect/beat_match.h"

#include <cmath>
#include <vector>

#include "common/strings.h"

namespace vx::beatforge {
namespace {

std::vector<double> Inside(std::span<const double> times, double from_ms, double to_ms) {
  std::vector<double> kept;
  for (double t : times)
    if (t >= from_ms && t <= to_ms) kept.push_back(t);
  return kept;
}

// A zero total gives 0 instead of a division by zero.
double Percent(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

}  // namespace

double BeatMatch::SensitivityPercent() const { return Percent(true_positives, true_positives + false_negatives); }
double BeatMatch::PositivePredictivityPercent() const {
  return Percent(true_positives, true_positives + false_positives);
}

BeatMatch MatchBeats(std::span<const double> reference_ms, std::span<const double> detected_ms, double window_ms,
                     double from_ms, double to_ms) {
  const auto ref = Inside(reference_ms, from_ms, to_ms);
  const auto det = Inside(detected_ms, from_ms, to_ms);
  BeatMatch match;
  size_t i = 0, j = 0;
  // Relies on both lists being ascending; every branch advances at least one index, so the loop
  // ends.
  while (i < ref.size() && j < det.size()) {
    const double gap = det[j] - ref[i];
    // Each count has two causes, tested in this order; the branches stay apart.
    // NOLINTBEGIN(bugprone-branch-clone)
    if (gap < -window_ms) {
      ++match.false_positives;
      ++j;
    } else if (gap > window_ms) {
      ++match.false_negatives;
      ++i;
    } else if (j + 1 < det.size() && std::fabs(det[j + 1] - ref[i]) < std::fabs(gap)) {
      ++match.false_positives;  // the next detection is the better partner
      ++j;
    } else if (i + 1 < ref.size() && std::fabs(det[j] - ref[i + 1]) < std::fabs(gap)) {
      ++match.false_negatives;  // this detection belongs to the next reference beat
      ++i;
    } else {
      ++match.true_positives;
      ++i;
      ++j;
    }
    // NOLINTEND(bugprone-branch-clone)
  }
  // Whatever the loop left unmatched is counted here.
  match.false_negatives += static_cast<int>(ref.size() - i);
  match.false_positives += static_cast<int>(det.size() - j);
  return match;
}

std::vector<double> BeatTimesFromLines(const std::vector<std::string>& lines, size_t column) {
  std::vector<double> times;
  times.reserve(lines.size());
  for (const auto& line : lines) {
    const auto fields = SplitBlanks(line);
    // Short lines and fields that do not parse as a number are skipped without error.
    if (column >= fields.size()) continue;
    if (const auto ms = ParseReal(fields[column])) times.push_back(*ms);
  }
  return times;
}

}  // namespace vx::beatforge
