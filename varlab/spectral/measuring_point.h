#pragma once
// Measuring points: a sampled channel (time signal + its spectrum container).
//
// A TSpectrumPoint holds the time signal that an FFT analysis transforms and
// the scale of the spectrum it yields: for N real samples over T seconds the
// spectrum has N / 2 lines, 1 / T Hz apart, from 0 Hz. Lengths are rounded up
// to a power of two. Buffers hold Length + 4 doubles; the spare entries are
// never read as data. Sample buffers are SIMD-aligned so that the transform
// reads them in place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "varlab/spectral/fft_plan_cache.h"

namespace vx::spectral {

class TAnalysis;

// A mark on a spectrum or signal: a frequency (Hz) and the amplitude and
// phase (degrees) read there.
struct TMark {
  double frequency = 0.0;
  double amplitude = 0.0;
  double phase = 0.0;
};

class TMarkList {
 public:
  int Count() const { return static_cast<int>(marks_.size()); }
  TMark& operator[](int index) { return marks_[static_cast<size_t>(index)]; }
  const TMark& operator[](int index) const { return marks_[static_cast<size_t>(index)]; }
  void Add(const TMark& mark) { marks_.push_back(mark); }
  void Clear() { marks_.clear(); }
  std::vector<TMark>::iterator begin() { return marks_.begin(); }
  std::vector<TMark>::iterator end() { return marks_.end(); }

 private:
  std::vector<TMark> marks_;
};

inline constexpr int kMarkListCount = 3;
inline constexpr int kSpareEntries = 4;
inline constexpr int kMaxPointLength = 200000000;

// Sample buffer with its timing. Duration is the whole signal's length in s.
class TTimeSignal {
 public:
  TTimeSignal();

  int Length() const { return length_; }
  // Rescales Duration so that the sample interval stays the same; reallocates
  // only when the length changes. A negative length throws VxError
  // ("Invalid memory size: " + length); failed allocation throws VxError with
  // the out-of-memory text.
  void SetLength(int length);

  bool Complex() const { return complex_; }
  void SetComplex(bool complex);

  double Duration() const { return duration_; }
  void SetDuration(double duration_s);  // values <= 0 are ignored
  double SampleRate() const { return duration_ > 0 ? length_ / duration_ : 0.0; }
  double SampleInterval() const { return length_ > 0 ? duration_ / length_ : 0.0; }

  double* Samples() { return samples_.data(); }
  const double* Samples() const { return samples_.data(); }
  double* ImagSamples() { return imag_samples_.data(); }
  const double* ImagSamples() const { return imag_samples_.data(); }

  // Copies length, duration and the complex flag (not the samples).
  void AssignSettings(const TTimeSignal& other);

  double Mean = 0.0;
  double ImagMean = 0.0;
  std::array<TMarkList, kMarkListCount> MarkLists;
  int ActiveMarkList = 0;

 private:
  void Allocate();

  int length_ = 0;
  bool complex_ = false;
  double duration_ = 1.0;
  AlignedDoubles samples_;
  AlignedDoubles imag_samples_;
};

// Spectral lines with their frequency scale: line i lies at
// i * Span / Length + StartFrequency Hz.
class TSpectrum {
 public:
  TSpectrum();

  int Length() const { return length_; }
  // Scales SampleTime by new / old length (the span stays) and reallocates.
  void SetLength(int length);

  // Sets the scale from the duration T (s): Span = Length / T, Resolution = 1 / T.
  // Values <= 0 are ignored.
  void SetScale(double sample_time_s);
  double SampleTime() const { return sample_time_; }
  double Span() const { return span_; }
  double Resolution() const { return resolution_; }
  double LineFrequency(int line) const {
    return length_ > 0 ? line * span_ / length_ + StartFrequency : StartFrequency;
  }

  double* Values() { return values_.data(); }
  const double* Values() const { return values_.data(); }
  // Phases in degrees. A magnitude spectrum's phases are derived on first
  // read (see SetPendingPhases): the arctangent per line costs more than the
  // transform itself, and most callers never look at the phases. Like the
  // rest of the program, a spectrum is read from one thread only.
  double* Phases() {
    ResolvePhases();
    return phases_.data();
  }
  const double* Phases() const {
    ResolvePhases();
    return phases_.data();
  }
  // The phase array for overwriting every line: pending phases are dropped.
  double* PhasesForWriting() {
    phases_pending_ = false;
    return phases_.data();
  }
  // The phase of one line, without deriving the others.
  double PhaseAt(int line) const;

