#pragma once
// Windowed FFT spectrum of a measuring point.
//
// AnalyzeData: optional mean removal, a reversed copy of the N samples into
// the last N places of a work signal of N * ZeroPadding samples, the time
// window, an unnormalised forward FFT (FFTW, plan cached per length), scaling
// of the L lines by WindowGain * ZeroPadding * ScaleFactor / L (for a real
// signal without padding 2 * gain * |X_k| / N, so a sine at a line frequency
// reads its amplitude), the spectrum type (amplitude, RMS, power, complex,
// ...), integration, averaging, extremes, optional dB conversion and the peak
// pass. The result is left in Spectrum().
#include <cstdint>
#include <optional>
#include <string>

#include "varlab/spectral/analysis.h"
#include "varlab/spectral/distortion_figures.h"
#include "varlab/spectral/fft_plan_cache.h"
#include "varlab/spectral/peak_search.h"
#include "varlab/spectral/spectrum.h"
#include "varlab/spectral/spectrum_averaging.h"
#include "varlab/spectral/spectrum_integration.h"
#include "varlab/spectral/time_signal.h"
#include "varlab/spectral/time_window.h"

namespace vx::spectral {

enum class TSpectrumType { stAmplt, stRMS, stPower, stComplex, stPhase, stReal, stImaginary };
enum class TLogType { ltAbsolute, ltRelative };
enum class TLogSpan { ls30, ls60, ls90, ls120, ls150, ls200, ls350 };

double LogSpanDecibels(TLogSpan span);

class TFFTAnalysis : public TAnalysis {
 public:
  TFFTAnalysis();

  void AnalyzeData() override;

  // The result of the last analysis.
  const TSpectrum& Spectrum() const { return spectrum_; }
  TSpectrum& Spectrum() { return spectrum_; }

  // ---- settings with side effects (store, mark dirty, recompute when AutoCalculate)
  TTimeWindow Window() const { return window_; }
  // Also recomputes the coefficients at once when the window or length changed.
  void SetWindow(TTimeWindow window);
  double SidelobeAtt() const { return sidelobe_att_; }
  // Clamped to [13, 300] dB; sets Kaiser's beta; acts only on a new value.
  void SetSidelobeAtt(double attenuation_db);
  TSpectrumType SpectrumType() const { return spectrum_type_; }
  void SetSpectrumType(TSpectrumType type);  // also resets Averaged
  bool DCDump() const { return dc_dump_; }
  void SetDCDump(bool on);
  TLogType LogType() const { return log_type_; }
  void SetLogType(TLogType type);
  TLogSpan LogSpan() const { return log_span_; }
  void SetLogSpan(TLogSpan span);
  double ScaleFactor() const { return scale_factor_; }
  void SetScaleFactor(double factor);
  int ZeroPadding() const { return zero_padding_; }
  void SetZeroPadding(int factor);  // rounded up to a power of two; 0 becomes 1
  bool Logarithmic() const { return logarithmic_; }
  // Re-derives the result from the average spectrum at once.
  void SetLogarithmic(bool on);

  // ---- plain settings
  bool AutoCalculate = false;
  TAveraging Averaging = TAveraging::avNone;
  uint32_t Averaged = 0;
  uint32_t Averages = 0;
  int ExponentialDecay = 5;
  TIntegration Integration = TIntegration::inNone;
  bool StandardDeviation = false;
  bool GetStandardDeviation = false;
  PeakSearchSettings PeakSearch;  // PeakTrace, Interpolation, TraceInterval, LargestPeaks
  DistortionSettings Distortion;  // THD, THDNoise, SINAD, SNR, SFDR, NF, THDHarmonics
  const DistortionFigures& DistortionResults() const { return distortion_results_; }

  // ---- internal state, readable for checks
  double WindowGain() const { return window_gain_; }
  double KaiserBetaValue() const { return kaiser_beta_; }
  double ChebyshevGain() const { return chebyshev_gain_; }
  const TTimeSignal& WindowCoefficients() const { return window_coefficients_; }
  const TSpectrum& AverageSpectrum() const { return average_in_result_ ? spectrum_ : average_spectrum_; }
  const TSpectrum& DeviationSpectrum() const { return deviation_spectrum_; }
  int PreparedLength() const { return prepared_length_; }

 private:
  void Changed();
  void UpdateWindow(int length);
  void TransformReal(int m);
  void TransformComplex(int m);
  struct Extremes {
    double max = 0.0;
    double min = 0.0;
  };
  std::optional<Extremes> ConvertLines();
  void Average();
  void DeriveResult(bool lines_are_average, std::optional<Extremes> known);
  void ToDecibels();

  TTimeWindow window_ = TTimeWindow::wtRectangular;
  double sidelobe_att_ = 40.0;
  TSpectrumType spectrum_type_ = TSpectrumType::stAmplt;
  bool dc_dump_ = false;
  TLogType log_type_ = TLogType::ltAbsolute;
  TLogSpan log_span_ = TLogSpan::ls120;
  double log_span_db_ = 120.0;
  double scale_factor_ = 1.0;
  int zero_padding_ = 1;
  bool logarithmic_ = false;

  TTimeSignal window_coefficients_;
  TTimeWindow window_computed_ = TTimeWindow::wtRectangular;
  double window_gain_ = 1.0;
  double kaiser_beta_ = 0.0;
  double chebyshev_gain_ = 1.0;
  TTimeSignal work_signal_;
  AlignedDoubles fft_input_;   // interleaved complex input (complex signals only)
  AlignedDoubles fft_buffer_;  // packed transform output
  TSpectrum spectrum_;
  TSpectrum average_spectrum_;
  bool average_in_result_ = false;  // without averaging the result is the average
  TSpectrum deviation_spectrum_;
  int prepared_length_ = 0;
  DistortionFigures distortion_results_;
};

}  // namespace vx::spectral
