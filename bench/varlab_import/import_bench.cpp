// Converting long beat lists of other systems into BRH files: a text table and
// a quoted CSV export of 10^6 and 10^7 lines. The converter streams line by
// line, so the peak resident memory (max_rss_mb) must stay flat as the file grows.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "varlab/io/beat_list_conversion.h"

namespace {

std::filesystem::path Folder() { return std::filesystem::temp_directory_path() / "vx_bench_import"; }

// `lines` beats with intervals of 700..999 ms.
std::filesystem::path BeatList(int64_t lines, bool quoted) {
  std::filesystem::create_directories(Folder());
  const auto path = Folder() / ((quoted ? "csv_" : "text_") + std::to_string(lines) + ".txt");
  if (std::filesystem::exists(path)) return path;
  std::ofstream out(path, std::ios::binary);
  std::string buffer;
  for (int64_t i = 0; i < lines; ++i) {
    const std::string rri = std::to_string(700 + i % 300);
    if (quoted)
      buffer += "\"" + rri + "\",\"121,5\",\"94,25\",\"80,5\"\r\n";
    else
      buffer += rri + " 121.5 94.25 80.5\r\n";
    if (buffer.size() > (1 << 20)) out << buffer, buffer.clear();
  }
  out << buffer;
  return path;
}

// User and system CPU seconds of this thread apart: the system part is mostly
// the kernel copying the output into the page cache, and varies with the
// machine's memory far more than the user part.
std::pair<double, double> ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

double MaxRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ConvertBeatList(benchmark::State& state) {
  const int64_t lines = state.range(0);
  const bool quoted = state.range(1) != 0;
  const auto source = BeatList(lines, quoted);
  vx::varlab::ConversionLayout layout;
  layout.rri_column = 1, layout.sbp_column = 2, layout.mbp_column = 3, layout.dbp_column = 4;
  layout.separator = quoted ? ';' : ' ';
  layout.unquote = quoted;
  layout.integer_output = !quoted;
  int64_t beats = 0;
  const auto [user_before, system_before] = ThreadCpuSeconds();
  // A target of its own: replacing another case's output of hundreds of MB
  // would add the kernel's freeing of that file to this case.
  const auto target = Folder() / ("out_" + std::to_string(lines) + "_" + std::to_string(state.range(1)) + ".BRH");
  for (auto _ : state) beats = vx::varlab::ConvertBeatList(source, layout, target).beats;
  const auto [user_after, system_after] = ThreadCpuSeconds();
  state.counters["user_s"] = user_after - user_before;
  state.counters["system_s"] = system_after - system_before;
  state.counters["beats"] = static_cast<double>(beats);
  state.counters["max_rss_mb"] = MaxRssMb();
  state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ConvertBeatList)
    ->Args({1'000'000, 0})
    ->Args({10'000'000, 0})
    ->Args({10'000'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::filesystem::remove_all(Folder());
  return 0;
}