  // Marks the phases as pending: PendingReal() and the phase array hold the
  // real and imaginary parts of each line; the phase rule (LinePhaseDegrees
  // with `phase_step_deg` per line) turns them into degrees on first read.
  double* PendingReal();
  void SetPendingPhases(double phase_step_deg);

  // Copies the lines (values, phases, pending phase data) of a spectrum of
  // the same length, without deriving pending phases.
  void CopyLinesFrom(const TSpectrum& other);

  // MaxValue / MinValue := extremes of Values.
  void FindExtremes();

  int PeakWidth() const { return peak_width_; }
  void SetPeakWidth(int lines);  // clamped to 2..100

  // Copies length, scale, extremes, captions and marks (not the lines).
  void AssignSettings(const TSpectrum& other);

  double StartFrequency = 0.0;
  double MaxValue = 0.0;
  double MinValue = 0.0;
  uint32_t Averaged = 0;
  std::array<TMarkList, kMarkListCount> MarkLists;
  int ActiveMarkList = 0;
  std::array<std::string, 4> Captions;

 private:
  void Allocate();

  int length_ = 0;
  double sample_time_ = 1.0;
  double span_ = 0.0;
  double resolution_ = 1.0;
  int peak_width_ = 8;
  void ResolvePhases() const {
    if (phases_pending_) DerivePendingPhases();
  }
  void DerivePendingPhases() const;

  AlignedDoubles values_;
  mutable AlignedDoubles phases_;
  AlignedDoubles pending_real_;
  mutable bool phases_pending_ = false;
  double phase_step_ = 0.0;
};

// Phase (degrees, [0, 360)) of line `line` with real part re and imaginary
// part im: the angle of (re, im), corrected by the linear phase of the
// reversed transform input (phase_step_deg per line), +90 degrees, mirrored.
double LinePhaseDegrees(double re, double im, int line, double phase_step_deg);

// A channel: its time signal, its spectrum container, sampling and units.
class TMeasuringPoint {
 public:
  TMeasuringPoint();
  virtual ~TMeasuringPoint();
  TMeasuringPoint(const TMeasuringPoint&) = delete;
  TMeasuringPoint& operator=(const TMeasuringPoint&) = delete;

  std::string SensorUnits;
  bool Active = true;
  bool Dirty = false;

  int Length() const { return length_; }
  virtual void SetLength(int length);
  // Total duration T of the time signal in seconds (not the sample interval).
  double SampleTime() const { return sample_time_; }
  virtual void SetSampleTime(double sample_time_s);
  bool Complex() const { return complex_; }
  void SetComplex(bool complex);

  TTimeSignal& TimeSignal() { return time_signal_; }
  const TTimeSignal& TimeSignal() const { return time_signal_; }
  TSpectrum& PointSpectrum() { return spectrum_; }
  const TSpectrum& PointSpectrum() const { return spectrum_; }

  // Copies length, sample time, units, the three flags and the spectrum and
  // time signal settings.
  void Assign(const TMeasuringPoint& other);

 protected:
  int SpectrumLengthFor(int length) const { return complex_ ? length : length / 2; }

  int length_ = 0;
  double sample_time_ = 0.0;
  bool complex_ = false;
  TTimeSignal time_signal_;
  TSpectrum spectrum_;

 private:
  friend class TAnalysis;
  // Analyses that reference this point; they are told when it goes away.
  std::vector<TAnalysis*> observers_;
};

// The channel of the FFT analysis: lengths rounded up to a power of two.
class TSpectrumPoint : public TMeasuringPoint {
 public:
  // 0 leaves everything unchanged; above 200000000 is cut to it; otherwise the
  // smallest power of two not below the value.
  void SetLength(int length) override;
  void SetSampleTime(double sample_time_s) override;
};

// The smallest power of two not below `value` (value >= 1), found as the
// component does: log2 rounded to the nearest whole k, doubled once more when
// 2^k is still below the value.
int PowerOfTwoAtLeast(int value);

}  // namespace vx::spectral
