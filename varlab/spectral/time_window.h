#pragma once
// Time windows of the FFT analysis: coefficients and amplitude gains.
//
// All windows use the periodic form (2*pi*i/N). The gain restores the
// coherent amplitude of a sine at a line frequency: a fixed constant for the
// cosine-sum windows, N / sum(w) for the cosine-tapered, Kaiser and
// Dolph-Chebyshev windows. The Kaiser and Chebyshev shapes depend on the
// sidelobe attenuation A in dB, clamped to [13, 300].
#include <string_view>
#include <vector>

namespace vx::spectral {

enum class TTimeWindow {
  wtRectangular,
  wtHanning,
  wtHamming,
  wtFlatTop,
  wtBartlet,
  wtBlackman,
  wtBlackmanHarris,
  wtBlackmanExact,
  wtCosineTappered,
  wtKaiser,
  wtChebyshev,
  wtExponent,
};

inline constexpr double kMinSidelobeAttDb = 13.0;
inline constexpr double kMaxSidelobeAttDb = 300.0;

// The attenuation clamped into [13, 300] dB.
double ClampSidelobeAtt(double attenuation_db);

// Kaiser's beta for a (clamped) attenuation in dB: 0 below 13.26 dB,
// 0.76609 (A - 13.26)^0.4 + 0.09834 (A - 13.26) up to 60 dB, 0.12438 (A + 6.3) above.
double KaiserBeta(double attenuation_db);

// Zeroth-order modified Bessel function of the first kind, by its power
// series, summed until a term falls to 2e-16 of the sum.
double BesselI0(double x);

struct WindowShape {
  std::vector<double> coefficients;  // w[0..N-1]; empty for the rectangular window
  double gain = 1.0;                 // amplitude correction (WindowGain)
};

// Coefficients of `window` for `length` samples. `kaiser_beta` is used by the
// Kaiser window, `sidelobe_att_db` by the Chebyshev window. Throws
// EFloatingPointErr ("AmpltAnalysis.SetTimeWindow") when the shape is not
// finite (for example a Chebyshev window of fewer than five samples).
WindowShape ComputeTimeWindow(TTimeWindow window, int length, double sidelobe_att_db, double kaiser_beta);

// The name shown in titles and written to result files ("Hanning", "Blackman Exact", ...).
std::string_view WindowTitle(TTimeWindow window);

}  // namespace vx::spectral
