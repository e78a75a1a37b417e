/*
 * Answers two questions for the main charts: whether the filled part of the beat list holds any
 * nonzero pressure, and whether the samples of a time range leave a fixed axis scale. SampleSpan
 * finds the extremes of the samples inside a time range. OutsideScaleNotice turns such extremes
 * into the notice text when they pass the scale ends.
 */
#include "varlab/store/chart_scale_checks.h"

#include <algorithm>
#include <cmath>

#include "common/number_format.h"

namespace vx::varlab {

bool PressureRecorded(const BeatSeriesStore& store) {
  // BeatCount can be negative when no beat is filled, so it is floored at 0 before the cast to
  // size_t, which would otherwise wrap.
  const auto beats = static_cast<size_t>(std::max(0, store.BeatCount()));
  auto any = [beats](const std::vector<float>& values) {
    // Only the first `beats` entries count, and never more than the vector holds, so values past
    // the last beat are ignored.
    const auto end = values.begin() + static_cast<std::ptrdiff_t>(std::min(beats, values.size()));
    return std::any_of(values.begin(), end, [](float v) { return v != 0; });
  };
  return any(store.BeatSBP) || any(store.BeatMBP) || any(store.BeatDBP);
}

std::optional<ValueSpan> SampleSpan(std::span<const float> samples, double step, double t0, double t1) {
  if (step <= 0 || samples.empty() || t1 < t0) return std::nullopt;
  // Sample i sits at (i + 1) * step.
  const double first = std::max(0.0, std::ceil(t0 / step - 1 - 1e-9));
  const double last = std::min(static_cast<double>(samples.size()) - 1, std::floor(t1 / step - 1 + 1e-9));
  // This is true when the range falls between two grid points or lies wholly outside the samples.
  if (last < first) return std::nullopt;
  const auto [low, high] = std::minmax_element(samples.begin() + static_cast<std::ptrdiff_t>(first),
                                               samples.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  return ValueSpan{*low, *high};
}

std::string OutsideScaleNotice(const ValueSpan& span, double low, double high, std::string_view unit) {
  // Both scale ends count as inside.
  if (span.min >= low && span.max <= high) return "";
  // Rounded outwards, so that the text never shows a span inside the scale.
  return "Values outside the scale: " + FormatFixed(std::floor(span.min), 0) + " to " +
         FormatFixed(std::ceil(span.max), 0) + " " + std::string(unit);
}

}  // namespace vx::varlab
