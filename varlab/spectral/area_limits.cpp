/*
 * Checks an "Area Limits" entry and stops at the first failed rule. Range checks come first (Retry
 * not offered), then the enabled-band and ordering rules (Retry offered). It also converts the
 * n.u. low limit to and from its stored integer form.
 */
#include "varlab/spectral/area_limits.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vx::spectral {
namespace {

constexpr std::array<std::string_view, kBandCount> kBandNames = {"ULF", "VLF", "LF", "HF", "VHF"};

// NaN and infinities fail, along with negatives and values above `high`.
bool InRange(double value, double high) { return std::isfinite(value) && value >= 0.0 && value <= high; }

std::string ScaleMessage(size_t band, std::string_view detail) {
  return "Invalid " + std::string(kBandNames[band]) + " SCALE entry!   " + std::string(detail);
}

}  // namespace

std::optional<AreaLimitsProblem> CheckAreaLimits(const AreaLimitsEntry& entry) {
  const BandLimits& b = entry.bands;
  for (size_t band = 0; band < kBandCount; ++band) {
    // Disabled bands are skipped in the range pass and the ordering pass. Their limits still serve
    // as the band before for the overlap rule.
    if (!b.BandEnabled[band]) continue;  // its fields cannot be typed into
    const std::string name(kBandNames[band]);
    if (!InRange(b.BandMax[band], kBandFieldMaxHz))
      return AreaLimitsProblem{"Invalid " + name + " MAXIMUM entry!", AreaLimitsField::kBandMax, static_cast<int>(band),
                               false};
    if (!InRange(b.BandMin[band], kBandFieldMaxHz))
      return AreaLimitsProblem{"Invalid " + name + " MINIMUM entry!", AreaLimitsField::kBandMin, static_cast<int>(band),
                               false};
  }
  // The n.u. limit is checked even when every band is disabled, before the enabled rule.
  if (!InRange(entry.nu_low_hz, kNuLowFieldMaxHz))
    return AreaLimitsProblem{"Invalid Frequency entry!", AreaLimitsField::kNuLow, -1, false};

  bool any = false;
  for (bool enabled : b.BandEnabled) any = any || enabled;
  if (!any) return AreaLimitsProblem{"Invalid 'ENABLED' entry!", AreaLimitsField::kEnabled, -1, true};

  for (size_t band = 0; band < kBandCount; ++band) {
    if (!b.BandEnabled[band]) continue;
    // Equal limits fail too, with the same "(max<min)" message.
    if (b.BandMin[band] >= b.BandMax[band])
      return AreaLimitsProblem{ScaleMessage(band, "(max<min)"), AreaLimitsField::kBandMax, static_cast<int>(band),
                               true};
    // The band before counts whether it is enabled or not.
    if (band > 0 && b.BandMax[band - 1] > b.BandMin[band]) {
      // The message names this band's minimum and the maximum of the band just before it.
      const std::string detail =
          "(f_" + std::string(kBandNames[band]) + "_min < f_" + std::string(kBandNames[band - 1]) + "_max)";
      return AreaLimitsProblem{ScaleMessage(band, detail), AreaLimitsField::kBandMin, static_cast<int>(band), true};
    }
  }
  return std::nullopt;
}

// Whole units of 1e-5 Hz, rounded half away from zero: 0.04 Hz becomes 4000.
int NuLowFreqToSetting(double hz) { return static_cast<int>(std::lround(hz * 1e5)); }

double NuLowFreqFromSetting(int units) { return units / 1e5; }

}  // namespace vx::spectral
