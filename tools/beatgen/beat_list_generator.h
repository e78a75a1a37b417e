#pragma once
// Synthetic beat lists with the rhythms of a resting subject, for the example
// files and the tests.
//
// R-R intervals: a mean of `mean_rri_ms`, respiratory sinus arrhythmia at
// `respiration_hz` (HF), a Mayer-wave oscillation at `mayer_hz` (LF), a slow
// drift, and a little white noise from a fixed seed. Systolic pressure follows
// the Mayer wave and answers the R-R interval of the beat before (a longer
// interval, more filling, a higher systole); diastolic pressure falls with a
// longer interval (more run-off). MBP = DBP + (SBP - DBP) / 3, as the
// preparation program writes it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vx::tools {

struct BeatListParameters {
  double duration_s = 900;
  double mean_rri_ms = 850;
  double respiration_hz = 0.25;
  double respiration_amplitude_ms = 40;
  double mayer_hz = 0.1;
  double mayer_amplitude_ms = 30;
  double mean_sbp_mmhg = 122;
  double mean_dbp_mmhg = 74;
  double noise_ms = 8;
  uint32_t seed = 20261213;
};

struct SyntheticBeat {
  int64_t time_ms;  // rounded R-peak time from the start of the recording
  int rri_ms;
  double sbp, mbp, dbp;
};

struct SyntheticMarker {
  int64_t time_ms;
  std::string text;
};

std::vector<SyntheticBeat> GenerateBeatList(const BeatListParameters& parameters);

// Markers spread over the record: rest, a manoeuvre, recovery.
std::vector<SyntheticMarker> GenerateMarkers(const BeatListParameters& parameters);

// "15234 812 121.37 94.05 80.39" per beat, CR LF.
void WriteBeatFile(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats);
// The same beats as a plain text table ("RRI(ms) SBP(mmHg) MBP(mmHg) DBP(mmHg)"
// heading, blank-separated) and as an MS-Excel CSV file ("RRI,SBP,MBP,DBP"
// heading, comma-separated): the layouts the importers expect by default.
void WriteTextTable(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats);
void WriteExcelCsv(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats);
// "12500<TAB>text" per marker, CR LF.
void WriteMarkerFile(const std::filesystem::path& path, const std::vector<SyntheticMarker>& markers);

}  // namespace vx::tools
