#pragma once
// The "Axis Scale" dialogs of the spectrum forms: where each axis lies in the
// common settings, how its limits are stored there, and the checks of the
// typed entries.
//
// FFT: the frequency axis and, per chart (RRI, BP), spectrum kind
// (Amplitude, RMS, Power) and unit system (absolute, n.u.), a spectral axis.
// AR: the frequency axis and, per chart and unit system, a spectral axis.
// An axis that is not automatic goes from its minimum to its maximum.
#include <optional>
#include <span>
#include <string>

#include "varlab/spectral/fft_spectrum.h"

namespace vx::spectral {

// Common settings entries of one axis.
struct AxisScaleEntries {
  int minimum = 0, maximum = 0, automatic = 0;
};

// chart 0 RRI, 1 BP; spectrum_kind 1 Amplitude, 2 RMS, 3 Power.
AxisScaleEntries FftSpectralAxisEntries(int chart, int spectrum_kind, bool normalized_units);
AxisScaleEntries ArSpectralAxisEntries(int chart, bool normalized_units);

inline constexpr double kSpectralFieldMax = 100000000.0;
inline constexpr double kFrequencyFieldMaxHz = 5.0;

// Spectral limits are stored in units of 1e-5, rounded. A limit too large for
// a 32-bit entry at that resolution (above 21474.83647) is stored as minus
// its whole value, so that every allowed limit survives a reopening.
int SpectralLimitToSetting(double value);
double SpectralLimitFromSetting(int stored);
// The axis from its three stored entries; unusable limits (min >= max) give
// the automatic axis.
AxisRange SpectralAxisFromSetting(int minimum, int maximum, int automatic);

// One group of the dialog as typed: nullopt for a field that is not a number.
struct AxisScaleGroupEntry {
  bool automatic = true;
  std::optional<double> minimum, maximum;
};

// The rules and messages of one group.
struct AxisScaleGroupRules {
  double field_max = kSpectralFieldMax;
  bool whole_numbers = false;  // the n.u. fields
  std::string minimum_message, maximum_message, order_message;
};

struct AxisScaleProblem {
  size_t group = 0;
  bool on_maximum = false;  // the field that gets the focus back
  std::string message;
  bool retry = false;  // the min >= max check, offered with a Retry button
};

// The first failed check over the groups that are not automatic, in group
// order: minimum in range, maximum in range, min < max.
std::optional<AxisScaleProblem> CheckAxisScales(std::span<const AxisScaleGroupEntry> groups,
                                                std::span<const AxisScaleGroupRules> rules);

}  // namespace vx::spectral
