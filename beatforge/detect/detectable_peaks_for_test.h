#pragma once
// Which known R peaks of a recording the slope detector can report (tests only).
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "beatforge/detect/r_peak_detector.h"

namespace vx::beatforge {

// Not in slope learning (the first 1000 samples) nor within "contime" + 2
// units after it, and with the beat time (the sample after the peak, 1-based)
// inside the whole 2048-sample blocks of `sample_count` samples.
inline std::vector<int64_t> DetectablePeaks(std::span<const int64_t> r_peaks, size_t sample_count) {
  const auto whole = static_cast<int64_t>(sample_count / kDetectorBlockSamples * kDetectorBlockSamples);
  std::vector<int64_t> peaks;
  for (int64_t peak : r_peaks)
    if (peak >= 1060 && peak + 2 <= whole) peaks.push_back(peak);
  return peaks;
}

}  // namespace vx::beatforge
