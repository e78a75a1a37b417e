/*
 * Loads a BRH beat file into the fixed-size BeatSeriesStore. ReadRecording parses every line,
 * drops repeated zero-interval beats, builds the per-beat list and the series resampled every
 * sample_step_s, and reads the optional marker and record files. CommitToStore then copies all of
 * it into the store, derives the pulse pressures and resets the window. LoadBrhFile runs both
 * steps and sets the store's file names. Any read failure throws VxError before the store is
 * touched, so a bad file leaves the previous recording in place.
 */
#include "varlab/io/brh_loader.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <system_error>

#include "common/error.h"
#include "common/text_file.h"
#include "varlab/io/brh_line.h"
#include "varlab/io/companion_files.h"
#include "varlab/io/event_marker_file.h"
#include "varlab/io/patient_record_file.h"
#include "varlab/io/resampler.h"

namespace vx::varlab {
namespace {

constexpr size_t kLongestLine = size_t{64} * 1024;

struct ParsedFile {
  std::vector<BrhLine> lines;
  int64_t line_count = 0;
};

ParsedFile ParseFile(const std::filesystem::path& path) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) throw VxError("Cannot open the file " + PathToUtf8(path) + ".");
  ParsedFile parsed;
  std::string text;
  // Blank lines are skipped; any other unreadable line stops the load with a message that names
  // its line number.
  while (reader.ReadLine(text, kLongestLine)) {
    const BrhLineParse parse = ParseBrhLine(text);
    if (parse.status == BrhLineStatus::kBlank) continue;
    if (parse.status != BrhLineStatus::kOk) throw VxError(BrhLineError(parse, reader.LineNumber()));
    parsed.lines.push_back(parse.line);
    // Four times the store's capacity stops reading a huge file early. The exact beat limit is
    // enforced in FillBeatList, after zero intervals are removed.
    if (static_cast<int64_t>(parsed.lines.size()) > 4 * int64_t{kStoreCapacity})
      throw VxError("The file holds more beats than can be analysed (at most " + std::to_string(kStoreCapacity) + ").");
  }
  // This is the reader's count of lines, so blank lines are included.
  parsed.line_count = reader.LineNumber();
  return parsed;
}

