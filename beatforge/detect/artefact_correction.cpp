/*
 * Walks the beat list once with a 30-slot window: slot 14 holds the current beat, slots 0 to 13
 * the history shifted in one slot per step, and slots 15 to 29 the read-ahead. An ordinary beat is
 * appended and the loop moves on by one. An artefact with a full read-ahead is marked together
 * with the low read-ahead beats. It is bridged by BridgeMarkedBeats when the mark count allows,
 * and the current and 15 read-ahead beats are then appended and skipped at once.
 */
#include "beatforge/detect/artefact_correction.h"

#include <array>
#include <cmath>

#include "beatforge/detect/cubic_spline.h"

namespace vx::beatforge {
namespace {

constexpr int kCurrent = kArtefactHistory;                          // position 14
constexpr int kWindow = kArtefactHistory + 1 + kArtefactReadAhead;  // 30 positions

struct Slot {
  BeatLine beat;
  bool marked = false;
};

double PulsePressure(const BeatLine& beat) { return std::fabs(static_cast<double>(beat.sbp) - beat.dbp); }

// Replaces the marked positions by splines through the unmarked ends of the
// window: positions 0..13 and 14 + marks .. 29.
void BridgeMarkedBeats(std::array<Slot, kWindow>& window, int marks) {
  std::vector<double> time, sbp, mbp, dbp;
  for (int p = 0; p < kWindow; ++p) {
    // Leaves out the contiguous run 14 to 14+marks-1, not the slots flagged marked; e.g. with 1
    // mark the 29 knots are slots 0 to 13 and 15 to 29.
    if (p >= kCurrent && p < kCurrent + marks) continue;
    time.push_back(window[p].beat.time_ms);
    sbp.push_back(window[p].beat.sbp);
    mbp.push_back(window[p].beat.mbp);
    dbp.push_back(window[p].beat.dbp);
  }
  // Each marked slot is then evaluated at its own beat time.
  const NaturalSpline sbp_at(time, sbp), mbp_at(time, mbp), dbp_at(time, dbp);
  for (auto& slot : window) {
    if (!slot.marked) continue;
    slot.beat.sbp = static_cast<float>(sbp_at(slot.beat.time_ms));
    slot.beat.mbp = static_cast<float>(mbp_at(slot.beat.time_ms));
    slot.beat.dbp = static_cast<float>(dbp_at(slot.beat.time_ms));
  }
}

}  // namespace

ArtefactCorrection CorrectPressureArtefacts(std::span<const BeatLine> beats) {
  ArtefactCorrection result;
  result.beats.reserve(beats.size());
  std::array<Slot, kWindow> window{};
  const size_t count = beats.size();

  size_t k = 0;
  while (k < count) {
    // Shifts the history left one slot before the current beat is placed.
    for (int p = 0; p < kCurrent; ++p) window[p] = window[p + 1];
    window[kCurrent] = Slot{beats[k], false};
    // The first 14 beats fill the history and are copied untested.
    if (k < static_cast<size_t>(kArtefactHistory)) {
      result.beats.push_back(beats[k]);
      ++k;
      continue;
    }

    double history_sum = 0;
    for (int p = 0; p < kCurrent; ++p) history_sum += static_cast<double>(window[p].beat.sbp) - window[p].beat.dbp;
    // E.g. 14 history beats of pulse pressure 45 give 630 / 15 = 42, so a beat needs at least 14
    // to be kept.
    const double mean = history_sum / 15.0;
    if (PulsePressure(beats[k]) >= mean / 3.0) {
      result.beats.push_back(beats[k]);
      ++k;
      continue;
    }

    // An artefact: bridge it only when a full read-ahead follows it.
    if (k + 1 + kArtefactReadAhead >= count) {
      // E.g. with 40 beats, k = 24 gives 24 + 1 + 15 = 40, not below 40, so that beat is never
      // appended.
      ++result.dropped;
      ++k;
      continue;
    }
    window[kCurrent].marked = true;
    for (int j = 1; j <= kArtefactReadAhead; ++j) {
      const BeatLine& ahead = beats[k + static_cast<size_t>(j)];
      // Read-ahead beats are marked by the stricter half-mean test.
      window[kCurrent + j] = Slot{ahead, PulsePressure(ahead) < mean / 2.0};
    }
    int marks = 0;
    // Counts marks over the whole window, history slots included.
    for (const auto& slot : window) marks += slot.marked ? 1 : 0;
    if (marks <= kMaxArtefactMarks) {
      BridgeMarkedBeats(window, marks);
      ++result.corrected;
    } else {
      ++result.uncorrected;
    }
    for (int p = kCurrent; p < kWindow; ++p) result.beats.push_back(window[p].beat);
    // The read-ahead beats were already written, so they are never tested as artefacts themselves.
    k += 1 + kArtefactReadAhead;
  }
  return result;
}

}  // namespace vx::beatforge
