// beatforge-cli info FILE [options]: the header and File Info rows of a
// recording.
#include <ostream>

#include "beatforge/cli/cli_verbs.h"
#include "beatforge/cli/recording_arguments.h"
#include "common/error.h"

namespace vx::beatforge::cli {

int RunInfo(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const CliArgs parsed(args, RecordingOptionNames(), RecordingFlagNames());
  const RecordingArguments arguments = ParseRecordingArguments(parsed);
  auto opened = OpenRecording(arguments.format, arguments.source, arguments.options, {});
  if (!opened.recording) {
    PrintRefusal(*opened.refusal, err);
    return kExitRefused;
  }
  PrintHeader(arguments, *opened.recording, out);
  return kExitOk;
}

}  // namespace vx::beatforge::cli
