#pragma once
// Small pieces every reader shares: channel choice, rate checks, the zero
// offset, preview building, marker output and File Info formatting.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "beatforge/import/recording.h"

namespace vx::beatforge {

// A channel number outside 1..count is reset to 1, as the windows do.
int EffectiveChannel(int channel, int channel_count);

// The ECG zero line offset: "zero adj." (%) of `range`.
inline double ZeroOffset(double zero_adj_percent, double range) { return zero_adj_percent * range / 100.0; }

// round(fs) when it can stand in the trailer (1..32767 Hz); throws VxError
// otherwise.
int StoreRateOf(double fs_hz);

// Throws VxError unless ECG and BP are different channels inside 1..count.
void RequireDistinctChannels(int ecg_channel, int bp_channel, std::string_view message);

// Builds the preview from `frames` frames: `value(frame, ecg, bp)` gives the
// two plotted values. Every `step`-th frame is taken, starting at frame
// step - 1 and plotted at (frame + 1) / fs.
PreviewBuffer BuildPreview(int64_t frames, double fs_hz, int step,
                           const std::function<void(int64_t, float&, float&)>& value);
// Y axis limits from the data when a format fixes none.
void FitBpAxis(PreviewBuffer& preview);

// Replaces old marker files by the new markers (none: old ones just removed).
// At most kMaxEventMarkers are kept.
void StoreMarkers(const WorkFiles& files, std::vector<EventMarker>& markers);

// Writes the markers (old ones removed), then moves the store over the final
// names; when the store cannot be committed the new marker files go too.
// Returns what the store now holds.
ConversionResult FinishConversion(RawSampleStoreWriter& writer, const WorkFiles& files, int fs_hz,
                                  std::vector<EventMarker> markers = {}, StoreCalibration calibration = {});

// A float32 header field in its shortest form ("65.535", not the digits of
// its double widening).
std::string FloatText(float value);

// The values of an ECG / BP File Info row: `field` of each of the two channels.
template <typename Channel, typename Field>
std::vector<std::string> PerChannel(const Channel& ecg, const Channel& bp, Field field) {
  return {field(ecg), field(bp)};
}

// "hh : nn : ss.zzz"
std::string FormatDuration(double seconds);
// "Created (date)" / "Created (time)" of a file: "dd.mm.yyyy" and "hh:nn:ss".
std::string FileDateText(const std::filesystem::path& path);
std::string FileTimeText(const std::filesystem::path& path);

}  // namespace vx::beatforge
