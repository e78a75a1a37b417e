#pragma once
// The channel of the FFT analysis: a measuring point whose lengths are rounded
// up to a power of two and whose spectrum takes its scale from the duration.
#include "varlab/spectral/measuring_point.h"

namespace vx::spectral {

inline constexpr int kMaxPointLength = 200000000;

// The channel of the FFT analysis: lengths rounded up to a power of two.
class TSpectrumPoint : public TMeasuringPoint {
 public:
  // 0 leaves everything unchanged; above 200000000 is cut to it; otherwise the
  // smallest power of two not below the value.
  void SetLength(int length) override;
  void SetSampleTime(double sample_time_s) override;
};

// The smallest power of two not below `value` (value >= 1), found as the
// component does: log2 rounded to the nearest whole k, doubled once more when
// 2^k is still below the value.
int PowerOfTwoAtLeast(int value);

}  // namespace vx::spectral
