/*
 * Keeps the sample buffers sized to the length and complex flag. Each setter that changes either
 * one calls Allocate, which sizes the real buffer and then sizes or empties the imaginary one.
 * AssignSettings copies the other signal's settings but not its samples.
 */
#include "varlab/spectral/time_signal.h"

#include <string>

#include "common/error.h"
#include "varlab/spectral/line_buffers.h"

namespace vx::spectral {

TTimeSignal::TTimeSignal() { Allocate(); }

void TTimeSignal::Allocate() {
  constexpr const char* kAdvice = " bytes. You should close the applications and restart the computer!";
  AllocateLines(samples_, length_, kAdvice);
  if (complex_)
    AllocateLines(imag_samples_, length_, kAdvice);
  else
    imag_samples_.clear();
}

void TTimeSignal::SetLength(int length) {
  if (length < 0) throw VxError("Invalid memory size: " + std::to_string(length));
  if (length == length_) return;
  // Rescaling keeps the sample interval: 2 s over 1024 samples becomes 4 s over 2048. The step is
  // skipped from length 0, which would divide by zero.
  if (length_ > 0) duration_ = duration_ / length_ * length;
  length_ = length;
  Allocate();
}

void TTimeSignal::SetComplex(bool complex) {
  if (complex == complex_) return;
  complex_ = complex;
  Allocate();
}

void TTimeSignal::SetDuration(double duration_s) {
  if (duration_s > 0) duration_ = duration_s;
}

void TTimeSignal::AssignSettings(const TTimeSignal& other) {
  SetComplex(other.complex_);
  if (length_ != other.length_) {
    length_ = other.length_;
    Allocate();
  }
  duration_ = other.duration_;
}

}  // namespace vx::spectral
