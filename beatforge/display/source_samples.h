#pragma once
// The samples of one source window, read from a store file without loading
// the whole recording (a day at 1000 Hz is 170 MB), and turned into the values
// the source graph plots.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "beatforge/detect/r_wave_settings.h"
#include "beatforge/display/source_window.h"

namespace vx::beatforge {

class StoreSampleFile {
 public:
  // Throws VxError when the file cannot be opened. With `may_have_trailer`
  // (the ECG file) a recognised trailer is left out of the samples.
  StoreSampleFile(const std::filesystem::path& path, bool may_have_trailer);

  // Samples of the signal, the trailer not counted.
  int64_t SampleCount() const { return sample_count_; }
  std::optional<int> TrailerFs() const { return trailer_fs_; }
  // Samples window.first .. window.Last(), cut at the end of the signal.
  // Throws VxError when the file cannot be read.
  std::vector<int16_t> Read(const SourceWindow& window);

 private:
  std::filesystem::path path_;
  std::ifstream in_;
  int64_t sample_count_ = 0;
  std::optional<int> trailer_fs_;
};

// An ECG sample as drawn: round(x x calibration x scale), negated when the
// format inverts, plus the zero offset of the binary formats.
double EcgDisplayValue(int16_t sample, const EcgConditioning& conditioning, double scale);
std::vector<double> EcgDisplayValues(std::span<const int16_t> samples, const EcgConditioning& conditioning,
                                     double scale);

// BP samples in mmHg, smoothed with "smooth" (>= 3: triangular average of
// half-width smooth/2; the edges the average cannot cover keep their value).
std::vector<double> SmoothedBpValues(std::span<const int16_t> samples, int smooth, double bp_calibration);

}  // namespace vx::beatforge
