// beatforge-cli pipeline FILE --out FOLDER [options]: the whole preparation
// of a recording without windows. Reads the recording into a raw sample store,
// detects the R peaks, applies the hand edits of --edits, detects the
// pressures and writes the BRH, RRI and EMA files into FOLDER exactly as Save
// does (names from the source file: rec01.acq gives rec01.BRH).
#include <ostream>
#include <random>

#include "beatforge/cli/cli_verbs.h"
#include "beatforge/cli/recording_arguments.h"
#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/detector_settings_file.h"
#include "beatforge/edit/beat_pipeline.h"
#include "beatforge/settings/detection_input.h"
#include "beatforge/store/source_identity.h"
#include "common/error.h"
#include "common/ini_file.h"
#include "common/text_file.h"

namespace vx::beatforge::cli {
namespace {

// Upper bound of --smooth; zero is accepted.
constexpr int kMaxSmooth = 1000;  // samples

}  // namespace

int RunPipeline(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  auto names = RecordingOptionNames();
  // Beyond the recording options, pipeline takes the results and work folders, an edits file, the
  // pressure smoothing, a preset and an R-peak detector.
  names.insert({"out", "work", "edits", "smooth", "preset", "detector"});
  auto flags = RecordingFlagNames();
  flags.insert("overwrite");
  const CliArgs parsed(args, names, flags);
  // --smooth is read before anything is created on disk, so an out-of-range value leaves no
  // results folder behind.
  const auto smooth = parsed.Integer("smooth", 0, kMaxSmooth);
  const auto out_folder = parsed.Text("out");
  // --out is checked before the recording options are parsed, so a missing --out is reported
  // first.
  if (!out_folder) throw CliUsageError("Give the results folder with --out.");
  const RecordingArguments arguments = ParseRecordingArguments(parsed);
  const std::filesystem::path results = PathFromUtf8(*out_folder);
  std::filesystem::create_directories(results);

  // The work files live in --work, or in a temporary folder removed afterwards.
  const auto work_option = parsed.Text("work");
  // The temporary folder is named with a number from std::random_device, so separate runs normally
  // get separate folders.
  const std::filesystem::path work = work_option ? PathFromUtf8(*work_option)
                                                 : std::filesystem::temp_directory_path() /
                                                       ("beatforge-pipeline-" + std::to_string(std::random_device{}()));
  // The guard removes a temporary work folder on every return and on exceptions. With --work its
  // path is empty and the given folder is kept. Removal errors are ignored so the destructor never
  // throws.
  struct RemoveAfterwards {
    std::filesystem::path folder;
    ~RemoveAfterwards() {
      std::error_code ignored;
      if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
  } cleanup{work_option ? std::filesystem::path() : work};
  const WorkFiles files{work};
  std::filesystem::create_directories(work);

  // Detector settings start from their defaults and are replaced by the settings file when one is
  // given. The preset, the --detector method and --smooth then override them in that order, so
  // --detector picks the method even after a preset.
  DetectorSettings detector;
  if (!arguments.settings_file.empty()) detector = ReadDetectorSettings(IniFile(arguments.settings_file, false));
  if (const auto name = parsed.Text("preset")) {
    const auto preset = PresetFromName(*name);
    // An unknown preset name is a usage error.
    if (!preset) throw CliUsageError("--preset is animal or human.");
    ApplyDetectorPreset(detector, *preset);
  }
  if (const auto name = parsed.Text("detector")) {
    const auto method = RPeakMethodFromName(*name);
    if (!method) throw CliUsageError("--detector is slope or qrs.");
    detector.r_wave.method = *method;
  }
  if (smooth) detector.pressure.smooth = *smooth;
  std::vector<BeatEdit> edits;
  // The edits file is read and parsed before the recording is opened, so a bad file fails before
  // any conversion.
  if (const auto edits_file = parsed.Text("edits")) {
    const auto lines = ReadTextLines(PathFromUtf8(*edits_file));
    if (!lines) throw VxError("Cannot read " + *edits_file);
    edits = ParseBeatEdits(*lines);
  }

  auto opened = OpenRecording(arguments.format, arguments.source, arguments.options, files.program_dir);
  if (!opened.recording) {
    PrintRefusal(*opened.refusal, err);
    return kExitRefused;
  }
  // The source goes only after its results are saved: a run that fails keeps it.
  ImportOptions convert_options = arguments.options;
  // Conversion always keeps the source; the user's --delete choice is applied only at the end,
  // after the results are saved.
  convert_options.delete_source = DeleteSource::kKeep;
  const auto converted =
      ConvertRecording(arguments.format, *opened.recording, arguments.source, convert_options, files, nullptr, {});
  if (converted.refusal) {
    PrintRefusal(*converted.refusal, err);
    return kExitRefused;
  }

  // The results folder fills both folder places of SaveTargets, and the base name comes from the
  // source file.
  const SaveTargets targets{results, SourceBaseName(arguments.source), results, InputFiles(arguments)};
  SaveDialogs dialogs;
  const bool overwrite = parsed.Flag("overwrite");
  // With no dialog to ask, the overwrite question is answered by --overwrite. Without it an
  // existing BRH file is kept and save.saved is false.
  dialogs.confirm_overwrite = [overwrite](const std::string&) { return overwrite; };
  const PipelineResult result =
      RunBeatPipeline(files, DetectionInputFor(arguments.format, arguments.options, converted.result, detector), edits,
                      targets, dialogs);

  out << "detector: " << PresetCaption(detector.preset) << " preset, " << RPeakMethodName(detector.r_wave.method)
      << "\n";
  out << "sampling frequency: " << converted.result.fs_hz << " Hz\n";
  out << "R peaks detected: " << result.detected_beats << "\n";
  out << "edits applied: " << result.edits.applied << ", ignored: " << result.edits.ignored << "\n";
  out << "beats with pressures: " << result.pressures.raw_beats.size() << "\n";
  out << "pressure artefacts: " << result.pressures.corrected << " corrected, " << result.pressures.uncorrected
      << " left, " << result.pressures.dropped << " removed\n";
  // An unsaved result gives kExitError after the counts have already been printed on out.
  if (!result.save.saved) {
    err << "BRH file " << PathToUtf8(result.save.brh_path) << " already exists; give --overwrite to replace it.\n";
    return kExitError;
  }
  out << "BRH file: " << PathToUtf8(result.save.brh_path) << "\n";
  out << "RRI file: " << PathToUtf8(result.save.rri_path) << "\n";
  if (result.save.marker_written) out << "EMA file: " << PathToUtf8(result.save.marker_path) << "\n";
  // The source can be deleted only on this path, reached after a successful save.
  if (ApplyDeleteSource(arguments.options.delete_source, arguments.source, {})) out << "source deleted\n";
  return kExitOk;
}

}  // namespace vx::beatforge::cli
