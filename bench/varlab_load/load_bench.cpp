// Loading a beat list of the largest size the store holds: about 20 000 beats
// giving 175 000 samples (17 500 s at 0.1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "tools/beatgen/beat_list_generator.h"
#include "varlab/io/brh_loader.h"

namespace {

std::filesystem::path MaximumBeatFile() {
  const auto path = std::filesystem::temp_directory_path() / "vx_bench_max.BRH";
  vx::tools::BeatListParameters parameters;
  parameters.duration_s = 17450;
  parameters.mean_rri_ms = 870;
  vx::tools::WriteBeatFile(path, vx::tools::GenerateBeatList(parameters));
  return path;
}

void BM_LoadMaximumBeatFile(benchmark::State& state) {
  const auto path = MaximumBeatFile();
  auto store = std::make_unique<vx::varlab::BeatSeriesStore>();
  vx::varlab::LoadRequest request;
  request.brh_path = path;
  for (auto _ : state) {
    vx::varlab::LoadBrhFile(request, *store);
    benchmark::DoNotOptimize(store->SampRRI.data());
  }
  state.counters["beats"] = store->BeatCount();
  state.counters["samples"] = store->SampleCount;
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadMaximumBeatFile)->Unit(benchmark::kMillisecond);

}  // namespace
