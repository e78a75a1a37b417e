// Runs the detection pipeline on real recordings with each preset and each
// R-peak detector and compares the result with reference annotations:
//   detect_accuracy <data folder> [ecg gain] [invert]   (or VX_DETECT_DATA=<folder>)
// With the "Human" preset every record has floors for Se, +P and the mean
// absolute SBP and DBP errors, a little below what the detectors reach; the
// run fails (exit 1) when a change makes a record worse.
// The folder holds text/<record>.txt (TAB-separated ECG in mV and arterial
// pressure in mmHg, one line per sample) and ref/<record>_beats.txt (sample
// index, TAB, time in ms). The recording goes into a raw sample store as the
// text importer writes it (ECG x gain, default 1000 counts per mV so that
// about +-2 mV fill the detector's +-2047, negated with "invert", as the
// importer's invert option does; pressure x 1.024), then through
// R-peak detection, pressure detection and artefact correction.
//
// Reported per record: the beat-by-beat match of the detected R peaks with
// the reference beats (150 ms window) over the scanned part of the record
// (the whole 2048-sample blocks), and SBP and DBP against the maximum and
// minimum of the pressure curve between each beat's R peak and the next.
// Exit code 77 (skipped) when the folder is absent.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/detect/beat_match.h"
#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detection_run.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/r_peak_detector.h"
#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tests/detect_data/text_recording.h"

namespace vx::beatforge {
namespace {

constexpr int kSkipped = 77;

struct Record {
  const char* name;
  int fs_hz;
};

constexpr Record kRecords[] = {
    {"100", 360}, {"cinc2014_setp2_1003", 360}, {"cinc2014_setp_101", 250}, {"3975656_0015", 125}};

struct Spread {
  double sum = 0, sum_sq = 0;
  int n = 0;
  void Add(double x) {
    sum += x;
    sum_sq += x * x;
    ++n;
  }
  double Mean() const { return n ? sum / n : 0; }
  double Sd() const { return n > 1 ? std::sqrt(std::max(0.0, (sum_sq - sum * sum / n) / (n - 1))) : 0; }
};

struct Figures {
  bool present = false;
  BeatMatch match;
  bool has_pressure = false;
  double sbp_error = 0, dbp_error = 0;  // mean absolute, mmHg
};

struct Config {
  DetectorPreset preset;
  RPeakMethod method;
};

Figures Evaluate(const std::filesystem::path& data, const Record& record, double ecg_gain, const Config& config,
                 const std::filesystem::path& work) {
  Figures figures;
  const auto text = data / "text" / (std::string(record.name) + ".txt");
  const auto ref = data / "ref" / (std::string(record.name) + "_beats.txt");
  if (!std::filesystem::exists(text) || !std::filesystem::exists(ref)) {
    std::printf("%-22s missing\n", record.name);
    return figures;
  }
  figures.present = true;
  DetectorSettings settings = PresetDetectorSettings(config.preset);
  settings.r_wave.method = config.method;
  const TextRecording rec = ReadTextRecording(text, ecg_gain);
  WorkFiles files{work};
  {
    RawSampleStoreWriter writer(files, StoreLayout{});
    writer.AppendEcg(rec.ecg);
    writer.AppendBp(rec.bp);
    writer.Commit(record.fs_hz);
  }
  const RPeakRun run = Data2RR(files, files.RrWork(), record.fs_hz, settings.r_wave, {});
  const auto detected_ms = BeatTimesFromLines(ReadTextLines(files.RrWork()).value(), 0);

  const double ms_per_sample = 1000.0 / record.fs_hz;
  const double scanned_ms =
      static_cast<double>(rec.ecg.size() / kDetectorBlockSamples * kDetectorBlockSamples) * ms_per_sample;
  const auto references = BeatTimesFromLines(ReadTextLines(ref).value(), 1);
  const BeatMatch m = MatchBeats(references, detected_ms, kMatchWindowMs, 0, scanned_ms);
  figures.match = m;
  std::printf("%-22s %-12s %-5s %4d Hz  refs %5d  det %5zu  FN %4d  FP %4d  Se %7.2f %%  +P %7.2f %%\n", record.name,
              std::string(PresetCaption(config.preset)).c_str(), std::string(RPeakMethodName(config.method)).c_str(),
              record.fs_hz, m.true_positives + m.false_negatives, detected_ms.size(), m.false_negatives,
              m.false_positives, m.SensitivityPercent(), m.PositivePredictivityPercent());
  if (!rec.has_pressure || run.list.RRCount() < 2) return figures;

  figures.has_pressure = true;
  const auto stage = DATA2BPD(files, run.list, record.fs_hz, settings.pressure);
  const auto beats = ParseBeatLines(stage.brh);
  Spread sbp, dbp, sbp_abs, dbp_abs;
  for (size_t k = 0; k < beats.size(); ++k) {
    const double end_ms = k + 1 < beats.size() ? beats[k + 1].time_ms : run.list.RPeakTime.back() * 1000.0;
    const auto from = static_cast<size_t>(std::max(0.0, std::round(beats[k].time_ms / ms_per_sample) - 1));
    const auto to = std::min(rec.bp_mmhg.size(), static_cast<size_t>(std::round(end_ms / ms_per_sample) - 1));
    if (from >= to) continue;
    double top = rec.bp_mmhg[from], bottom = rec.bp_mmhg[from];
    for (size_t i = from; i < to; ++i) {
      top = std::max(top, rec.bp_mmhg[i]);
      bottom = std::min(bottom, rec.bp_mmhg[i]);
    }
    sbp.Add(beats[k].sbp - top);
    dbp.Add(beats[k].dbp - bottom);
    sbp_abs.Add(std::fabs(beats[k].sbp - top));
    dbp_abs.Add(std::fabs(beats[k].dbp - bottom));
  }
  figures.sbp_error = sbp_abs.Mean();
  figures.dbp_error = dbp_abs.Mean();
  std::printf(
      "%-22s beats %5zu  SBP - max %7.2f +- %6.2f (|e| %6.2f)  DBP - min %7.2f +- %6.2f (|e| %6.2f) mmHg"
      "  artefacts: %d corrected, %d left, %d dropped\n",
      "", beats.size(), sbp.Mean(), sbp.Sd(), figures.sbp_error, dbp.Mean(), dbp.Sd(), figures.dbp_error,
      stage.corrected, stage.uncorrected, stage.dropped);
  return figures;
}

// Floors with the "Human" preset: Se and +P in %, the mean absolute SBP and
// DBP errors in mmHg as ceilings (a negative ceiling: no pressure).
struct Floor {
  const char* record;
  RPeakMethod method;
  double se, ppv, sbp_error, dbp_error;
};

// Measured (Human preset): 100 slope Se 99.78 +P 99.96, qrs 100 / 100;
// setp2_1003 slope 98.85 / 99.89, |SBP| 0.25, |DBP| 0.25, qrs 99.90 / 100,
// 0.25 / 0.25; setp_101 slope 99.24 / 100, 0.24 / 0.26, qrs 100 / 99.87,
// 0.24 / 0.25; 3975656_0015 (inverted lead) slope finds T waves only, qrs
// 99.67 / 100, 0.94 / 0.57.
constexpr Floor kFloors[] = {
    {"100", RPeakMethod::kSlope, 99.6, 99.8, -1, -1},
    {"100", RPeakMethod::kQrs, 99.8, 99.8, -1, -1},
    {"cinc2014_setp2_1003", RPeakMethod::kSlope, 98.5, 99.6, 0.4, 0.4},
    {"cinc2014_setp2_1003", RPeakMethod::kQrs, 99.6, 99.8, 0.4, 0.4},
    {"cinc2014_setp_101", RPeakMethod::kSlope, 99.0, 99.8, 0.4, 0.4},
    {"cinc2014_setp_101", RPeakMethod::kQrs, 99.7, 99.6, 0.4, 0.4},
    {"3975656_0015", RPeakMethod::kQrs, 99.3, 99.6, 1.2, 0.8},
};

// Whether the figures of `record` meet its floor; prints each shortfall.
bool MeetsFloor(const Record& record, const Config& config, const Figures& figures) {
  if (!figures.present || config.preset != DetectorPreset::kHuman) return true;
  bool ok = true;
  for (const auto& floor : kFloors) {
    if (std::string(floor.record) != record.name || floor.method != config.method) continue;
    const auto check = [&](const char* what, double value, double limit, bool at_least) {
      if (at_least ? value >= limit : value <= limit) return;
      std::printf("FAIL %s %s: %s %.2f, %s %.2f\n", record.name, std::string(RPeakMethodName(config.method)).c_str(),
                  what, value, at_least ? "floor" : "ceiling", limit);
      ok = false;
    };
    check("Se", figures.match.SensitivityPercent(), floor.se, true);
    check("+P", figures.match.PositivePredictivityPercent(), floor.ppv, true);
    if (floor.sbp_error >= 0) {
      check("SBP |error|", figures.has_pressure ? figures.sbp_error : 1e9, floor.sbp_error, false);
      check("DBP |error|", figures.has_pressure ? figures.dbp_error : 1e9, floor.dbp_error, false);
    }
  }
  return ok;
}

}  // namespace
}  // namespace vx::beatforge

