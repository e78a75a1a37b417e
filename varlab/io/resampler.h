#pragma once
// Block-wise natural cubic spline resampling of one quantity of a beat list
// onto an even time grid.
//
// Beat times come from the running sum of the R-R intervals (the first line
// only starts the time axis). The record is cut into windows of W = 30 / k s
// (k = round(0.5 / step)) that overlap by a third; each window's beats get their
// own natural cubic spline, evaluated at grid times b*H + j*step for
// j = 0..50 in block 0 and j = 11..50 later (H = 2W/3), which gives a
// continuous grid. Grid times at or past the record length T (the sum of all
// R-R intervals) are skipped. T and that test are exact: the intervals are
// summed as whole microseconds and compared with the grid position, since a
// running float sum lands a hair above a grid time when the sum is a whole
// number of steps and wrote one sample too many.
//
// Before the first beat of block 0 the value is exactly 0: such grid points
// write no line and move the time origin, so the first line sits at time 0.
// Elsewhere, grid times outside a block's beats take the nearest beat's value.
//
// Every written number passes through text with 6 decimals and is read back
// as a 32-bit float; the values here are exactly those.
#include <cstdint>
#include <span>
#include <vector>

#include "varlab/io/brh_line.h"

namespace vx::varlab {

enum class BrhQuantity { kRri, kSbp, kMbp, kDbp, kPp };

struct ResampledColumn {
  // One entry per written line.
  std::vector<int64_t> grid_index;  // position on the grid, (v / step) rounded
  std::vector<float> time_s;        // v - time origin
  std::vector<float> value;
};

struct ResamplerLimits {
  int max_block_points = 1601;
  int64_t max_lines = 175001;
};

// Throws VxError when a block needs more points than the limit or the output
// grows past max_lines.
ResampledColumn ResampleQuantity(std::span<const BrhLine> lines, BrhQuantity quantity, double sample_step_s,
                                 const ResamplerLimits& limits = {});

// The record length T in microseconds: every line's R-R interval rounded to a
// whole microsecond and summed (exact for intervals with up to 3 decimals).
int64_t RecordLengthUs(std::span<const BrhLine> lines);

// A value written with 6 decimals and read back as a 32-bit float.
float RoundTripSixDecimals(double value);

}  // namespace vx::varlab
