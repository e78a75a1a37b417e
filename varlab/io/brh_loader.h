#pragma once
// Loading a BRH beat file into the beat series store: the beat list, the five
// quantities resampled onto the grid of SampleStep seconds, the event markers
// of the EMA file and the patient record of the REC file.
//
// The work is split in two so that a refused file never touches the open
// recording: ReadRecording() parses and resamples into a LoadedRecording (it
// throws VxError with the reason when the file cannot be held), and
// CommitToStore() then replaces the store's content.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "varlab/store/beat_series_store.h"

namespace vx::varlab {

struct LoadRequest {
  std::filesystem::path brh_path;
  std::optional<std::filesystem::path> ema_path;  // read when set and present
  std::optional<std::filesystem::path> rec_path;  // read when set and present
  double sample_step_s = 0.1;
};

struct LoadedRecording {
  // Beat list (kept beats only).
  std::vector<float> beat_time_s, beat_rri_ms, beat_sbp, beat_mbp, beat_dbp;
  // Resampled series, one entry per grid line; grid_time_s is the time column
  // of the resampler's merged output.
  std::vector<float> grid_time_s, rri_ms, sbp, mbp, dbp;
  std::vector<EventMarker> markers;
  bool markers_truncated = false;  // the EMA file had more than kMaxMarkers lines
  // Lines inside the record with an R-R interval of 0, passed over.
  int64_t zero_interval_lines = 0;
  std::optional<std::array<std::string, kPatientRecordLines>> patient_record;
  int64_t file_line_count = 0;
  int64_t file_modified_unix_s = 0;
};

// The request for a data file as the program opens it: its EMA file (moved into
// `results_dir` when the data file lies on a CD-ROM) and its REC file beside it.
LoadRequest RequestForDataFile(const std::filesystem::path& data_file, double sample_step_s,
                               const std::filesystem::path& results_dir);

// Called with (done, total) while the samples are stored.
using LoadProgress = std::function<void(int64_t done, int64_t total)>;

// Parses and resamples; throws VxError with a message for the user when the
// file cannot be read or held.
LoadedRecording ReadRecording(const LoadRequest& request);

// Replaces the store's recording with `recording` and sets the window to the
// whole record.
void CommitToStore(const LoadedRecording& recording, BeatSeriesStore& store, const LoadProgress& progress = {});

// ReadRecording + CommitToStore, and the store's file identity (DataFileName,
// DataFileTitle, DataDir); the store is unchanged when it throws.
LoadedRecording LoadBrhFile(const LoadRequest& request, BeatSeriesStore& store, const LoadProgress& progress = {});

}  // namespace vx::varlab
