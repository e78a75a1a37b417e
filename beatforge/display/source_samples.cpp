/*
 * Reads windows of 16-bit little-endian samples from a store file by seeking, so only the
 * requested window is in memory. Then it turns them into plotted values. The constructor fixes the
 * sample count once. For an ECG file it also looks for a trailer in the last kTrailerWords words
 * and, when one is recognised, drops those words from the count, so Read cannot reach them. ECG
 * values get calibration, scale, inversion and zero offset; BP values are converted to mmHg and
 * then smoothed.
 */
#include "beatforge/display/source_samples.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "beatforge/detect/pressure_detector.h"
#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// Builds the word low byte first on any host. Each byte is cast to uint8_t first so that a signed
// char does not spread its sign bits.
int16_t WordAt(const char* bytes) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[0]) | (static_cast<uint8_t>(bytes[1]) << 8));
}

}  // namespace

StoreSampleFile::StoreSampleFile(const std::filesystem::path& path, bool may_have_trailer)
    : path_(path), in_(path, std::ios::binary) {
  std::error_code error;
  const auto bytes = std::filesystem::file_size(path, error);
  if (!in_ || error) throw VxError("Cannot read " + PathToUtf8(path));
  sample_count_ = StoreSampleCount(bytes);
  if (may_have_trailer && sample_count_ >= static_cast<int64_t>(kTrailerWords)) {
    std::array<char, kTrailerWords * 2> tail{};
    in_.seekg(static_cast<std::streamoff>((sample_count_ - kTrailerWords) * 2));
    if (!in_.read(tail.data(), tail.size())) throw VxError("Cannot read " + PathToUtf8(path));
    std::array<int16_t, kTrailerWords> words{};
    for (size_t i = 0; i < kTrailerWords; ++i) words[i] = WordAt(tail.data() + 2 * i);
    trailer_fs_ = beatforge::TrailerFs(words);
    // Only a recognised trailer shortens the count; otherwise the last words remain samples.
    if (trailer_fs_) sample_count_ -= kTrailerWords;
  }
}

std::vector<int16_t> StoreSampleFile::Read(const SourceWindow& window) {
  const int64_t first = std::clamp<int64_t>(window.first, 0, sample_count_);
  // Clamping end to at least first makes a window past the end read zero bytes instead of a
  // negative size. Example: 3000 samples, window {1999, 1000} gives end 3000 and 1001 samples.
  const int64_t end = std::clamp<int64_t>(window.Last() + 1, first, sample_count_);
  std::vector<char> bytes(static_cast<size_t>(end - first) * 2);
  // A previous read that hit end of file leaves the stream failed, and the seek would then fail
  // too.
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(first * 2));
  if (!in_.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    throw VxError("Cannot read " + PathToUtf8(path_));
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = WordAt(bytes.data() + 2 * i);
  return samples;
}

double EcgDisplayValue(int16_t sample, const EcgConditioning& conditioning, double scale) {
  // nearbyint uses the current rounding mode, by default half to even: 3 x 0.5 = 1.5 gives 2, 5 x
  // 0.5 = 2.5 gives 2. Rounding comes before negation and offset: 100 x 1.5 x 2 = 300, inverted
  // -300 + 205 = -95.
  const double scaled = std::nearbyint(sample * conditioning.calibration * scale);
  return (conditioning.invert ? -scaled : scaled) + conditioning.zero_offset;
}

std::vector<double> EcgDisplayValues(std::span<const int16_t> samples, const EcgConditioning& conditioning,
                                     double scale) {
  std::vector<double> values(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) values[i] = EcgDisplayValue(samples[i], conditioning, scale);
  return values;
}

std::vector<double> SmoothedBpValues(std::span<const int16_t> samples, int smooth, double bp_calibration) {
  std::vector<double> mmhg(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) mmhg[i] = BpCountToMmHg(samples[i], bp_calibration);
  // A smooth value below 3 means no smoothing; smooth 5 or 4 gives half-width 2.
  const int h = smooth >= 3 ? smooth / 2 : 0;
  if (h == 0) return mmhg;
  std::vector<double> smoothed = mmhg;
  const int n = static_cast<int>(mmhg.size());
  // Only indexes with h neighbours on both sides are averaged; the first and last h keep their
  // mmHg value.
  for (int i = h; i + h < n; ++i) smoothed[i] = TriangularAverage(mmhg, i, h);
  return smoothed;
}

}  // namespace vx::beatforge
