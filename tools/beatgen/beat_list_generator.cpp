/*
 * Builds a synthetic beat series from a parameter set, and a set of timed markers, and writes
 * either one as a text file. GenerateBeatList moves a running time forward by each sampled R-R
 * interval and derives the pressures of that beat from it. GenerateMarkers places four labels at
 * fixed fractions of the duration. The beat writers format the same SyntheticBeat vector in three
 * layouts, each through its own TextFileWriter that is closed at the end.
 */
#include "tools/beatgen/beat_list_generator.h"

#include <cmath>
#include <numbers>
#include <random>

#include "common/number_format.h"
#include "common/text_file.h"

namespace vx::tools {

// The generator is seeded from p.seed, so a given standard library gives the same list for the
// same parameters. Each beat draws noise in a fixed order: R-R interval, then SBP, then DBP.
// Reordering the draws changes every later value.
std::vector<SyntheticBeat> GenerateBeatList(const BeatListParameters& p) {
  std::mt19937 random(p.seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  constexpr double kTwoPi = 2 * std::numbers::pi;
  std::vector<SyntheticBeat> beats;
  double time_ms = 1000;  // the recording starts a second before the first beat
  double previous_rri = p.mean_rri_ms;
  // The loop stops once the running time reaches the duration, so the last beat may fall up to one
  // interval past it. A duration of 1 s or less gives an empty list, and the defaults give roughly
  // 1060 beats.
  while (time_ms < p.duration_s * 1000) {
    // The oscillations are taken at the previous peak's time, before this interval is added.
    const double t = time_ms / 1000;
    const double drift = 20 * std::sin(kTwoPi * t / 600);
    const double rri = p.mean_rri_ms + drift + p.respiration_amplitude_ms * std::sin(kTwoPi * p.respiration_hz * t) +
                       p.mayer_amplitude_ms * std::sin(kTwoPi * p.mayer_hz * t) + p.noise_ms * noise(random);
    time_ms += rri;
    // The pressure Mayer term lags the R-R Mayer component by 0.8 rad.
    const double mayer = std::sin(kTwoPi * p.mayer_hz * t - 0.8);
    // SBP answers previous_rri, which is set at the end of the last pass, and DBP answers this
    // beat's interval. A previous interval 100 ms above the mean raises SBP by 4 mmHg, and a
    // current one 100 ms above lowers DBP by 3 mmHg.
    const double sbp = p.mean_sbp_mmhg + 5 * mayer + 0.04 * (previous_rri - p.mean_rri_ms) + 1.2 * noise(random);
    const double dbp = p.mean_dbp_mmhg + 3 * mayer - 0.03 * (rri - p.mean_rri_ms) + 0.8 * noise(random);
    previous_rri = rri;
    // The beat time is the end of this interval, so the first beat lands one interval after 1000
    // ms. MBP is DBP plus a third of the pulse pressure, so 120/75 gives 90.
    beats.push_back({std::llround(time_ms), static_cast<int>(std::lround(rri)), sbp, dbp + (sbp - dbp) / 3, dbp});
  }
  return beats;
}

std::vector<SyntheticMarker> GenerateMarkers(const BeatListParameters& p) {
  // Fractions become whole milliseconds of the record: 0.05 of the default 900 s is 45000 ms.
  const auto at = [&](double fraction) { return std::llround(p.duration_s * 1000 * fraction); };
  return {{at(0.05), "Rest, supine"},
          {at(0.40), "Paced breathing 0.25 Hz"},
          {at(0.60), "Head-up tilt"},
          {at(0.85), "Recovery"}};
}

void WriteBeatFile(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats) {
  TextFileWriter writer(path);
  for (const auto& b : beats)
    writer.WriteLine(std::to_string(b.time_ms) + " " + std::to_string(b.rri_ms) + " " + FormatFixed(b.sbp, 2) + " " +
                     FormatFixed(b.mbp, 2) + " " + FormatFixed(b.dbp, 2));
  writer.Close();
}

namespace {

// Shared body of the two table writers: a heading line, then per beat the interval and three
// pressures with two decimals, joined by the separator. Unlike WriteBeatFile, it leaves out the
// beat time.
void WriteTable(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats, const std::string& heading,
                const std::string& separator) {
  TextFileWriter writer(path);
  writer.WriteLine(heading);
  for (const auto& b : beats)
    writer.WriteLine(std::to_string(b.rri_ms) + separator + FormatFixed(b.sbp, 2) + separator + FormatFixed(b.mbp, 2) +
                     separator + FormatFixed(b.dbp, 2));
  writer.Close();
}

}  // namespace

void WriteTextTable(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats) {
  WriteTable(path, beats, "RRI(ms) SBP(mmHg) MBP(mmHg) DBP(mmHg)", " ");
}

void WriteExcelCsv(const std::filesystem::path& path, const std::vector<SyntheticBeat>& beats) {
  WriteTable(path, beats, "RRI,SBP,MBP,DBP", ",");
}

void WriteMarkerFile(const std::filesystem::path& path, const std::vector<SyntheticMarker>& markers) {
  TextFileWriter writer(path);
  for (const auto& m : markers) writer.WriteLine(std::to_string(m.time_ms) + "\t" + m.text);
  writer.Close();
}

}  // namespace vx::tools
