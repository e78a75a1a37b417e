#pragma once
// Measuring points: a sampled channel, its time signal and the container of
// the spectrum an analysis derives from it. The analyses that reference a
// point are told when it goes away.
#include <string>
#include <vector>

#include "varlab/spectral/spectrum.h"
#include "varlab/spectral/time_signal.h"

namespace vx::spectral {

class TAnalysis;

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

}  // namespace vx::spectral
