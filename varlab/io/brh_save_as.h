#pragma once
// Save As: the lines of the open data file whose sample position lies inside
// the analysis window, written as a new BRH file.
#include <cstdint>
#include <filesystem>

namespace vx::varlab {

struct SaveAsWindow {
  int32_t first_sample = 0;  // WinFirstSample
  int32_t last_sample = 0;   // WinLastSample
  int32_t sample_count = 0;  // SampleCount of the open recording
  double sample_step_s = 0.1;
};

// A line at whole second s of the file lies at sample position s / step; it is
// written when that position, counted from the first line's, lies inside the
// window. A window that touches the start (or the end) of the record takes every
// line before (or after) it: the resampled grid ends a beat or two before the
// last beat, and those beats belong to the record all the same.
// Column 2 is written as a whole number when it is one, else in its shortest
// decimal form, so no R-R value is changed.
// Returns the number of lines written; throws VxError on read or write errors.
// `target` may equal `source` (the file is read completely first).
int64_t SaveWindowAsBrh(const std::filesystem::path& source, const std::filesystem::path& target,
                        const SaveAsWindow& window);

}  // namespace vx::varlab
