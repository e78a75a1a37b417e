#pragma once
// The one beat series store of the analysis program: the beat list, the same
// quantities resampled onto an even time grid, the analysis window and the
// index ranges derived from it, the event markers and the patient record.
//
// The arrays are allocated once with room for kStoreCapacity entries; only the
// loader fills them, analyses only read them. Sample i sits at time
// (i + 1) * SampleStep on every chart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vx::varlab {

inline constexpr int32_t kStoreCapacity = 175001;  // indices 0 .. 175 000
inline constexpr int kMaxMarkers = 255;
inline constexpr int kPatientRecordLines = 12;
inline constexpr int kBandCount = 5;  // ULF, VLF, LF, HF, VHF
// Entries cleared before every load (not the whole capacity).
inline constexpr int32_t kClearedOnLoad = 10001;

struct EventMarker {
  double time_s = 0;
  std::string text;  // Windows-1252
};

struct BeatSeriesStore {
  BeatSeriesStore();

  // Beat list: times in s from the first kept beat, RRI in ms, pressures in mmHg.
  std::vector<float> BeatTime, BeatRRI, BeatSBP, BeatMBP, BeatDBP, BeatPP;
  int32_t LastBeat = -1;  // index of the last filled entry

  // Resampled series on the grid of SampleStep seconds.
  std::vector<float> SampRRI, SampSBP, SampMBP, SampDBP, SampPP;
  int32_t SampleCount = 0;
  double SampleStep = 0.1;    // s
  double RecordDuration = 0;  // SampleCount * SampleStep, s

  // Analysis window and shown range, s.
  double Tmin = 0, Tmax = 0, ViewTmin = 0, ViewTmax = 0;
  int32_t ViewFirstSample = 0, ViewLastSample = -1;
  int32_t WinFirstSample = 0, WinLastSample = -1, WinSampleCount = 0;
  double WinEnd = 0;
  int32_t WinFirstBeat = 0, WinLastBeat = -1, WinBeatCount = 0;
  int32_t Tseg = 60;  // time segment length, whole s (1 .. 10 000)
  bool Zoomed = false;
  bool Paging = false;

  // Event markers, at most kMaxMarkers.
  std::vector<EventMarker> Markers;
  bool EmaExists = false;
  bool MarkersVisible = true;

  std::array<std::string, kPatientRecordLines> PatientRecord;

  // File identity (UTF-8 paths).
  std::string DataFileName, DataFileTitle, DataDir, ResultsDir, ProgramDir;
  int64_t DataFileLineCount = 0;
  int64_t DataFileModified = 0;  // last write time of the loaded file, s since 1970 UTC

  // Frequency bands in the order ULF, VLF, LF, HF, VHF (Hz).
  std::array<double, kBandCount> BandMin{}, BandMax{};
  std::array<bool, kBandCount> BandEnabled{};

  int32_t BeatCount() const { return LastBeat + 1; }
  int MarkerCount() const { return static_cast<int>(Markers.size()); }
  bool HasData() const { return SampleCount > 0; }
};

// Beat-list range of the analysis window: writes WinFirstBeat, WinLastBeat and
// WinBeatCount from Tmin, Tmax, RecordDuration, WinLastSample, SampleStep,
// BeatTime and LastBeat. When no beat reaches Tmin (or the upper limit), the
// first (or last) index keeps its previous value.
void FindWindowBeats(BeatSeriesStore& store);

// Sample range of the analysis window, recomputed after every redraw of the
// main charts: writes WinFirstSample, WinLastSample, WinSampleCount, WinEnd.
void ComputeRedrawWindow(BeatSeriesStore& store);

// The state right after a successful load: window = whole record, zoom and
// paging off.
void ResetWindowToRecord(BeatSeriesStore& store);

}  // namespace vx::varlab
