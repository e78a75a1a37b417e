/*
 * Scales every line except DC by its angular frequency once or twice, dividing to integrate and
 * multiplying to differentiate. It works on magnitudes alone or on both real and imaginary parts.
 */
#include "varlab/spectral/spectrum_integration.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace vx::spectral {

void IntegrateLines(TSpectrum& spectrum, TIntegration integration, bool complex_lines) {
  int power = 0;
  switch (integration) {
    case TIntegration::inNone: return;
    case TIntegration::inOnce: power = -1; break;
    case TIntegration::inTwice: power = -2; break;
    case TIntegration::diffOnce: power = 1; break;
    case TIntegration::diffTwice: power = 2; break;
  }
  const int lines = spectrum.Length();
  const double step = 2.0 * std::numbers::pi * (spectrum.Span() - spectrum.StartFrequency) / lines;
  double* values = spectrum.Values();
  // PhasesForWriting drops the pending flag, so the imaginary parts are scaled as raw numbers
  // instead of being turned into degrees first.
  double* imaginary = complex_lines ? spectrum.PhasesForWriting() : nullptr;
  // Starting at 1 leaves DC unscaled and avoids dividing by w = 0.
  for (int i = 1; i < lines; ++i) {
    const double omega = step * i;
    const double factor = std::abs(power) == 2 ? omega * omega : omega;
    if (power < 0) {
      values[i] /= factor;
      if (complex_lines) imaginary[i] /= factor;
    } else {
      values[i] *= factor;
      if (complex_lines) imaginary[i] *= factor;
    }
  }
}

}  // namespace vx::spectral
