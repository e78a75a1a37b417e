#pragma once
// One import from start to end, shared by the format windows and the
// command-line tool: signature test, header, conversion into the store, the
// format's settings and the "Delete Source File" outcome.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "beatforge/import/example_window.h"
#include "beatforge/import/reader_table.h"

namespace vx {
class IniFile;
}

namespace vx::beatforge {

// "Do you really want to delete " + file name + "?"
// Every file a recording is read from (the source, a separate BP file, a
// Grass recording's RRI file): what Save must never write over.
std::vector<std::filesystem::path> RecordingInputFiles(InputFormat format, const std::filesystem::path& source,
                                                       const ImportOptions& options);

std::string DeleteQuestion(const std::filesystem::path& source);

// Applies the "Delete Source File" choice after a successful conversion;
// `confirm` answers the question of the "Ask me!" choice. Returns true when
// the file was removed.
bool ApplyDeleteSource(DeleteSource choice, const std::filesystem::path& source,
                       const std::function<bool(const std::string& question)>& confirm);

struct OpenedRecording {
  std::unique_ptr<Recording> recording;      // set when the file was accepted
  std::optional<ExampleWindowText> refusal;  // set when it was refused
};

// Signature test and header. A refused file gives the example-window text;
// a folder, or a file that passes its test but has a damaged header, throws
// VxError naming the file.
OpenedRecording OpenRecording(InputFormat format, const std::filesystem::path& source, const ImportOptions& options,
                              const std::filesystem::path& program_dir);

struct ImportOutcome {
  std::optional<ExampleWindowText> refusal;
  ConversionResult result;
  bool source_deleted = false;
};

// Converts `recording` (from OpenRecording) into the store in `files`, writes
// the format's settings into `settings` (when given, the source folder
// included) and then applies the delete choice. Throws VxError naming the
// file on failure; the previous store is then untouched and the source kept.
ImportOutcome ConvertRecording(InputFormat format, const Recording& recording, const std::filesystem::path& source,
                               ImportOptions options, const WorkFiles& files, IniFile* settings,
                               const std::function<bool(const std::string& question)>& confirm);

}  // namespace vx::beatforge
