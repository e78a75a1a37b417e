#pragma once
// Dolph-Chebyshev window: the window whose spectrum has the narrowest main
// lobe for equiripple sidelobes at -A dB.
//
// The symmetric window of odd length 2D + 1 is the inverse DTFT of
// W(w) = T_2D(x0 cos(w / 2)), x0 = cosh(acosh(10^(A/20)) / 2D). W is a cosine
// series of degree D, so sampling it at P > 2D points (P a power of two) and
// one real FFT give the coefficients exactly: O(N log N).
//
// An even length N takes the periodic form, like the other windows: the
// symmetric window of N + 1 samples without its last one (w[i] = w[N - i],
// w[N/2] = 1). An odd length takes the symmetric window of that length.
#include <vector>

namespace vx::spectral {

// Coefficients for `length` >= 3 samples, centre 1, at `attenuation_db` > 0.
std::vector<double> DolphChebyshevWindow(int length, double attenuation_db);

}  // namespace vx::spectral