int64_t ModifiedTime(const std::filesystem::path& path) {
  std::error_code error;
  const auto stamp = std::filesystem::last_write_time(path, error);
  // A file whose time cannot be read reports 0. Otherwise the result is seconds since the Unix
  // epoch.
  if (error) return 0;
  const auto system = std::chrono::file_clock::to_sys(stamp);
  return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

// A line after the first whose R-R interval is exactly 0 (a beat listed twice)
// adds nothing to the record length or the beat times, but as a second spline
// point at the same time it makes the spline explode (values of 10^6). Such
// lines are passed over; the count leaves out those before the first positive
// interval, which the beat list has always skipped.
std::vector<BrhLine> WithoutZeroIntervals(std::vector<BrhLine> lines, int64_t& passed_over_in_record) {
  passed_over_in_record = 0;
  bool in_record = false;
  size_t kept = 0;
  // Trace with intervals 0, 0, 800, 0, 810: index 0 is kept, index 1 is dropped but not counted,
  // 800 is kept, the 0 after it is dropped and counted, and 810 is kept. That gives three lines
  // and a count of 1.
  for (size_t i = 0; i < lines.size(); ++i) {
    const bool zero = lines[i].rri_ms == 0;
    if (i > 0 && zero) {
      if (in_record) ++passed_over_in_record;
      continue;
    }
    in_record = in_record || lines[i].rri_ms > 0;
    lines[kept++] = lines[i];
  }
  lines.resize(kept);
  return lines;
}

// The beat list: lines before the first one with a positive R-R interval are
// skipped; times are relative to that line.
void FillBeatList(const std::vector<BrhLine>& lines, LoadedRecording& out) {
  const auto first = std::find_if(lines.begin(), lines.end(), [](const BrhLine& l) { return l.rri_ms > 0; });
  if (first == lines.end()) return;
  // Lines with a zero or negative interval after the first positive one are still listed.
  const size_t count = static_cast<size_t>(lines.end() - first);
  if (count > static_cast<size_t>(kStoreCapacity))
    throw VxError("The file holds " + std::to_string(count) + " beats; at most " + std::to_string(kStoreCapacity) +
                  " can be analysed.");
  const double origin_ms = first->time_ms;
  for (auto it = first; it != lines.end(); ++it) {
    // For example, if the first listed beat is at 1000 ms, a line at 1812.5 ms becomes 0.8125 s.
    out.beat_time_s.push_back(static_cast<float>((it->time_ms - origin_ms) / 1000.0));
    out.beat_rri_ms.push_back(static_cast<float>(it->rri_ms));
    out.beat_sbp.push_back(static_cast<float>(it->sbp));
    out.beat_mbp.push_back(static_cast<float>(it->mbp));
    out.beat_dbp.push_back(static_cast<float>(it->dbp));
  }
}

// A pressure column keyed by grid position: a grid point where the pressure
// wrote no line (its value was exactly 0) contributes 0, so a run of zero
// pressures never shifts the rest of the series against RRI.
std::vector<float> AlignToGrid(const ResampledColumn& rri, const ResampledColumn& column) {
  std::vector<float> aligned(rri.grid_index.size(), 0.0f);
  size_t k = 0;
  for (size_t i = 0; i < rri.grid_index.size(); ++i) {
    while (k < column.grid_index.size() && column.grid_index[k] < rri.grid_index[i]) ++k;
    if (k < column.grid_index.size() && column.grid_index[k] == rri.grid_index[i]) aligned[i] = column.value[k];
  }
  return aligned;
}

void FillResampledSeries(const std::vector<BrhLine>& lines, double step, LoadedRecording& out) {
  const double record_length_s = static_cast<double>(RecordLengthUs(lines)) / 1e6;
  // Far past what the store holds: refuse before resampling an absurd length.
  if (record_length_s > 2.0 * kStoreCapacity * step)
    throw VxError("The record is too long to be analysed: at most " +
                  std::to_string(static_cast<int>((kStoreCapacity - 1) * step)) + " seconds can be held.");

  ResamplerLimits limits;
  limits.max_lines = kStoreCapacity;
  const ResampledColumn rri = ResampleQuantity(lines, BrhQuantity::kRri, step, limits);
  if (rri.value.empty()) throw VxError("The file is too short: its R-R intervals give no resampled values.");
  // The RRI grid sets the time axis and the length; each pressure is aligned to it, so all four
  // sample series have the same length.
  out.grid_time_s = rri.time_s;
  out.rri_ms = rri.value;
  out.sbp = AlignToGrid(rri, ResampleQuantity(lines, BrhQuantity::kSbp, step, limits));
  out.mbp = AlignToGrid(rri, ResampleQuantity(lines, BrhQuantity::kMbp, step, limits));
  out.dbp = AlignToGrid(rri, ResampleQuantity(lines, BrhQuantity::kDbp, step, limits));
}

void ClearForLoad(BeatSeriesStore& s) {
  // Only the first kClearedOnLoad entries of each series are zeroed, which requires every series
  // to hold at least that many.
  for (auto* series : {&s.BeatTime, &s.BeatRRI, &s.BeatSBP, &s.BeatMBP, &s.BeatDBP, &s.BeatPP, &s.SampRRI, &s.SampSBP,
                       &s.SampMBP, &s.SampDBP, &s.SampPP})
    std::fill_n(series->begin(), kClearedOnLoad, 0.0f);
}

}  // namespace

