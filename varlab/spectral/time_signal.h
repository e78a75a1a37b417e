#pragma once
// The time signal of a measuring point: a buffer of real (and, for a complex
// signal, imaginary) samples with the duration they span.
#include <array>

#include "varlab/spectral/fft_plan_cache.h"
#include "varlab/spectral/mark_list.h"

namespace vx::spectral {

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

}  // namespace vx::spectral
