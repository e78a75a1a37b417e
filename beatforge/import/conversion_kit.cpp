/*
 * Helpers the readers share while building a preview and finishing a conversion, plus the text
 * forms used in File Info. FinishConversion writes the markers before committing the store and
 * removes them again if the commit throws, so a failed commit leaves no marker files at those two
 * paths.
 */
#include "beatforge/import/conversion_kit.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/error.h"

namespace vx::beatforge {

int EffectiveChannel(int channel, int channel_count) { return channel >= 1 && channel <= channel_count ? channel : 1; }

int StoreRateOf(double fs_hz) {
  // Accepts 0.5 up to just under kMaxStoreFsHz + 0.5, so the rounded rate stays in range; 999.6
  // Hz, for example, is stored as 1000. The negated test also refuses NaN.
  if (!(fs_hz >= 0.5 && fs_hz < kMaxStoreFsHz + 0.5)) throw VxError("The sampling frequency must be 1 to 32767 Hz.");
  return static_cast<int>(std::lround(fs_hz));
}

void RequireDistinctChannels(int ecg_channel, int bp_channel, std::string_view message) {
  if (ecg_channel == bp_channel) throw VxError(std::string(message));
}

PreviewBuffer BuildPreview(int64_t frames, double fs_hz, int step,
                           const std::function<void(int64_t, float&, float&)>& value) {
  PreviewBuffer preview;
  // Only the first kPreviewFrames frames are sampled; with step 3 and 10 frames, the values come
  // from frames 2, 5 and 8, plotted at 3/fs, 6/fs and 9/fs.
  const int64_t count = std::min<int64_t>(frames, kPreviewFrames);
  for (int64_t frame = step - 1; frame < count; frame += step) {
    float ecg = 0, bp = 0;
    value(frame, ecg, bp);
    // Without a positive rate, the time axis falls back to frame numbers.
    preview.time_s.push_back(fs_hz > 0 ? static_cast<float>((frame + 1) / fs_hz) : static_cast<float>(frame + 1));
    preview.ecg.push_back(ecg);
    preview.bp.push_back(bp);
  }
  return preview;
}

void FitBpAxis(PreviewBuffer& preview) {
  if (preview.bp.empty()) return;
  const auto [low, high] = std::minmax_element(preview.bp.begin(), preview.bp.end());
  preview.bp_axis_min = *low;
  // A flat trace gets an axis one unit wide, so the two limits never coincide.
  preview.bp_axis_max = *high > *low ? *high : *low + 1.0;
}

void StoreMarkers(const WorkFiles& files, std::vector<EventMarker>& markers) {
  // Markers past the limit are dropped silently rather than refused.
  if (markers.size() > kMaxEventMarkers) markers.resize(kMaxEventMarkers);
  if (markers.empty())
    DeleteMarkerFiles(files);
  else
    WriteMarkerFiles(files, markers);
}

ConversionResult FinishConversion(RawSampleStoreWriter& writer, const WorkFiles& files, int fs_hz,
                                  std::vector<EventMarker> markers, StoreCalibration calibration) {
  // Samples per channel, before the trailer words join them.
  const int64_t frames = writer.EcgSamplesWritten() > 0 ? writer.EcgSamplesWritten() : writer.BpSamplesWritten();
  StoreMarkers(files, markers);
  try {
    writer.Commit(fs_hz);
  } catch (...) {
    std::error_code ignored;
    std::filesystem::remove(files.Markers(), ignored);
    std::filesystem::remove(files.MarkerCopy(), ignored);
    throw;
  }
  ConversionResult result;
  result.fs_hz = fs_hz;
  result.frames = frames;
  result.markers = std::move(markers);
  result.calibration = calibration;
  return result;
}

std::string FloatText(float value) {
  char text[32];
  // to_chars without a precision gives the shortest text that reads back as the same float.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string FormatDuration(double seconds) {
  // Negative, NaN or over-large values show as zero; 3725.5 s gives "01 : 02 : 05.500".
  if (!(seconds >= 0) || seconds > 1e9) seconds = 0;
  const auto total_ms = static_cast<long long>(std::llround(seconds * 1000.0));
  char text[48];
  std::snprintf(text, sizeof text, "%02lld : %02lld : %02lld.%03lld", total_ms / 3600000, total_ms / 60000 % 60,
                total_ms / 1000 % 60, total_ms % 1000);
  return text;
}

namespace {
std::tm FileTime(const std::filesystem::path& path) {
  std::error_code error;
  const auto file_time = std::filesystem::last_write_time(path, error);
  std::tm parts{};
  // An unreadable time leaves every field zero, which prints as "00.01.1900" and "00:00:00".
  if (error) return parts;
  // GCC 12 lacks clock_cast; shift by the two clocks' current readings.
  const auto system_time = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      file_time - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t time = std::chrono::system_clock::to_time_t(system_time);
  // When localtime fails, the zeroed fields are returned as well.
  if (const std::tm* local = std::localtime(&time)) parts = *local;
  return parts;
}
}  // namespace

std::string FileDateText(const std::filesystem::path& path) {
  const std::tm parts = FileTime(path);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", parts.tm_mday, parts.tm_mon + 1, parts.tm_year + 1900);
  return text;
}

std::string FileTimeText(const std::filesystem::path& path) {
  const std::tm parts = FileTime(path);
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

}  // namespace vx::beatforge
