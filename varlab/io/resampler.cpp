#include "varlab/io/resampler.h"

#include <cmath>
#include <string>

#include "common/error.h"
#include "varlab/io/natural_cubic_spline.h"

namespace vx::varlab {
namespace {

constexpr int kFirstStepBlock0 = 0;
constexpr int kFirstStepLater = 11;
constexpr int kLastStep = 50;

float QuantityOf(const BrhLine& line, BrhQuantity quantity) {
  switch (quantity) {
    case BrhQuantity::kRri: return static_cast<float>(line.rri_ms);
    case BrhQuantity::kSbp: return static_cast<float>(line.sbp);
    case BrhQuantity::kMbp: return static_cast<float>(line.mbp);
    case BrhQuantity::kDbp: return static_cast<float>(line.dbp);
    case BrhQuantity::kPp: return static_cast<float>(line.sbp - line.dbp);
  }
  return 0.0f;
}

// The spline value at grid time v; `before_first` is returned before the
// block's first point.
float ValueAt(const NaturalCubicSpline& spline, float v, bool zero_before_first) {
  const int n = spline.PointCount();
  if (n == 0) return 0.0f;
  if (v < spline.X(0)) return zero_before_first ? 0.0f : spline.Y(0);
  // Linear search from the block's first point, as the blocks are short.
  for (int i = 0; i + 1 < n; ++i)
    if (spline.X(i) <= v && v < spline.X(i + 1)) return spline.EvaluateSegment(i, v);
  return spline.Y(n - 1);
}

}  // namespace

int64_t RecordLengthUs(std::span<const BrhLine> lines) {
  int64_t total_us = 0;
  for (const auto& line : lines) total_us += std::llround(line.rri_ms * 1000.0);
  return total_us;
}

float RoundTripSixDecimals(double value) {
  // value * 1e6 is exact for a float input; the quotient is the double nearest
  // to the decimal text, as a text reader would produce it.
  return static_cast<float>(std::nearbyint(value * 1e6) / 1e6);
}

ResampledColumn ResampleQuantity(std::span<const BrhLine> lines, BrhQuantity quantity, double sample_step_s,
                                 const ResamplerLimits& limits) {
  ResampledColumn out;
  const size_t n = lines.size();
  if (n == 0) return out;

  const int64_t record_length_us = RecordLengthUs(lines);
  const int64_t step_us = std::llround(sample_step_s * 1e6);

  const int k = static_cast<int>(std::lround(0.5 / sample_step_s));
  const double window_s = 30.0 / k;
  const double hop_s = 2.0 * window_s / 3.0;
  const int64_t steps_per_hop = std::llround(hop_s / sample_step_s);

  std::vector<float> block_x, block_y;
  NaturalCubicSpline spline;
  double running_s = 0;
  size_t next_line = 1;  // the first line only starts the time axis
  float origin_s = 0;    // moved past every grid point whose value is exactly 0

  for (int64_t block = 0;; ++block) {
    const double block_start = block * hop_s;
    const double window_end = block_start + window_s;
    bool closed = false;
    for (float t : block_x) closed = closed || t > window_end;
    while (!closed && next_line < n) {
      running_s += lines[next_line].rri_ms / 1000.0;
      const float t = static_cast<float>(running_s);
      block_x.push_back(t);
      block_y.push_back(QuantityOf(lines[next_line], quantity));
      ++next_line;
      if (static_cast<int>(block_x.size()) > limits.max_block_points)
        throw VxError("The beat file holds more than " + std::to_string(limits.max_block_points - 1) +
                      " beats within " + std::to_string(static_cast<int>(window_s)) +
                      " seconds (R-R intervals of zero?) and cannot be resampled.");
      closed = t > window_end;
    }

    spline.Fit(block_x, block_y);
    const int first_step = block == 0 ? kFirstStepBlock0 : kFirstStepLater;
    for (int j = first_step; j <= kLastStep; ++j) {
      const int64_t grid_index = block * steps_per_hop + j;
      if (grid_index * step_us >= record_length_us) break;
      const float v = static_cast<float>(block_start + j * sample_step_s);
      const float value = ValueAt(spline, v, block == 0);
      if (value == 0.0f) {
        origin_s = static_cast<float>(v + sample_step_s);
        continue;
      }
      if (static_cast<int64_t>(out.value.size()) >= limits.max_lines)
        throw VxError("The resampled record would exceed " + std::to_string(limits.max_lines) +
                      " samples and cannot be held.");
      out.grid_index.push_back(grid_index);
      out.time_s.push_back(RoundTripSixDecimals(static_cast<double>(v) - origin_s));
      out.value.push_back(RoundTripSixDecimals(value));
    }
    // Past the record length no grid time is written any more.
    if (next_line >= n || (block + 1) * steps_per_hop * step_us >= record_length_us) break;

    // Beats past the next block's start open that block.
    const double next_start = (block + 1) * hop_s;
    size_t kept = 0;
    for (size_t i = 0; i < block_x.size(); ++i) {
      if (block_x[i] > next_start) {
        block_x[kept] = block_x[i];
        block_y[kept] = block_y[i];
        ++kept;
      }
    }
    block_x.resize(kept);
    block_y.resize(kept);
  }
  return out;
}

}  // namespace vx::varlab
