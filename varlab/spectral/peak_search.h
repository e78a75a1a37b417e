#pragma once
// Peak pass of an FFT spectrum.
//
// Peak tracing moves the marks of the spectrum's active mark list:
//   ptNone     re-reads amplitude and phase at each mark's frequency;
//   ptCurrent  moves each mark to the largest line within +-TraceInterval / 200 * Span;
//   ptLargest  replaces the marks by the LargestPeaks largest local maxima
//              (a line above its right neighbour and not below its left one).
// A moved mark is refined by Interpolation over the peak line k and its two
// neighbours (values a = k-1, b = k, c = k+1, offsets in lines):
//   itNone        the line itself;
//   itQuadratic   vertex of the parabola through a, b, c: (a - c) / (2 (a - 2b + c));
//   itNumeric     the same parabola through ln a, ln b, ln c (Gaussian peak);
//   itBarycentric centre of gravity of the three lines: (c - a) / (a + b + c);
//   itJain        Jain's ratio with the larger neighbour r: r / (1 + r), signed;
//   itQuinnFirst, itQuinnSecond  Quinn's first and second estimators on the
//                 complex line values (real, time-ordered signal).
// The refined amplitude is the parabola's vertex for itQuadratic and the
// line value otherwise; the phase is that of the nearest line.

#include <functional>

namespace vx::spectral {

class TSpectrum;

enum class TPeakTrace { ptNone, ptCurrent, ptLargest };
enum class TInterpolation { itNone, itNumeric, itQuadratic, itBarycentric, itQuinnFirst, itQuinnSecond, itJain };

struct PeakSearchSettings {
  TPeakTrace PeakTrace = TPeakTrace::ptNone;
  TInterpolation Interpolation = TInterpolation::itNone;
  double TraceInterval = 10.0;  // percent of the span
  int LargestPeaks = 1;
};

// Complex value (re, im) of line k of the time-ordered signal's DFT; used by
// Quinn's estimators. May be empty (they then fall back to itQuadratic).
using LineValueSource = std::function<void(int line, double& re, double& im)>;

void RunPeakPass(TSpectrum& spectrum, const PeakSearchSettings& settings, const LineValueSource& complex_line = {});

// PeakWidth after a pass: 6 lines, wider for Kaiser/Chebyshev with high attenuation.
int PeakWidthFor(bool kaiser_or_chebyshev, double sidelobe_att_db);

}  // namespace vx::spectral
