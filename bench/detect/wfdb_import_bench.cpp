// Converting a synthetic 24-hour WFDB record at 360 Hz (format 212, ECG and
// arterial pressure) into the raw sample store. Items are frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "beatforge/import/import_session.h"
#include "tools/recgen/wfdb_writer.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;

// Paths and frame count of the generated record, made once and shared by every iteration.
struct DayRecord {
  std::filesystem::path folder;
  std::filesystem::path header;
  int64_t frames = 0;
};

// The function-local static makes the 24-hour synthesis and the WFDB write happen on the first
// call only, outside any timed loop; later calls return the same files.
const DayRecord& Record() {
  static const DayRecord record = [] {
    DayRecord made;
    made.folder = std::filesystem::temp_directory_path() / "bf_wfdb_bench";
    std::filesystem::create_directories(made.folder / "work");
    // 24 * 3600 s at 360 Hz is 31 104 000 frames, but the count written and reported is taken from
    // the generated ECG length.
    const auto rec = MakeSyntheticRecording(PlanAt(360, 0.8, 24 * 3600.0));
    made.frames = static_cast<int64_t>(rec.ecg.size());
    made.header = made.folder / "day.hea";
    // ECG counts of 5 uV (200 per mV), pressure 0.1 mmHg (the store's counts / 1.024 x 10).
    recgen::WriteWfdbRecord(made.header, 212, 360, made.frames, {{"MLII", "mV", 200, 0}, {"ABP", "mmHg", 10, 0}},
                            [&](int64_t k, std::vector<int>& digital) {
                              // Conversion to int truncates toward zero, so 1003 becomes 200 and
                              // -1003 becomes -200.
                              digital[0] = rec.ecg[static_cast<size_t>(k)] / 5;
                              // Rounded to the nearest count: 123 / 1.024 * 10 = 1201.17, written
                              // as 1201, which is 120.1 mmHg at 10 counts per mmHg.
                              digital[1] = static_cast<int>(std::lround(rec.bp[static_cast<size_t>(k)] / 1.024 * 10));
                            });
    return made;
  }();
  return record;
}

// Each iteration opens the header anew and converts it, so opening is timed along with the
// conversion.
void BM_ConvertWfdbDay(benchmark::State& state) {
  const DayRecord& day = Record();
  WorkFiles files;
  files.program_dir = day.folder / "work";
  ImportOptions options;
  int64_t frames = 0;
  for (auto _ : state) {
    const auto recording = ReaderFor(InputFormat::kWfdb).open(day.header);
    frames = recording->Convert(options, files).frames;
  }
  // Items are the generated frames times iterations, not the converted count, which is shown apart
  // as "frames".
  state.SetItemsProcessed(state.iterations() * day.frames);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_ConvertWfdbDay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vx::beatforge
