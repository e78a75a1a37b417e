/*
 * Keeps a spectrum's line buffers and frequency scale in step. Resizing reallocates the values and
 * phases and rescales the duration so that the span stays the same. The phases of a magnitude
 * spectrum can be left pending as raw real and imaginary parts and turned into degrees only when
 * read. CopyLinesFrom copies a spectrum's lines and AssignSettings copies its settings, so copying
 * is done in two separate steps.
 */
#include "varlab/spectral/spectrum.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/error.h"
#include "varlab/spectral/line_buffers.h"

namespace vx::spectral {

TSpectrum::TSpectrum() { Allocate(); }

void TSpectrum::Allocate() {
  // Reallocation replaces the phase array, so any pending real and imaginary data would no longer
  // match it and is dropped.
  phases_pending_ = false;
  pending_real_.clear();
  constexpr const char* kAdvice = " bytes. The application will terminate!";
  AllocateLines(values_, length_, kAdvice);
  AllocateLines(phases_, length_, kAdvice);
}

void TSpectrum::SetLength(int length) {
  if (length < 0) throw VxError("Invalid memory size: " + std::to_string(length));
  if (length == length_) return;
  if (length_ > 0 && length > 0) {
    // Keeps Span = Length / SampleTime fixed: resizing 512 lines over 2 s to 1024 lines gives 4 s
    // and a 0.25 Hz resolution. A zero old or new length leaves the scale as it was.
    sample_time_ = sample_time_ * length / length_;
    resolution_ = 1.0 / sample_time_;
  }
  length_ = length;
  Allocate();
}

void TSpectrum::SetScale(double sample_time_s) {
  if (!(sample_time_s > 0)) return;
  sample_time_ = sample_time_s;
  span_ = length_ / sample_time_s;
  resolution_ = 1.0 / sample_time_s;
}

void TSpectrum::FindExtremes() {
  if (length_ == 0) {
    MaxValue = MinValue = 0.0;
    return;
  }
  // Only the first length_ values count, whatever the buffer's allocated size.
  const auto [lo, hi] = std::minmax_element(values_.begin(), values_.begin() + length_);
  MinValue = *lo;
  MaxValue = *hi;
}

double* TSpectrum::PendingReal() {
  pending_real_.resize(BufferSize(length_));
  return pending_real_.data();
}

void TSpectrum::SetPendingPhases(double phase_step_deg) {
  phase_step_ = phase_step_deg;
  phases_pending_ = true;
}

double TSpectrum::PhaseAt(int line) const {
  const auto at = static_cast<size_t>(line);
  // While phases are pending, phases_ holds the imaginary part and pending_real_ the real part of
  // each line.
  if (!phases_pending_) return phases_[at];
  return LinePhaseDegrees(pending_real_[at], phases_[at], line, phase_step_);
}

void TSpectrum::DerivePendingPhases() const {
  // The flag is cleared first. Each line is converted in place, and its imaginary part is read
  // before it is overwritten.
  phases_pending_ = false;
  for (int k = 0; k < length_; ++k) {
    const auto at = static_cast<size_t>(k);
    phases_[at] = LinePhaseDegrees(pending_real_[at], phases_[at], k, phase_step_);
  }
}

void TSpectrum::CopyLinesFrom(const TSpectrum& other) {
  const auto count = static_cast<size_t>(std::min(length_, other.length_));
  std::copy_n(other.values_.begin(), count, values_.begin());
  std::copy_n(other.phases_.begin(), count, phases_.begin());
  phases_pending_ = other.phases_pending_;
  phase_step_ = other.phase_step_;
  if (phases_pending_) {
    pending_real_.resize(BufferSize(length_));
    // Only the copied lines are filled; the buffer is sized for this spectrum's own length.
    std::copy_n(other.pending_real_.begin(), count, pending_real_.begin());
  }
}

double LinePhaseDegrees(double re, double im, int line, double phase_step_deg) {
  constexpr double kRadToDeg = 57.29577951308232;
  double angle;
  if (im == 0.0) {
    // The axis cases keep atan from dividing by zero: (-1, 0) gives 180 and (0, -1) gives 270.
    angle = re >= 0.0 ? 0.0 : 180.0;
  } else if (re == 0.0) {
    angle = im > 0.0 ? 90.0 : 270.0;
  } else {
    angle = std::atan(im / re) * kRadToDeg;
    if (re < 0.0)
      angle += 180.0;
    else if (im < 0.0)
      angle += 360.0;
  }
  // Example: re = -1 and im = 1 give angle 135; with a zero step the phase is 360 - 45 = 315. fmod
  // can return a negative value, hence the correction below.
  double phase = std::fmod(360.0 - (angle - phase_step_deg * line - 90.0), 360.0);
  if (phase < 0.0) phase += 360.0;
  return phase;
}

// Example: 1 becomes 2 and 150 becomes 100.
void TSpectrum::SetPeakWidth(int lines) { peak_width_ = std::clamp(lines, 2, 100); }

void TSpectrum::AssignSettings(const TSpectrum& other) {
  // Buffers are reallocated only when the length changes; Averaged and the peak width are not
  // copied.
  if (length_ != other.length_) {
    length_ = other.length_;
    Allocate();
  }
  sample_time_ = other.sample_time_;
  span_ = other.span_;
  resolution_ = other.resolution_;
  StartFrequency = other.StartFrequency;
  MaxValue = other.MaxValue;
  MinValue = other.MinValue;
  Captions = other.Captions;
  MarkLists = other.MarkLists;
  ActiveMarkList = other.ActiveMarkList;
}

}  // namespace vx::spectral
