/*
 * Updates the marks of a spectrum's active mark list in one of three trace modes and refines each
 * chosen peak to a fraction of a line. RunPeakPass picks a line for each mark, either the nearest
 * one or the maximum of a window or of all local maxima. MarkAt then turns that line into a mark:
 * Refine supplies an offset and amplitude from the line and its two neighbours, and the phase
 * comes from the line itself. LineOf maps a mark's frequency back to a line index, and
 * PeakWidthFor is a separate lookup from window attenuation to peak width.
 */
#include "varlab/spectral/peak_search.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "varlab/spectral/mark_list.h"
#include "varlab/spectral/spectrum.h"

namespace vx::spectral {
namespace {

// After Refine, offset lies in [-1, 1] lines and amplitude is either the refined or the raw value
// of the peak line.
struct Refined {
  double offset = 0.0;  // lines from the peak line
  double amplitude = 0.0;
};

// Called only with a squared estimate (x >= 0), so 3x^2 + 6x + 1 >= 1 and x + 1 > sqrt(2/3), which
// keeps both logarithms finite.
double QuinnTau(double x) {
  const double root = std::sqrt(2.0 / 3.0);
  return 0.25 * std::log(3.0 * x * x + 6.0 * x + 1.0) -
         std::sqrt(6.0) / 24.0 * std::log((x + 1.0 - root) / (x + 1.0 + root));
}

// Re(X_a / X_b) of two complex line values.
double RatioReal(double ar, double ai, double br, double bi) {
  const double norm = br * br + bi * bi;
  // A zero denominator yields 0, which makes that side's Quinn estimate 0 instead of dividing by
  // zero.
  return norm > 0.0 ? (ar * br + ai * bi) / norm : 0.0;
}

// The first and last lines lack a neighbour on one side, so they keep offset 0 and their own
// value.
Refined Refine(const TSpectrum& spectrum, int k, TInterpolation mode, const LineValueSource& complex_line) {
  const double* v = spectrum.Values();
  Refined out{0.0, v[k]};
  if (k <= 0 || k >= spectrum.Length() - 1) return out;
  const double a = v[k - 1];
  const double b = v[k];
  const double c = v[k + 1];
  // Quinn's estimators need complex line values; with no source they fall back to the parabola.
  if ((mode == TInterpolation::itQuinnFirst || mode == TInterpolation::itQuinnSecond) && !complex_line)
    mode = TInterpolation::itQuadratic;
  switch (mode) {
    case TInterpolation::itNone: break;
    case TInterpolation::itQuadratic: {
      // Example a = 1, b = 3, c = 2: den = -3, offset = 0.5 * (-1) / (-3) = 0.1667, amplitude = 3
      // + 0.25 * 0.1667 = 3.0417.
      const double den = a - 2.0 * b + c;
      if (den != 0.0) {
        out.offset = 0.5 * (a - c) / den;
        out.amplitude = b - 0.25 * (a - c) * out.offset;
      }
      break;
    }
    case TInterpolation::itNumeric: {
      // Logarithms need positive values; otherwise the offset stays 0.
      if (a > 0.0 && b > 0.0 && c > 0.0) {
        const double la = std::log(a), lb = std::log(b), lc = std::log(c);
        const double den = la - 2.0 * lb + lc;
        if (den != 0.0) out.offset = 0.5 * (la - lc) / den;
      }
      break;
    }
    case TInterpolation::itBarycentric: {
      const double sum = a + b + c;
      // With a = 1, b = 3, c = 2 the offset is 1 / 6 = 0.1667 toward the right neighbour.
      if (sum != 0.0) out.offset = (c - a) / sum;
      break;
    }
    case TInterpolation::itJain: {
      if (b > 0.0) {
        // With a = 1, b = 3, c = 2: r = 2/3 and the offset is +0.4 toward c.
        const double r = std::max(a, c) / b;
        out.offset = (c > a ? 1.0 : -1.0) * r / (1.0 + r);
      }
      break;
    }
    case TInterpolation::itQuinnFirst:
    case TInterpolation::itQuinnSecond: {
      double pr, pi, kr, ki, nr, ni;
      complex_line(k - 1, pr, pi);
      complex_line(k, kr, ki);
      complex_line(k + 1, nr, ni);
      const double alpha_minus = RatioReal(pr, pi, kr, ki);
      const double alpha_plus = RatioReal(nr, ni, kr, ki);
      // An alpha of exactly 1 would make the division below infinite.
      if (alpha_minus == 1.0 || alpha_plus == 1.0) break;
      const double d_minus = alpha_minus / (1.0 - alpha_minus);
      const double d_plus = -alpha_plus / (1.0 - alpha_plus);
      // The first estimator takes the right-hand estimate when both are positive, otherwise the
      // left-hand one.
      if (mode == TInterpolation::itQuinnFirst)
        out.offset = (d_minus > 0.0 && d_plus > 0.0) ? d_plus : d_minus;
      else
        out.offset = (d_plus + d_minus) / 2.0 + QuinnTau(d_plus * d_plus) - QuinnTau(d_minus * d_minus);
      break;
    }
  }
  // Any non-finite offset, or one beyond a neighbouring line, discards the refinement and also
  // resets the amplitude to line k's value.
  if (!std::isfinite(out.offset) || std::fabs(out.offset) > 1.0) out = {0.0, b};
  return out;
}

int LineOf(const TSpectrum& spectrum, double frequency) {
  const double res = spectrum.Span() / std::max(1, spectrum.Length());
  if (!(res > 0.0)) return 0;
  const long line = std::lround((frequency - spectrum.StartFrequency) / res);
  return static_cast<int>(std::clamp<long>(line, 0, spectrum.Length() - 1));
}

// The frequency moves by offset times the line spacing; the phase is the unrefined line k's.
TMark MarkAt(const TSpectrum& spectrum, int k, TInterpolation mode, const LineValueSource& complex_line) {
  const Refined refined = Refine(spectrum, k, mode, complex_line);
  return {spectrum.LineFrequency(k) + refined.offset * spectrum.Span() / spectrum.Length(), refined.amplitude,
          spectrum.PhaseAt(k)};
}

}  // namespace

// Thresholds are checked from the highest down and must be strictly exceeded: 150 dB gives 16
// lines, while exactly 55 dB falls through to 6.
int PeakWidthFor(bool kaiser_or_chebyshev, double sidelobe_att_db) {
  if (!kaiser_or_chebyshev) return 6;
  struct Step {
    double above_db;
    int width;
  };
  static constexpr Step kSteps[] = {{230, 23}, {205, 21}, {190, 19}, {175, 18}, {160, 17}, {145, 16},
                                    {130, 14}, {115, 12}, {100, 10}, {90, 9},   {55, 8}};
  for (const Step& step : kSteps)
    if (sidelobe_att_db > step.above_db) return step.width;
  return 6;
}

void RunPeakPass(TSpectrum& spectrum, const PeakSearchSettings& settings, const LineValueSource& complex_line) {
  const int lines = spectrum.Length();
  // With no lines there is nothing to index, so the marks are left as they are.
  if (lines == 0) return;
  TMarkList& marks = spectrum.MarkLists[static_cast<size_t>(spectrum.ActiveMarkList)];
  const double* v = spectrum.Values();
  switch (settings.PeakTrace) {
    case TPeakTrace::ptNone:
      // Marks keep their frequencies and only take the amplitude and phase of their nearest line.
      for (TMark& mark : marks) {
        const int k = LineOf(spectrum, mark.frequency);
        mark.amplitude = v[k];
        mark.phase = spectrum.PhaseAt(k);
      }
      break;
    case TPeakTrace::ptCurrent: {
      const double res = spectrum.Span() / lines;
      // The half-width in lines reduces to TraceInterval / 200 * Length: 10 % of 512 lines gives
      // 25 lines on each side after truncation.
      const int half = res > 0.0 ? static_cast<int>(settings.TraceInterval / 200.0 * spectrum.Span() / res) : 0;
      for (TMark& mark : marks) {
        const int centre = LineOf(spectrum, mark.frequency);
        const int lo = std::max(0, centre - half);
        const int hi = std::min(lines - 1, centre + half);
        // The window is clamped to the spectrum, and among equal maxima the lowest line is taken.
        const int k = static_cast<int>(std::max_element(v + lo, v + hi + 1) - v);
        mark = MarkAt(spectrum, k, settings.Interpolation, complex_line);
      }
      break;
    }
    case TPeakTrace::ptLargest: {
      std::vector<int> peaks;
      // Never the first or last line; on a flat top of equal lines only the right-hand one
      // qualifies.
      for (int k = 1; k + 1 < lines; ++k)
        if (v[k] > v[k + 1] && v[k] >= v[k - 1]) peaks.push_back(k);
      // A negative LargestPeaks counts as 0, and no more peaks are kept than were found.
      const size_t keep = std::min(peaks.size(), static_cast<size_t>(std::max(0, settings.LargestPeaks)));
      // Only the first `keep` entries are ordered, largest first; ties come in an unspecified
      // order.
      std::partial_sort(peaks.begin(), peaks.begin() + static_cast<long>(keep), peaks.end(),
                        [v](int a, int b) { return v[a] > v[b]; });
      // The list is cleared even when no peak is kept, leaving it empty.
      marks.Clear();
      for (size_t i = 0; i < keep; ++i) marks.Add(MarkAt(spectrum, peaks[i], settings.Interpolation, complex_line));
      break;
    }
  }
}

}  // namespace vx::spectral
