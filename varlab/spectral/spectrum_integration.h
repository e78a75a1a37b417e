#pragma once
// Integration and differentiation of a spectrum in the frequency domain: line
// i (angular frequency w = 2 pi i Span / Length, rad/s) is divided by w once
// or twice to integrate, multiplied by w once or twice to differentiate. Line
// 0 (DC) is left as it is. No window or command asks for it; the FFT analysis
// runs it only when Integration is set.
#include "varlab/spectral/spectrum.h"

namespace vx::spectral {

enum class TIntegration { inNone, inOnce, inTwice, diffOnce, diffTwice };

// `complex_lines`: the lines hold real parts in Values and imaginary parts in
// the phase array, and both are scaled; otherwise only the magnitudes are.
void IntegrateLines(TSpectrum& spectrum, TIntegration integration, bool complex_lines);

}  // namespace vx::spectral