LoadRequest RequestForDataFile(const std::filesystem::path& data_file, double sample_step_s,
                               const std::filesystem::path& results_dir) {
  LoadRequest request;
  request.brh_path = data_file;
  request.sample_step_s = sample_step_s;
  // The marker file is looked up through JeCD with the results folder; the record file stays next
  // to the data file.
  request.ema_path = JeCD(EmaPathFor(data_file), results_dir).path;
  request.rec_path = RecPathFor(data_file);
  return request;
}

LoadedRecording ReadRecording(const LoadRequest& request) {
  ParsedFile parsed = ParseFile(request.brh_path);
  LoadedRecording out;
  out.file_line_count = parsed.line_count;
  out.file_modified_unix_s = ModifiedTime(request.brh_path);
  // Zero intervals are removed before both the beat list and the resampling, so the two are built
  // from the same lines.
  const std::vector<BrhLine> lines = WithoutZeroIntervals(std::move(parsed.lines), out.zero_interval_lines);
  FillBeatList(lines, out);
  FillResampledSeries(lines, request.sample_step_s, out);
  if (request.ema_path) {
    EventMarkerFile ema = ReadEmaFile(*request.ema_path);
    out.markers = std::move(ema.markers);
    out.markers_truncated = ema.truncated;
  }
  if (request.rec_path) out.patient_record = ReadRecFile(*request.rec_path);
  return out;
}

void CommitToStore(const LoadedRecording& r, BeatSeriesStore& s, const LoadProgress& progress) {
  ClearForLoad(s);
  const size_t beats = r.beat_time_s.size();
  std::copy_n(r.beat_time_s.begin(), beats, s.BeatTime.begin());
  std::copy_n(r.beat_rri_ms.begin(), beats, s.BeatRRI.begin());
  std::copy_n(r.beat_sbp.begin(), beats, s.BeatSBP.begin());
  std::copy_n(r.beat_mbp.begin(), beats, s.BeatMBP.begin());
  std::copy_n(r.beat_dbp.begin(), beats, s.BeatDBP.begin());
  // Pulse pressure is SBP minus DBP, for example 120 − 80 = 40.
  for (size_t i = 0; i < beats; ++i) s.BeatPP[i] = s.BeatSBP[i] - s.BeatDBP[i];
  // With no positive interval in the file, the beat list is empty and LastBeat becomes −1.
  s.LastBeat = static_cast<int32_t>(beats) - 1;

  const size_t samples = r.rri_ms.size();
  std::copy_n(r.rri_ms.begin(), samples, s.SampRRI.begin());
  std::copy_n(r.sbp.begin(), samples, s.SampSBP.begin());
  std::copy_n(r.mbp.begin(), samples, s.SampMBP.begin());
  std::copy_n(r.dbp.begin(), samples, s.SampDBP.begin());
  for (size_t i = 0; i < samples; ++i) s.SampPP[i] = s.SampSBP[i] - s.SampDBP[i];
  s.SampleCount = static_cast<int32_t>(samples);
  // Progress is reported once, as complete, after all samples are copied.
  if (progress) progress(static_cast<int64_t>(samples), static_cast<int64_t>(samples));

  s.Markers = r.markers;
  // A missing record file leaves the store with empty record lines.
  s.PatientRecord = r.patient_record.value_or(PatientRecordLines{});
  s.DataFileLineCount = r.file_line_count;
  s.DataFileModified = r.file_modified_unix_s;
  ResetWindowToRecord(s);
}

LoadedRecording LoadBrhFile(const LoadRequest& request, BeatSeriesStore& store, const LoadProgress& progress) {
  LoadedRecording recording = ReadRecording(request);
  // SampleStep is set before the commit, so the store already holds it when ResetWindowToRecord
  // runs.
  store.SampleStep = request.sample_step_s;
  CommitToStore(recording, store, progress);
  store.DataFileName = PathToUtf8(request.brh_path);
  store.DataFileTitle = PathToUtf8(request.brh_path.filename());
  store.DataDir = PathToUtf8(request.brh_path.parent_path());
  return recording;
}

}  // namespace vx::varlab
