/*
 * Computes the windowed FFT spectrum of a measuring point's time signal. AnalyzeData removes the
 * mean if asked, copies the samples reversed and windowed into a zero-padded work signal, and
 * transforms it with a cached plan. ConvertLines then turns the packed output into lines of the
 * chosen type; after integration, Average and DeriveResult build the result, which is optionally
 * in decibels, and the peak pass and distortion figures follow. Each setter stores its value and
 * calls Changed, which marks the analysis dirty and reruns it when AutoCalculate is set.
 * average_in_result_ is shared by Average, DeriveResult, SetLogarithmic and AverageSpectrum:
 * without averaging, the result spectrum itself holds the average's lines.
 */
#include "varlab/spectral/fft_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>

#include "varlab/spectral/spectral_errors.h"
#include "varlab/spectral/spectrum_point.h"

namespace vx::spectral {
namespace {

constexpr double kRmsFactor = 0.707106781;

// Only these two window shapes depend on the sidelobe attenuation. SetSidelobeAtt rebuilds
// coefficients only for them, and the peak width is chosen from it only for them.
bool UsesSidelobeAtt(TTimeWindow window) {
  return window == TTimeWindow::wtKaiser || window == TTimeWindow::wtChebyshev;
}

// Sum in four independent chains: a single chain waits on every addition.
double MeanOf(const double* values, int count) {
  // Callers pass a positive count; AnalyzeData returns before reaching this when the signal is
  // empty. With count 10, two rounds fill all four lanes and the last two values go to lane 0.
  double sums[4] = {0.0, 0.0, 0.0, 0.0};
  int k = 0;
  for (; k + 4 <= count; k += 4)
    for (int lane = 0; lane < 4; ++lane) sums[lane] += values[k + lane];
  for (; k < count; ++k) sums[0] += values[k];
  return ((sums[0] + sums[1]) + (sums[2] + sums[3])) / count;
}

// Magnitude types take their values from |X_k|; the remaining types keep the scaled real and
// imaginary parts, which can be negative. Note that stPhase counts as a magnitude type here.
bool IsMagnitudeType(TSpectrumType type) {
  return type == TSpectrumType::stAmplt || type == TSpectrumType::stPhase || type == TSpectrumType::stRMS ||
         type == TSpectrumType::stPower;
}

}  // namespace

// The fallback of 120 dB covers an out-of-range enum value and equals the default span.
double LogSpanDecibels(TLogSpan span) {
  switch (span) {
    case TLogSpan::ls30: return 30.0;
    case TLogSpan::ls60: return 60.0;
    case TLogSpan::ls90: return 90.0;
    case TLogSpan::ls120: return 120.0;
    case TLogSpan::ls150: return 150.0;
    case TLogSpan::ls200: return 200.0;
    case TLogSpan::ls350: return 350.0;
  }
  return 120.0;
}

// Beta is derived from the default 40 dB attenuation, so the pair is consistent before any setter
// runs.
TFFTAnalysis::TFFTAnalysis() : kaiser_beta_(KaiserBeta(sidelobe_att_)) {}

void TFFTAnalysis::Changed() {
  Dirty = true;
  if (AutoCalculate) AnalyzeData();
}

// ---- setters

void TFFTAnalysis::SetWindow(TTimeWindow window) {
  // Coefficients are rebuilt at once only when a point with samples is attached, so a refused
  // window throws here rather than in the next analysis.
  const TTimeWindow previous = window_;
  window_ = window;
  if (MPoint() != nullptr && MPoint()->TimeSignal().Length() > 0) {
    try {
      UpdateWindow(MPoint()->TimeSignal().Length());
    } catch (const EFloatingPointErr&) {
      window_ = previous;  // a refused window leaves the previous one in force
      throw;
    }
  }
  Changed();
}

void TFFTAnalysis::SetSidelobeAtt(double attenuation_db) {
  const double clamped = ClampSidelobeAtt(attenuation_db);
  // A repeated value returns before Changed, so it triggers no recomputation.
  if (clamped == sidelobe_att_) return;
  // Beta is checked before anything is stored, so a non-finite beta leaves both the attenuation
  // and beta unchanged.
  const double beta = KaiserBeta(clamped);
  if (!std::isfinite(beta)) throw EFloatingPointErr(kSetSidelobeAttText);
  sidelobe_att_ = clamped;
  kaiser_beta_ = beta;
  if (UsesSidelobeAtt(window_)) {
    // window_computed_ already equals window_ here, so only a length mismatch can defeat
    // UpdateWindow's cache check.
    window_coefficients_.SetLength(0);  // forces a recomputation
    if (MPoint() != nullptr && MPoint()->TimeSignal().Length() > 0) {
      try {
        UpdateWindow(MPoint()->TimeSignal().Length());
      } catch (const EFloatingPointErr&) {
        throw EFloatingPointErr(kSetSidelobeAttText);
      }
    }
  }
  Changed();
}

void TFFTAnalysis::SetSpectrumType(TSpectrumType type) {
  spectrum_type_ = type;
  // Lines of another type cannot be folded into the running average, so the average restarts.
  Averaged = 0;
  Changed();
}

void TFFTAnalysis::SetDCDump(bool on) {
  dc_dump_ = on;
  Changed();
}

void TFFTAnalysis::SetLogType(TLogType type) {
  log_type_ = type;
  Changed();
}

void TFFTAnalysis::SetLogSpan(TLogSpan span) {
  log_span_ = span;
  log_span_db_ = LogSpanDecibels(span);
  Changed();
}

void TFFTAnalysis::SetScaleFactor(double factor) {
  scale_factor_ = factor;
  Changed();
}

void TFFTAnalysis::SetZeroPadding(int factor) {
  // Factor 3 becomes 4, and 0 or a negative factor becomes 1.
  zero_padding_ = factor <= 0 ? 1 : PowerOfTwoAtLeast(factor);
  Changed();
}

void TFFTAnalysis::SetLogarithmic(bool on) {
  // The flag is applied without a new transform and without going through Changed. With no average
  // kept yet, only the flag changes.
  logarithmic_ = on;
  if (average_spectrum_.Length() == 0) return;
  if (average_in_result_) {
    // The linear lines are still in the result; keep them before converting.
    average_spectrum_.CopyLinesFrom(spectrum_);
    average_in_result_ = false;
  }
  // The result is rebuilt from average_spectrum_ with lines_are_average false, so the linear lines
  // are copied back before any decibel conversion. The peak pass reruns because the values
  // changed; the distortion figures are not recomputed.
  DeriveResult(false, std::nullopt);
  RunPeakPass(spectrum_, PeakSearch);
}

// ---- the pipeline

void TFFTAnalysis::UpdateWindow(int length) {
  // A rectangular window needs no coefficients: the gain is 1 and the stored coefficients are left
  // untouched.
  if (window_ == TTimeWindow::wtRectangular) {
    window_gain_ = 1.0;
    window_computed_ = window_;
    return;
  }
  // Cache hit: the same window at the same length is not recomputed.
  if (window_computed_ == window_ && window_coefficients_.Length() == length) return;
  // Computed aside first: a failure keeps the previous window.
  WindowShape shape = ComputeTimeWindow(window_, length, sidelobe_att_, kaiser_beta_);
  window_coefficients_.SetLength(length);
  std::copy(shape.coefficients.begin(), shape.coefficients.end(), window_coefficients_.Samples());
  window_gain_ = shape.gain;
  // The Chebyshev gain is kept apart from window_gain_ and is readable through ChebyshevGain.
  if (window_ == TTimeWindow::wtChebyshev) chebyshev_gain_ = shape.gain;
  window_computed_ = window_;
}

void TFFTAnalysis::AnalyzeData() {
  TMeasuringPoint* point = MPoint();
  // A missing point throws. An inactive analysis, an inactive point or an empty signal returns
  // with the previous result intact.
  if (point == nullptr) throw EMPointIsNil(kMPointIsNilText);
  TTimeSignal& signal = point->TimeSignal();
  const int n = signal.Length();
  if (!Active || !point->Active || n == 0) return;
  // Finite linear averaging and peak hold stop adding spectra once Averages of them are in.
  if ((Averaging == TAveraging::avFiniteLinear || Averaging == TAveraging::avPeakHold) && Averaged >= Averages) return;

  const bool complex = signal.Complex();
  // For example, n = 256 with padding 4 gives m = 1024 samples over four times the duration, so
  // the resolution becomes 1 / (4 n dt).
  const int m = n * zero_padding_;
  const double padded_duration = zero_padding_ * signal.Duration();
  // The plan first: a failing library leaves the previous result in place.
  try {
    if (complex)
      FftPlanCache::Shared().ComplexForward(m);
    else
      FftPlanCache::Shared().RealForward(m);
  } catch (const VxError& error) {
    throw VxError(std::string("RealFFTNip: ") + error.what());
  }
  UpdateWindow(n);

  // Mean removal.
  double mean = 0.0;
  double imag_mean = 0.0;
  if (dc_dump_) {
    mean = MeanOf(signal.Samples(), n);
    // The mean is also stored on the point's signal. Without DC dump, both offsets stay 0.
    signal.Mean = mean;
    if (complex) {
      imag_mean = MeanOf(signal.ImagSamples(), n);
      signal.ImagMean = imag_mean;
    }
  }

  // Reversed copy into the last n places, mean removed, windowed: the sample
  // k lands at m - 1 - k and is weighted by coefficient k.
  work_signal_.SetComplex(complex);
  work_signal_.SetLength(m);
  work_signal_.SetDuration(padded_duration);
  const bool weighted = window_ != TTimeWindow::wtRectangular;
  const double* coefficients = window_coefficients_.Samples();
  auto fill = [&](const double* from, double* to, double offset) {
    // The first m - n places are zero. With n = 4 and m = 8, places 0..3 are zero, sample 0 lands
    // at 7 and sample 3 at 4.
    std::fill(to, to + (m - n), 0.0);
    double* last = to + (m - 1);
    if (weighted) {
      for (int k = 0; k < n; ++k) last[-k] = (from[k] - offset) * coefficients[k];
    } else {
      for (int k = 0; k < n; ++k) last[-k] = from[k] - offset;
    }
  };
  fill(signal.Samples(), work_signal_.Samples(), mean);
  if (complex) fill(signal.ImagSamples(), work_signal_.ImagSamples(), imag_mean);

  // A real transform yields m / 2 lines, with the Nyquist term dropped; a complex one yields all
  // m.
  const int lines = complex ? m : m / 2;
  spectrum_.SetLength(lines);
  spectrum_.StartFrequency = 0.0;
  spectrum_.SetScale(padded_duration);
  // A new length or padding restarts the average.
  if (average_spectrum_.Length() != lines) Averaged = 0;
  for (TSpectrum* other : {&average_spectrum_, &deviation_spectrum_}) {
    other->SetLength(lines);
    other->SetScale(padded_duration);
  }

  if (complex)
    TransformComplex(m);
  else
    TransformReal(m);
  prepared_length_ = m;

  std::optional<Extremes> extremes = ConvertLines();
  // The extremes from the conversion pass are kept only while the lines stay unchanged;
  // integration alters the lines, so it forces a fresh search.
  if (Integration != TIntegration::inNone) {
    IntegrateLines(spectrum_, Integration, !IsMagnitudeType(spectrum_type_));
    extremes.reset();
  }
  Average();
  // Without averaging the result already holds the average's lines, and the
  // conversion pass has found their extremes.
  const bool single = Averaging == TAveraging::avNone;
  DeriveResult(single, single ? extremes : std::nullopt);
  spectrum_.Averaged = Averaged;
  Dirty = false;

  // Peak pass and distortion figures.
  spectrum_.SetPeakWidth(PeakWidthFor(UsesSidelobeAtt(window_), sidelobe_att_));
  LineValueSource time_ordered;
  // A complex signal gets no line source, and the peak pass is called with an empty function.
  if (!complex) {
    // The transform saw the samples reversed: Y_k = e^{-i phi k} conj(X_k)
    // with phi = 2 pi (m - 1) / m, so X_k = conj(Y_k e^{i phi k}).
    time_ordered = [this, m](int line, double& re, double& im) {
      const double angle = 2.0 * std::numbers::pi * (m - 1) / m * line;
      const double c = std::cos(angle);
      const double s = std::sin(angle);
      const double yr = fft_buffer_[2 * static_cast<size_t>(line)];
      const double yi = fft_buffer_[2 * static_cast<size_t>(line) + 1];
      re = yr * c - yi * s;
      im = -(yr * s + yi * c);
    };
  }
  RunPeakPass(spectrum_, PeakSearch, time_ordered);
  // The figures are read from spectrum_ after DeriveResult and the peak pass, using whatever
  // values the result holds at that point.
  distortion_results_ = ComputeDistortion(spectrum_, Distortion, spectrum_type_ == TSpectrumType::stPower);
}

void TFFTAnalysis::TransformReal(int m) {
  // Real-to-complex output holds m / 2 + 1 interleaved complex values, so m = 1024 needs 1026
  // doubles; ConvertLines reads only the first m / 2.
  fft_buffer_.resize(2 * (static_cast<size_t>(m) / 2 + 1));
  ExecuteRealForward(m, work_signal_.Samples(), fft_buffer_.data());
}

void TFFTAnalysis::TransformComplex(int m) {
  // The input is interleaved as re, im pairs built from the two sample arrays.
  fft_input_.resize(2 * static_cast<size_t>(m));
  fft_buffer_.resize(2 * static_cast<size_t>(m));
  for (int j = 0; j < m; ++j) {
    fft_input_[2 * static_cast<size_t>(j)] = work_signal_.Samples()[j];
    fft_input_[2 * static_cast<size_t>(j) + 1] = work_signal_.ImagSamples()[j];
  }
  ExecuteComplexForward(m, fft_input_.data(), fft_buffer_.data());
}

// Takes line k's real and imaginary parts from the packed transform output
// (the Nyquist term of a real transform is dropped) and converts them by the
// spectrum type in the same pass.
std::optional<TFFTAnalysis::Extremes> TFFTAnalysis::ConvertLines() {
  const int lines = spectrum_.Length();
  const double* packed = fft_buffer_.data();
  double* values = spectrum_.Values();
  double* phases = spectrum_.PhasesForWriting();
  // Example: a real signal with n = 512 under Hanning (gain 2, unpadded). A cosine of amplitude A
  // gives |X| = A * 512 / 2 * 0.5 = 128 A, and the factor is 2 / 256, so the line reads A.
  const double factor = window_gain_ * zero_padding_ * scale_factor_ / lines;
  // Non-magnitude types store the scaled real part in values and the scaled imaginary part in
  // phases. They return no extremes, so DeriveResult searches for them.
  if (!IsMagnitudeType(spectrum_type_)) {
    for (std::ptrdiff_t k = 0; k < lines; ++k) {
      values[k] = packed[2 * k] * factor;
      phases[k] = packed[2 * k + 1] * factor;
    }
    return std::nullopt;
  }
  // The unscaled real and imaginary parts are kept pending so that phases can be formed later.
  double* real = spectrum_.PendingReal();
  // One loop per type keeps the per-line work branch-free.
  auto convert = [&](auto line_value) {
    // The extremes start at minus and plus infinity so that the first line sets both.
    Extremes extremes{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (std::ptrdiff_t k = 0; k < lines; ++k) {
      const double re = packed[2 * k];
      const double im = packed[2 * k + 1];
      real[k] = re;
      phases[k] = im;
      const double value = line_value(std::sqrt(re * re + im * im) * factor);
      values[k] = value;
      extremes.max = value > extremes.max ? value : extremes.max;
      extremes.min = value < extremes.min ? value : extremes.min;
    }
    return extremes;
  };
  Extremes extremes;
  switch (spectrum_type_) {
    case TSpectrumType::stRMS: extremes = convert([](double magnitude) { return magnitude * kRmsFactor; }); break;
    case TSpectrumType::stPower:
      // The magnitude is rounded to single precision before squaring.
      extremes = convert([](double magnitude) {
        const double single = static_cast<float>(magnitude);
        // Power is the squared magnitude, so amplitude 3.5 reads 12.25.
        return single * single;
      });
      break;
    default: extremes = convert([](double magnitude) { return magnitude; }); break;
  }
  spectrum_.SetPendingPhases(spectrum_.Resolution() * 360.0 / (2.0 * lines / spectrum_.SampleTime()));
  // With no lines the extremes would stay infinite, so none are reported.
  if (lines == 0) return std::nullopt;
  return extremes;
}

void TFFTAnalysis::Average() {
  average_in_result_ = false;
  // The first branch handles averaging off; the second folds this spectrum in by AddToAverage with
  // the count taken before the increment, 0 for the first spectrum.
  if (Averaging == TAveraging::avNone) {
    // A single spectrum is its own average (and has no deviation; DeriveResult
    // writes zeros if asked). Its lines stay in the result unless the
    // decibel conversion is about to overwrite them.
    if (logarithmic_)
      average_spectrum_.CopyLinesFrom(spectrum_);
    else
      average_in_result_ = true;
    Averaged = 1;
    return;
  }
  AddToAverage({Averaging, ExponentialDecay, StandardDeviation}, Averaged, spectrum_, average_spectrum_,
               deviation_spectrum_);
  ++Averaged;
}

void TFFTAnalysis::DeriveResult(bool lines_are_average, std::optional<Extremes> known) {
  // Chooses whichever spectrum currently holds the average's lines.
  TSpectrum& average = average_in_result_ ? spectrum_ : average_spectrum_;
  if (known) {
    average.MaxValue = known->max;
    average.MinValue = known->min;
  } else {
    average.FindExtremes();
  }
  if (!average_in_result_) {
    // The result keeps its own marks; everything else follows the average.
    const auto marks = spectrum_.MarkLists;
    const int active = spectrum_.ActiveMarkList;
    spectrum_.AssignSettings(average_spectrum_);
    spectrum_.MarkLists = marks;
    spectrum_.ActiveMarkList = active;
    // lines_are_average true means spectrum_ already holds the averaged lines, so the copy is
    // skipped.
    if (!lines_are_average) spectrum_.CopyLinesFrom(average_spectrum_);
  }
  // The result's values are replaced by the deviation, or by zeros when averaging is off.
  if (GetStandardDeviation) {
    const int lines = deviation_spectrum_.Length();
    if (Averaging == TAveraging::avNone)
      std::fill(spectrum_.Values(), spectrum_.Values() + lines, 0.0);
    else
      std::copy(deviation_spectrum_.Values(), deviation_spectrum_.Values() + lines, spectrum_.Values());
  }
  if (logarithmic_) ToDecibels();
}

void TFFTAnalysis::ToDecibels() {
  // These types can hold negative values, so they stay linear.
  if (spectrum_type_ == TSpectrumType::stReal || spectrum_type_ == TSpectrumType::stComplex ||
      spectrum_type_ == TSpectrumType::stImaginary)
    return;
  const int lines = spectrum_.Length();
  double* values = spectrum_.Values();
  double max_value = spectrum_.MaxValue;
  if (spectrum_type_ == TSpectrumType::stPower) {
    // Decibels of the amplitude, so that power and amplitude read alike.
    for (int i = 0; i < lines; ++i) values[i] = std::sqrt(std::max(0.0, values[i]));
    max_value = std::sqrt(std::max(0.0, max_value));
  }
  const bool absolute = log_type_ == TLogType::ltAbsolute;
  double floor = -log_span_db_;
  // Absolute type: 0 dB at the maximum with a floor of -span. Relative type: 20 log10 v with a
  // floor of 20 log10(max) - span. With max 1, v 0.1 and span 120, the absolute type reads -20 dB
  // and a zero line reads -120.
  if (!absolute && max_value > 0.0) floor = 20.0 * std::log10(max_value) - log_span_db_;
  for (int i = 0; i < lines; ++i) {
    const double v = values[i];
    // Zero, negative and NaN lines take the floor, and so does every line of the absolute type
    // when the maximum is not positive.
    if (!(v > 0.0) || (absolute && !(max_value > 0.0))) {
      values[i] = floor;
      continue;
    }
    const double db = absolute ? 20.0 * std::log10(v / max_value) : 20.0 * std::log10(v);
    values[i] = std::isfinite(db) ? std::max(db, floor) : floor;
  }
}

}  // namespace vx::spectral
