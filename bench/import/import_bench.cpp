// Converting one hour of an 8-channel 1000 Hz recording (AcqKnowledge and
// EDF+) into the raw sample store, against reading the same file once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <numeric>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/import_session.h"
#include "tools/recgen/format_writers.h"

namespace {

using namespace vx;

struct BenchFiles {
  std::filesystem::path folder;
  recgen::WrittenRecording acq;
  recgen::WrittenRecording edf;
};

const BenchFiles& Files() {
  static const BenchFiles files = [] {
    BenchFiles made;
    made.folder = std::filesystem::temp_directory_path() / "vx_import_bench";
    std::filesystem::create_directories(made.folder / "work");
    recgen::SyntheticParameters params;
    params.fs_hz = 1000;
    params.seconds = 3600;
    params.channel_count = 8;
    const auto rec = recgen::MakeSyntheticRecording(params);
    made.acq = recgen::WriteAcq(rec, made.folder / "hour.acq", {.float_fillers = false});
    made.edf = recgen::WriteEdf(rec, made.folder / "hour.edf");
    return made;
  }();
  return files;
}

void Convert(benchmark::State& state, const recgen::WrittenRecording& written) {
  const beatforge::WorkFiles work{Files().folder / "work"};
  for (auto _ : state) {
    auto opened = beatforge::OpenRecording(written.format, written.path, written.options, work.program_dir);
    const auto result = opened.recording->Convert(written.options, work);
    benchmark::DoNotOptimize(result.frames);
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(written.path)) / 1e6;
}

void BM_ConvertAcqHour(benchmark::State& state) { Convert(state, Files().acq); }
void BM_ConvertEdfHour(benchmark::State& state) { Convert(state, Files().edf); }

void ReadOnce(benchmark::State& state, const std::filesystem::path& path) {
  for (auto _ : state) {
    const auto bytes = beatforge::LoadFileBytes(path);
    benchmark::DoNotOptimize(std::accumulate(bytes.begin(), bytes.end(), uint64_t{0}));
  }
}

void BM_ReadAcqFileOnce(benchmark::State& state) { ReadOnce(state, Files().acq.path); }
void BM_ReadEdfFileOnce(benchmark::State& state) { ReadOnce(state, Files().edf.path); }

BENCHMARK(BM_ReadAcqFileOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertAcqHour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadEdfFileOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertEdfHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
