// Loading a beat list of the largest size the store holds: about 20 000 beats
// giving 175 000 samples (17 500 s at 0.1 s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <ostream>
#include <streambuf>

#include "tools/beatgen/beat_list_generator.h"
#include "varlab/cli/cli_commands.h"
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

// Takes the bytes and drops them, so that only the formatting is measured.
class DiscardBuffer : public std::streambuf {
 protected:
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
  int overflow(int ch) override { return ch; }
};

// `varlab-cli resample` of the largest record: 175 000 lines of six numbers.
void BM_PrintResampledSeries(benchmark::State& state) {
  const auto path = MaximumBeatFile();
  auto store = std::make_unique<vx::varlab::BeatSeriesStore>();
  vx::varlab::LoadRequest request;
  request.brh_path = path;
  const auto recording = vx::varlab::LoadBrhFile(request, *store);
  DiscardBuffer discard;
  std::ostream out(&discard);
  for (auto _ : state) vx::varlab::cli::WriteResampledLines(*store, recording.grid_time_s, out);
  state.counters["lines"] = store->SampleCount;
  std::filesystem::remove(path);
}
BENCHMARK(BM_PrintResampledSeries)->Unit(benchmark::kMillisecond);

}  // namespace
