/*
 * Keeps a point's time signal and spectrum container sized together, and tells registered analyses
 * when the point is destroyed.
 */
#include "varlab/spectral/measuring_point.h"

#include "varlab/spectral/analysis.h"

namespace vx::spectral {

TMeasuringPoint::TMeasuringPoint() = default;

TMeasuringPoint::~TMeasuringPoint() {
  // Copy: each analysis unregisters itself while being told.
  const std::vector<TAnalysis*> observers = observers_;
  for (TAnalysis* analysis : observers) analysis->MPointRemoved();
}

void TMeasuringPoint::SetLength(int length) {
  time_signal_.SetLength(length);
  length_ = length;
  // A real signal of 512 samples gets a 256-line spectrum; a complex one keeps 512.
  spectrum_.SetLength(SpectrumLengthFor(length));
}

void TMeasuringPoint::SetSampleTime(double sample_time_s) {
  sample_time_ = sample_time_s;
  time_signal_.SetDuration(sample_time_s);
}

void TMeasuringPoint::SetComplex(bool complex) {
  complex_ = complex;
  time_signal_.SetComplex(complex);
  // The spectrum is resized from the stored length_, so switching the complex flag after SetLength
  // keeps both containers consistent.
  spectrum_.SetLength(SpectrumLengthFor(length_));
}

// Only settings and flags are copied; observers_ is left untouched.
void TMeasuringPoint::Assign(const TMeasuringPoint& other) {
  length_ = other.length_;
  sample_time_ = other.sample_time_;
  complex_ = other.complex_;
  SensorUnits = other.SensorUnits;
  Active = other.Active;
  Dirty = other.Dirty;
  spectrum_.AssignSettings(other.spectrum_);
  time_signal_.AssignSettings(other.time_signal_);
}

}  // namespace vx::spectral
