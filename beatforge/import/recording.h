#pragma once
// The one interface every recording reader implements: a header summary, the
// File Info rows, the preview buffer and the conversion into the raw sample
// store. Each format keeps its own plain header struct beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/import_options.h"
#include "beatforge/store/marker_file.h"
#include "beatforge/store/raw_sample_store.h"
#include "beatforge/store/work_files.h"

namespace vx::beatforge {

// One row of a File Info window: the row text and its values as shown (one
// value for the upper grids, one per column for the ECG / BP grids).
struct FileInfoRow {
  std::string label;
  std::vector<std::string> values;
};

struct ChannelSummary {
  std::string id;     // shown as "ID:"
  std::string label;  // comment / title / name
  std::string units;
  int64_t sample_count = 0;
  double fs_hz = 0.0;  // the channel's own rate when the format gives one per channel
};

struct RecordingSummary {
  int channel_count = 0;
  double fs_hz = 0.0;  // 0 when the rate comes from the window
  std::vector<ChannelSummary> channels;
};

// Preview frames of the two chosen channels as the window plots them: point i
// lies at time_s[i]; the Y axes run over [min, max].
struct PreviewBuffer {
  std::vector<float> time_s;
  std::vector<float> ecg;
  std::vector<float> bp;
  double ecg_axis_min = 0.0;
  double ecg_axis_max = 0.0;
  double bp_axis_min = 0.0;
  double bp_axis_max = 0.0;
  double zero_offset = 0.0;    // the grey zero line of the ECG preview
  std::string ecg_axis_title;  // when the format names its axes
  std::string bp_axis_title;
};

inline constexpr int kPreviewFrames = 4000;

struct ConversionResult {
  int fs_hz = 0;  // the rate the store carries
  StoreCalibration calibration;
  int64_t frames = 0;                // samples written per channel
  std::vector<EventMarker> markers;  // also written to "Temp.ema"/"Temp3.ema" when not empty
  bool rr_work_written = false;      // Grass: the RR work file is ready, skip R-peak detection
};

class Recording {
 public:
  virtual ~Recording() = default;
  virtual const RecordingSummary& Summary() const = 0;
  virtual std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const = 0;
  virtual PreviewBuffer Preview(const ImportOptions& options) const = 0;
  // Fills the store (and the marker files) or throws VxError leaving the
  // previous store untouched.
  virtual ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const = 0;
};

}  // namespace vx::beatforge
