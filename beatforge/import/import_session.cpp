/*
 * Runs an import in two calls: OpenRecording probes and opens the file, and ConvertRecording
 * converts it. In both, a reader refusal becomes an example window, and any other VxError is
 * rethrown with the file named. Only after a successful conversion does it save the options to the
 * settings file and apply the delete choice. RecordingInputFiles lists every file a conversion
 * reads from.
 */
#include "beatforge/import/import_session.h"

#include "beatforge/import/grass_reader.h"
#include "beatforge/import/two_file_reader.h"
#include "common/error.h"
#include "common/file_check.h"
#include "common/ini_file.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::vector<std::filesystem::path> RecordingInputFiles(InputFormat format, const std::filesystem::path& source,
                                                       const ImportOptions& options) {
  // The source comes first, then a chosen BP file if any, then the companion file derived for
  // two-file binary (from bp_extension) or for Grass Gamma.
  std::vector<std::filesystem::path> inputs{source};
  if (!options.bp_file.empty()) inputs.push_back(options.bp_file);
  if (format == InputFormat::kTwoFileBinary) inputs.push_back(TwoFileBpPath(source, options.bp_extension));
  if (format == InputFormat::kGrassGamma) inputs.push_back(GrassRriPath(source));
  return inputs;
}

namespace {

// A reader's refusal with the file named in front, unless its text names it.
[[noreturn]] void ThrowNamingFile(const std::filesystem::path& source, const VxError& error) {
  // If the message already contains the path, it is rethrown as it is, which avoids naming the
  // file twice.
  const std::string name = PathToUtf8(source);
  const std::string text = error.what();
  if (text.find(name) != std::string::npos) throw error;
  throw VxError(name + ": " + text);
}

}  // namespace

std::string DeleteQuestion(const std::filesystem::path& source) {
  return "Do you really want to delete " + PathToUtf8(source.filename()) + "?";
}

bool ApplyDeleteSource(DeleteSource choice, const std::filesystem::path& source,
                       const std::function<bool(const std::string& question)>& confirm) {
  if (choice == DeleteSource::kKeep) return false;
  // With kAsk, a missing confirm callback or a false answer keeps the file; kDelete removes it
  // without asking.
  if (choice == DeleteSource::kAsk && !(confirm && confirm(DeleteQuestion(source)))) return false;
  std::error_code error;
  // A failed removal is reported through the error_code and gives false instead of throwing; so
  // does a file that no longer exists.
  return std::filesystem::remove(source, error) && !error;
}

OpenedRecording OpenRecording(InputFormat format, const std::filesystem::path& source, const ImportOptions& options,
                              const std::filesystem::path& program_dir) {
  CheckNotFolder(source);
  const auto& reader = ReaderFor(format);
  OpenedRecording opened;
  // Probing comes before open. A refused probe returns with no recording and a refusal built from
  // the probe's second line, so callers must check both members.
  const ProbeOutcome probe = reader.probe(source, options);
  if (!probe.accepted) {
    opened.refusal = BuildExampleWindow(format, source, program_dir, probe.second_line);
    return opened;
  }
  try {
    opened.recording = reader.open(source);
  } catch (const ExampleWindowRefusal& refusal) {
    opened.refusal = BuildExampleWindow(format, source, program_dir, refusal.SecondLine());
  } catch (const VxError& error) {
    ThrowNamingFile(source, error);
  }
  return opened;
}

ImportOutcome ConvertRecording(InputFormat format, const Recording& recording, const std::filesystem::path& source,
                               ImportOptions options, const WorkFiles& files, IniFile* settings,
                               const std::function<bool(const std::string& question)>& confirm) {
  ImportOutcome outcome;
  try {
    outcome.result = recording.Convert(options, files);
  } catch (const ExampleWindowRefusal& refusal) {
    outcome.refusal = BuildExampleWindow(format, source, files.program_dir, refusal.SecondLine());
    return outcome;
  } catch (const VxError& error) {
    ThrowNamingFile(source, error);
  }
  if (settings) {
    options.source_directory = PathToUtf8(source.parent_path());
    WriteImportOptions(*settings, format, options);
  }
  // Deletion comes last, after the settings are written. Any refusal or error returns or throws
  // earlier, so the source file stays.
  outcome.source_deleted = ApplyDeleteSource(options.delete_source, source, confirm);
  return outcome;
}

}  // namespace vx::beatforge
