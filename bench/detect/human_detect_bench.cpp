// The detectors for human recordings at 360 Hz: the QRS detector and the
// slope detector over an hour in memory (items are samples), and the whole
// pipeline from a converted store of a synthetic day (R peaks, RR work file,
// pressures, artefact correction) with each detector.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "beatforge/detect/detection_run.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/qrs_detector.h"
#include "beatforge/detect/r_peak_detector.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;
using synthetic::SyntheticRecording;

constexpr int kFsHz = 360;

// Made on the first call and kept for the whole process, so both in-memory benchmarks share one
// synthetic hour at 360 Hz.
const SyntheticRecording& Hour() {
  static const SyntheticRecording hour = MakeSyntheticRecording(PlanAt(kFsHz, 0.8, 3600));
  return hour;
}

void BM_QrsDetectorInMemory(benchmark::State& state) {
  const auto& ecg = Hour().ecg;
  size_t beats = 0;
  for (auto _ : state) {
    // A new detector each pass, so no state carries over. Finish follows the last ProcessBlock and
    // writes into the same vector before the count is taken.
    QrsDetector detector(kFsHz);
    std::vector<double> units;
    detector.ProcessBlock(ecg, units);
    detector.Finish(units);
    beats = units.size();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ecg.size()));
  state.counters["beats_found"] = static_cast<double>(beats);
  // Compares the peaks found in the last pass with the peaks the generator placed.
  state.counters["beats_made"] = static_cast<double>(Hour().r_peaks.size());
}
BENCHMARK(BM_QrsDetectorInMemory)->Unit(benchmark::kMillisecond);

void BM_SlopeDetectorInMemory(benchmark::State& state) {
  const auto& ecg = Hour().ecg;
  // The human preset's R-wave settings, read once before timing starts.
  const auto settings = PresetDetectorSettings(DetectorPreset::kHuman).r_wave;
  for (auto _ : state) benchmark::DoNotOptimize(DetectRPeakTimes(ecg, settings, {}));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ecg.size()));
}
BENCHMARK(BM_SlopeDetectorInMemory)->Unit(benchmark::kMillisecond);

class DayStore {
 public:
  // Unlike the 1000 Hz bench, no RR list is kept: the pipeline benchmark runs the R-peak step
  // itself in every pass.
  DayStore() {
    files_.program_dir = std::filesystem::temp_directory_path() / "bf_human_detect_bench";
    std::filesystem::create_directories(files_.program_dir);
    const auto rec = MakeSyntheticRecording(PlanAt(kFsHz, 0.8, 24 * 3600.0));
    samples_ = static_cast<int64_t>(rec.ecg.size());
    RawSampleStoreWriter writer(files_, StoreLayout{});
    writer.AppendEcg(rec.ecg);
    writer.AppendBp(rec.bp);
    writer.Commit(kFsHz);
  }
  // Removes the fixed temporary folder with the store when the shared day is destroyed at exit.
  ~DayStore() { std::filesystem::remove_all(files_.program_dir); }
  const WorkFiles& Files() const { return files_; }
  int64_t Samples() const { return samples_; }

 private:
  WorkFiles files_;
  int64_t samples_ = 0;
};

const DayStore& Day() {
  static const auto day = std::make_unique<DayStore>();
  return *day;
}

// R peaks to BRH content, as "Det." after the import.
void BM_PipelineFromStore(benchmark::State& state) {
  const DayStore& day = Day();
  DetectorSettings settings = PresetDetectorSettings(DetectorPreset::kHuman);
  // Argument 0 runs the slope detector and 1 the QRS detector; the label set below names which one
  // ran.
  settings.r_wave.method = state.range(0) ? RPeakMethod::kQrs : RPeakMethod::kSlope;
  size_t beats = 0;
  for (auto _ : state) {
    const RPeakRun run = Data2RR(day.Files(), day.Files().RrWork(), kFsHz, settings.r_wave, {});
    // The pressures use the RR list of the same pass, so both steps are timed together.
    beats = DATA2BPD(day.Files(), run.list, kFsHz, settings.pressure).brh.size();
  }
  state.SetItemsProcessed(state.iterations() * day.Samples());
  state.counters["beats"] = static_cast<double>(beats);
  state.SetLabel(state.range(0) ? "qrs" : "slope");
}
// Two fixed passes per detector, each over a whole converted day.
BENCHMARK(BM_PipelineFromStore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace vx::beatforge
