#pragma once
// What the main charts tell about their data: whether the beat list carries
// blood pressure at all, and whether a fixed scale cuts values off.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

// A beat list without pressure has zeros in every pressure column.
bool PressureRecorded(const BeatSeriesStore& store);

struct ValueSpan {
  double min = 0, max = 0;
};

// The extremes of the samples between t0 and t1 (sample i at
// (i + 1) * step); nullopt when no sample lies there.
std::optional<ValueSpan> SampleSpan(std::span<const float> samples, double step, double t0, double t1);

// "Values outside the scale: 312 to 1850 ms" when the span does not fit in
// [low, high], else "".
std::string OutsideScaleNotice(const ValueSpan& span, double low, double high, std::string_view unit);

}  // namespace vx::varlab
