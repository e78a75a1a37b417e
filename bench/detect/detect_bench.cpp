// R-peak scan and pressure detection on a synthetic day at 1000 Hz (86.4
// million samples per channel), read from a store in the temporary folder
// (in the page cache after the first pass). Items are samples per channel.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "beatforge/detect/detection_run.h"
#include "common/text_file.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::SyntheticPlan;

constexpr int kFsHz = 1000;

// Builds one synthetic day at 1000 Hz, writes its ECG and BP into a store, and runs the R-peak
// scan once so the pressure benchmark has an RR list. The sample and peak counts the generator
// made are kept for the counters.
class DayRecording {
 public:
  DayRecording() {
    // A fixed folder under the system temporary directory, removed again by the destructor.
    files_.program_dir = std::filesystem::temp_directory_path() / "bf_detect_bench";
    std::filesystem::create_directories(files_.program_dir);
    SyntheticPlan plan;
    plan.fs_hz = kFsHz;
    plan.duration_s = 24 * 3600;
    auto rec = MakeSyntheticRecording(plan);
    samples_ = static_cast<int64_t>(rec.ecg.size());
    beats_ = static_cast<int64_t>(rec.r_peaks.size());
    RawSampleStoreWriter writer(files_, StoreLayout{});
    writer.AppendEcg(rec.ecg);
    writer.AppendBp(rec.bp);
    // Commit comes after both channels have been appended.
    writer.Commit(kFsHz);
    list_ = Data2RR(files_, files_.RrWork(), kFsHz, {}, {}).list;
  }
  ~DayRecording() { std::filesystem::remove_all(files_.program_dir); }

  const WorkFiles& Files() const { return files_; }
  const RRList& List() const { return list_; }
  int64_t Samples() const { return samples_; }
  int64_t Beats() const { return beats_; }

 private:
  WorkFiles files_;
  RRList list_;
  int64_t samples_ = 0;
  int64_t beats_ = 0;
};

const DayRecording& Day() {
  // Built on first use and shared by all three benchmarks, so the day is made and scanned once per
  // run. The static pointer destroys it at exit, which removes the folder.
  static const auto day = std::make_unique<DayRecording>();
  return *day;
}

void BM_RPeakScanFromStore(benchmark::State& state) {
  const DayRecording& day = Day();
  size_t beats = 0;
  // beats keeps the line count of the last pass; beats_found against beats_made compares it with
  // the peaks the generator placed.
  for (auto _ : state) beats = Data2RR(day.Files(), day.Files().RrWork(), kFsHz, {}, {}).lines;
  // Items are samples per channel, counted once per pass.
  state.SetItemsProcessed(state.iterations() * day.Samples());
  state.counters["beats_found"] = static_cast<double>(beats);
  state.counters["beats_made"] = static_cast<double>(day.Beats());
}
// Three fixed passes, each over 86.4 million samples.
BENCHMARK(BM_RPeakScanFromStore)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RPeakScanInMemory(benchmark::State& state) {
  const DayRecording& day = Day();
  // The store is read once outside the loop, so only the detector is timed.
  const auto ecg = ReadStoreFile(day.Files().EcgStore());
  for (auto _ : state) benchmark::DoNotOptimize(DetectRRWorkLines(ecg, kFsHz, {}, {}));
  state.SetItemsProcessed(state.iterations() * day.Samples());
}
BENCHMARK(BM_RPeakScanInMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PressureDetectionFromStore(benchmark::State& state) {
  const DayRecording& day = Day();
  PressureSettings settings;
  // The argument sets the smoothing value; Arg(1) and Arg(10) below give two runs.
  settings.smooth = static_cast<int>(state.range(0));
  size_t beats = 0;
  // Reuses the RR list made once in DayRecording, so only pressure detection is timed.
  for (auto _ : state) beats = DATA2BPD(day.Files(), day.List(), kFsHz, settings).brh.size();
  state.SetItemsProcessed(state.iterations() * day.Samples());
  state.counters["beats"] = static_cast<double>(beats);
}
BENCHMARK(BM_PressureDetectionFromStore)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vx::beatforge
