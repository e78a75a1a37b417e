#pragma once
// Averaging of successive spectra, line by line, values and phases alike.
// With w the weight (the count of spectra so far, the new one included, for
// the linear modes; ExponentialDecay for the exponential one):
//   average = ((w - 1) average + latest) / w
// and, when asked, the running sample deviation of the lines about it. The
// peak-hold modes keep each line's largest value with its phase. No window or
// command averages; the FFT analysis runs this only when Averaging is set.
#include <cstdint>

#include "varlab/spectral/spectrum.h"

namespace vx::spectral {

enum class TAveraging {
  avNone,
  avInfiniteLinear,
  avInfiniteExponential,
  avFiniteLinear,
  avPeakHold,
  avInfinitePeakHold
};

struct AveragingSettings {
  TAveraging mode = TAveraging::avNone;
  int exponential_decay = 5;        // weight of the exponential mode (at least 1)
  bool standard_deviation = false;  // keep the deviation spectrum up to date
};

// Adds `latest` to `average` as spectrum number `averaged` + 1 (`averaged`
// spectra are in it already); the first one is copied and zeroes `deviation`.
// All three spectra have the same length.
void AddToAverage(const AveragingSettings& settings, uint32_t averaged, const TSpectrum& latest, TSpectrum& average,
                  TSpectrum& deviation);

}  // namespace vx::spectral