int main(int argc, char** argv) {
  using namespace vx::beatforge;
  std::string folder = argc > 1 ? argv[1] : "";
  if (folder.empty())
    if (const char* env = std::getenv("VX_DETECT_DATA")) folder = env;
  const std::filesystem::path data = vx::PathFromUtf8(folder);
  if (folder.empty() || !std::filesystem::is_directory(data / "text")) {
    std::printf("No recordings at '%s': skipped.\n", folder.c_str());
    return kSkipped;
  }
  double gain = argc > 2 ? vx::ParseReal(argv[2]).value_or(1000) : 1000;
  const bool invert = argc > 3 && std::string(argv[3]) == "invert";
  if (invert) gain = -gain;
  const auto work = std::filesystem::temp_directory_path() / ("bf_detect_accuracy_" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  std::printf("ECG gain %.0f counts/mV%s, match window %.0f ms\n", std::fabs(gain), invert ? ", inverted" : "",
              kMatchWindowMs);
  bool ok = true;
  try {
    for (const auto& record : kRecords)
      for (const auto preset : {DetectorPreset::kSmallAnimal, DetectorPreset::kHuman})
        for (const auto method : {RPeakMethod::kSlope, RPeakMethod::kQrs}) {
          const Config config{preset, method};
          const Figures figures = Evaluate(data, record, gain, config, work);
          // The floors hold for the recordings as they are.
          if (!invert && argc <= 2) ok = MeetsFloor(record, config, figures) && ok;
        }
  } catch (const vx::VxError& error) {
    std::printf("error: %s\n", error.what());
    std::filesystem::remove_all(work);
    return 1;
  }
  std::filesystem::remove_all(work);
  return ok ? 0 : 1;
}
