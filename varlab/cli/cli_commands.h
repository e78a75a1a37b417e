#pragma once
// The commands of varlab-cli, each in its own file, sharing the loading of a
// data file exactly as the program's window does.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "varlab/io/brh_loader.h"
#include "varlab/store/beat_series_store.h"

namespace vx::varlab::cli {

struct CommandContext {
  std::vector<std::string> args;  // after the command name
  std::ostream& out;
  std::ostream& err;
};

using CommandFunction = int (*)(CommandContext& context);

struct Command {
  const char* name;
  const char* usage;
  CommandFunction run;
};

// The recording of a data file after the open dialog's check and the window's
// load; prints the refusal (the same text as the window's) and returns nullopt
// when the file is refused.
struct OpenedFile {
  std::unique_ptr<BeatSeriesStore> store;
  LoadedRecording recording;
};
std::optional<OpenedFile> OpenDataFile(const std::string& path, std::ostream& err);

// The resampled series as `resample` prints it: per sample the grid time and
// RRI, SBP, MBP, DBP, PP, each with 6 decimals, one blank between.
void WriteResampledLines(const BeatSeriesStore& store, const std::vector<float>& grid_time_s, std::ostream& out);

int RunInfo(CommandContext& context);
int RunResample(CommandContext& context);
int RunStatistics(CommandContext& context);
int RunFft(CommandContext& context);
int RunAr(CommandContext& context);
int RunPoincare(CommandContext& context);
int RunImport(CommandContext& context);
int RunSegments(CommandContext& context);
int RunHistogram(CommandContext& context);
int RunTrend(CommandContext& context);

}  // namespace vx::varlab::cli
