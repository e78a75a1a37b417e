// Converting one hour of an 8-channel 1000 Hz recording (AcqKnowledge and
// EDF+; a 4-channel multichannel binary file) into the raw sample store, against reading the same file once; the
// peak resident memory of a conversion against the file size; and the speed
// of the text reader on one hour of a 360 Hz two-column text recording.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/import_session.h"
#include "tools/recgen_readback/readable_recording.h"

namespace {

using namespace vx;

// The four files written once; each entry carries the path, format and options that opening and
// conversion need.
struct BenchFiles {
  std::filesystem::path folder;
  recgen::ReadableRecording acq;
  recgen::ReadableRecording edf;
  recgen::ReadableRecording text;
  recgen::ReadableRecording multichannel;
};

// Built on first call through a function-local static, so synthesis and writing stay outside every
// timed loop. The ACQ and EDF files share one 8-channel hour of 3 600 000 frames.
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
    made.acq = recgen::AsReadable(recgen::WriteAcq(rec, made.folder / "hour.acq", {.float_fillers = false}));
    made.edf = recgen::AsReadable(recgen::WriteEdf(rec, made.folder / "hour.edf"));
    // Changing params after the ACQ and EDF writes affects only the multichannel recording
    // synthesised next.
    params.channel_count = 4;
    made.multichannel =
        recgen::AsReadable(recgen::WriteMultichannel(recgen::MakeSyntheticRecording(params), made.folder / "hour.CH4"));
    // Fresh parameters with only rate and length set, so the text file uses the default channel
    // count.
    recgen::SyntheticParameters text_params;
    text_params.fs_hz = 360;
    text_params.seconds = 3600;
    made.text =
        recgen::AsReadable(recgen::WriteText(recgen::MakeSyntheticRecording(text_params), made.folder / "hour.txt"));
    return made;
  }();
  return files;
}

// Peak resident memory (VmHWM) in MB; ResetPeakMemory starts a new peak.
double PeakMemoryMb() {
  // VmHWM is given in kB, hence the division by 1024; stod skips the leading spaces and stops at "
  // kB". Without the file or the line the result is 0, and every growth reads as 0.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}
// Writing 5 to clear_refs sets the peak resident size back to the current resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Convert(benchmark::State& state, const recgen::ReadableRecording& written) {
  const beatforge::WorkFiles work{Files().folder / "work"};
  // Decimal megabytes (10^6 bytes), while the memory counters divide kB by 1024.
  const double file_mb = static_cast<double>(std::filesystem::file_size(written.path)) / 1e6;
  double peak_growth_mb = 0.0;
  for (auto _ : state) {
    // The reset must come before the reading of "before", or growth would be measured from an
    // earlier, higher peak.
    ResetPeakMemory();
    const double before = PeakMemoryMb();
    auto opened = beatforge::OpenRecording(written.format, written.path, written.options, work.program_dir);
    const auto result = opened.recording->Convert(written.options, work);
    benchmark::DoNotOptimize(result.frames);
    // Only the largest growth over the iterations is kept.
    peak_growth_mb = std::max(peak_growth_mb, PeakMemoryMb() - before);
  }
  state.counters["file_MB"] = file_mb;
  state.counters["peak_growth_MB"] = peak_growth_mb;  // resident memory the conversion added at its peak
  // Total file megabytes over all iterations as a rate, so this is file MB per second of
  // conversion.
  state.counters["MB_per_s"] =
      benchmark::Counter(file_mb * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ConvertAcqHour(benchmark::State& state) { Convert(state, Files().acq); }
void BM_ConvertEdfHour(benchmark::State& state) { Convert(state, Files().edf); }
void BM_ConvertText360HzHour(benchmark::State& state) { Convert(state, Files().text); }
void BM_ConvertMultichannelHour(benchmark::State& state) { Convert(state, Files().multichannel); }

// Loads the whole file and sums its bytes so the load cannot be optimised away; this is the
// reference that a conversion is compared against.
void ReadOnce(benchmark::State& state, const std::filesystem::path& path) {
  for (auto _ : state) {
    const auto bytes = beatforge::LoadFileBytes(path);
    benchmark::DoNotOptimize(std::accumulate(bytes.begin(), bytes.end(), uint64_t{0}));
  }
}

void BM_ReadAcqFileOnce(benchmark::State& state) { ReadOnce(state, Files().acq.path); }
void BM_ReadEdfFileOnce(benchmark::State& state) { ReadOnce(state, Files().edf.path); }

// Each read-once run is registered just before its conversion; the fixed iteration counts keep
// these hour-long files to a few runs.
BENCHMARK(BM_ReadAcqFileOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertAcqHour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadEdfFileOnce)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertEdfHour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertMultichannelHour)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ConvertText360HzHour)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
