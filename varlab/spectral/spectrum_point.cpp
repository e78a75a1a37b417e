/*
 * Rounds requested measuring-point lengths up to powers of two and passes the duration on to the
 * point's spectrum scale.
 */
#include "varlab/spectral/spectrum_point.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"

namespace vx::spectral {

int PowerOfTwoAtLeast(int value) {
  if (value <= 1) return 1;
  const int k = static_cast<int>(std::lround(std::log2(static_cast<double>(value))));
  // The 64-bit shift keeps k = 31 from overflowing. Value 5 gives k = 2 and 4 < 5, so the result
  // is 8; value 6 gives k = 3 and 8 directly.
  long long power = 1LL << k;
  if (power < value) power *= 2;
  return static_cast<int>(power);
}

void TSpectrumPoint::SetLength(int length) {
  if (length == 0) return;
  if (length < 0) throw VxError("Invalid memory size: " + std::to_string(length));
  // Example: 1000 becomes 1024.
  TMeasuringPoint::SetLength(PowerOfTwoAtLeast(std::min(length, kMaxPointLength)));
}

void TSpectrumPoint::SetSampleTime(double sample_time_s) {
  TMeasuringPoint::SetSampleTime(sample_time_s);
  spectrum_.SetScale(sample_time_s);
}

}  // namespace vx::spectral
