#pragma once
// The checks of the "Area Limits" dialog: the band limits and the n.u. low
// limit as typed, checked in the dialog's order. Entries that fail never
// reach the computation: the caller keeps the bands in force and the dialog
// open until every check passes or the user cancels.
#include <optional>
#include <string>

#include "varlab/spectral/band_areas.h"

namespace vx::spectral {

inline constexpr double kBandFieldMaxHz = 5.0;
inline constexpr double kNuLowFieldMaxHz = 1.0;

struct AreaLimitsEntry {
  BandLimits bands;        // every band's fields, enabled or not
  double nu_low_hz = 0.0;  // "Low Frequency Limit for n.u. Calculation (Hz):"
};

// Which field a failed check returns the focus to.
enum class AreaLimitsField { kNone, kBandMin, kBandMax, kNuLow, kEnabled };

struct AreaLimitsProblem {
  std::string message;
  AreaLimitsField field = AreaLimitsField::kNone;
  int band = -1;       // ULF 0 .. VHF 4, -1 for the other fields
  bool retry = false;  // offered with a Retry button (the OK checks)
};

// The first failed check, or nothing when the entry can be taken. Field
// ranges first (0..5 Hz for the enabled bands, n.u. limit 0..1 Hz), then at least one band
// enabled, then per enabled band min < max and no overlap with the maximum of
// the band before it.
std::optional<AreaLimitsProblem> CheckAreaLimits(const AreaLimitsEntry& entry);

// `NuLowFreq` as stored in the settings: whole units of 1e-5 Hz, rounded.
int NuLowFreqToSetting(double hz);
double NuLowFreqFromSetting(int units);

}  // namespace vx::spectral
