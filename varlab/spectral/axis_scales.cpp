/*
 * Maps each FFT and AR spectral axis to the three settings entries holding its minimum, maximum
 * and automatic flag. It converts limits between typed values and stored integers, and checks the
 * typed dialog groups before they are stored. The entry tables are read in consecutive triples, so
 * group g selects entries 3g to 3g + 2. SpectralLimitToSetting and SpectralLimitFromSetting must
 * stay inverse at the stored resolution.
 */
#include "varlab/spectral/axis_scales.h"

#include <array>
#include <cmath>
#include <limits>

namespace vx::spectral {
namespace {

// Per chart, kind and unit system the (minimum, maximum, automatic) entries,
// in the order RRI absolute A, R, P; RRI n.u. A, R, P; BP absolute; BP n.u.
constexpr std::array<int, 36> kFftEntries = {12,  13,  24,  25,  26,  27,  28,  29,  30,  62,  63,  64,
                                             65,  66,  67,  68,  69,  70,  124, 125, 126, 127, 128, 129,
                                             130, 131, 132, 133, 135, 136, 142, 143, 144, 145, 146, 147};
// RRI absolute, RRI n.u., BP absolute, BP n.u.
constexpr std::array<int, 12> kArEntries = {75, 76, 77, 78, 79, 80, 103, 104, 105, 110, 111, 112};

constexpr double kLimitUnitsPerValue = 1e5;

// Group g takes entries 3g, 3g + 1 and 3g + 2 with no bounds check, so g must stay below a third
// of the table's size.
AxisScaleEntries Triple(std::span<const int> entries, size_t group) {
  return {entries[group * 3], entries[group * 3 + 1], entries[group * 3 + 2]};
}

bool InRange(double value, const AxisScaleGroupRules& rules) {
  return std::isfinite(value) && value >= 0.0 && value <= rules.field_max &&
         (!rules.whole_numbers || value == std::floor(value));
}

}  // namespace

AxisScaleEntries FftSpectralAxisEntries(int chart, int spectrum_kind, bool normalized_units) {
  // A kind outside 1..3 falls back to the Power group. Example: chart 1, n.u., RMS gives group 6 +
  // 3 + 1 = 10, entries 30 to 32.
  const int kind = spectrum_kind >= 1 && spectrum_kind <= 3 ? spectrum_kind - 1 : 2;
  const int group = (chart == 1 ? 6 : 0) + (normalized_units ? 3 : 0) + kind;
  return Triple(kFftEntries, static_cast<size_t>(group));
}

AxisScaleEntries ArSpectralAxisEntries(int chart, bool normalized_units) {
  const int group = (chart == 1 ? 2 : 0) + (normalized_units ? 1 : 0);
  return Triple(kArEntries, static_cast<size_t>(group));
}

int SpectralLimitToSetting(double value) {
  // Example: 2.5 gives 250000 units. 21474.84 gives 2147484000, above the 32-bit maximum, so it is
  // stored as -21475 and reads back as 21475.
  const double units = std::round(value * kLimitUnitsPerValue);
  if (units <= std::numeric_limits<int32_t>::max()) return static_cast<int>(units);
  return -static_cast<int>(std::lround(value));
}

double SpectralLimitFromSetting(int stored) {
  return stored >= 0 ? stored / kLimitUnitsPerValue : -static_cast<double>(stored);
}

AxisRange SpectralAxisFromSetting(int minimum, int maximum, int automatic) {
  AxisRange axis{automatic == 1, SpectralLimitFromSetting(minimum), SpectralLimitFromSetting(maximum)};
  // Equal or reversed limits, such as the two zeros of a fresh settings file, force the automatic
  // axis whatever the stored flag.
  if (!(axis.minimum < axis.maximum)) axis.automatic = true;
  return axis;
}

std::optional<AxisScaleProblem> CheckAxisScales(std::span<const AxisScaleGroupEntry> groups,
                                                std::span<const AxisScaleGroupRules> rules) {
  // Only groups that have rules are checked, and the first failure ends the check. A min >= max
  // failure puts the focus on the maximum and offers a retry.
  for (size_t g = 0; g < groups.size() && g < rules.size(); ++g) {
    const AxisScaleGroupEntry& entry = groups[g];
    const AxisScaleGroupRules& rule = rules[g];
    if (entry.automatic) continue;
    if (!entry.minimum || !InRange(*entry.minimum, rule)) return AxisScaleProblem{g, false, rule.minimum_message};
    if (!entry.maximum || !InRange(*entry.maximum, rule)) return AxisScaleProblem{g, true, rule.maximum_message};
    if (*entry.minimum >= *entry.maximum) return AxisScaleProblem{g, true, rule.order_message, true};
  }
  return std::nullopt;
}

}  // namespace vx::spectral
