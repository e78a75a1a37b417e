#pragma once
// A spectrum: its lines (values and phases) with their frequency scale, its
// extremes, captions and marks. For N real samples over T seconds the
// spectrum has N / 2 lines, 1 / T Hz apart, from 0 Hz.
#include <array>
#include <cstdint>
#include <string>

#include "varlab/spectral/fft_plan_cache.h"
#include "varlab/spectral/mark_list.h"

namespace vx::spectral {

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

}  // namespace vx::spectral
