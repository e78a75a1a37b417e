// beatforge-cli convert FILE --out FOLDER [options]: reads the chosen channels
// into the raw sample store ("Temp1.tmp", "Temp6.tmp", markers) in FOLDER and
// prints the header, the File Info rows and what the store holds.
#include <ostream>

#include "beatforge/cli/cli_verbs.h"
#include "beatforge/cli/recording_arguments.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/number_format.h"
#include "common/text_file.h"

namespace vx::beatforge::cli {

int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // Convert accepts every recording option plus --out.
  auto names = RecordingOptionNames();
  names.insert("out");
  const CliArgs parsed(args, names, RecordingFlagNames());
  const RecordingArguments arguments = ParseRecordingArguments(parsed);
  const auto folder = parsed.Text("out");
  // This check follows ParseRecordingArguments, so a bad recording option is reported before a
  // missing --out.
  if (!folder) throw CliUsageError("Give the store folder with --out.");
  // The store folder becomes the WorkFiles program folder; it is created before OpenRecording,
  // which is given it.
  WorkFiles files{PathFromUtf8(*folder)};
  std::filesystem::create_directories(files.program_dir);

  auto opened = OpenRecording(arguments.format, arguments.source, arguments.options, files.program_dir);
  // A refusal means the file is not of the chosen format: the reason goes to err and the exit
  // status is kExitRefused.
  if (!opened.recording) {
    PrintRefusal(*opened.refusal, err);
    return kExitRefused;
  }
  PrintHeader(arguments, *opened.recording, out);

  std::unique_ptr<IniFile> settings;
  // Without a settings file ConvertRecording receives a null settings pointer.
  if (!arguments.settings_file.empty()) settings = std::make_unique<IniFile>(arguments.settings_file, false);
  const auto outcome = ConvertRecording(arguments.format, *opened.recording, arguments.source, arguments.options, files,
                                        settings.get(), {});
  if (outcome.refusal) {
    PrintRefusal(*outcome.refusal, err);
    return kExitRefused;
  }
  // The settings file is saved only after a conversion that was not refused.
  if (settings) settings->Save();
  const auto& result = outcome.result;
  out << "store: " << PathToUtf8(files.program_dir) << "\n";
  out << "store sampling frequency: " << result.fs_hz << " Hz\n";
  out << "samples per channel: " << result.frames << "\n";
  out << "ECG calibration: " << FloatToStr(result.calibration.ecg) << "\n";
  out << "BP calibration: " << FloatToStr(result.calibration.bp) << "\n";
  out << "event markers: " << result.markers.size() << "\n";
  // The RR work file line appears only when the conversion reports it was written.
  if (result.rr_work_written) out << "RR work file: " << PathToUtf8(files.RrWork()) << "\n";
  if (outcome.source_deleted) out << "source deleted\n";
  return kExitOk;
}

}  // namespace vx::beatforge::cli
