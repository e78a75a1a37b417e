#pragma once
// What the reading verbs share: choosing the format, building the import
// options from the settings file and the command line, opening the recording
// and printing its header and File Info rows.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "beatforge/cli/cli_args.h"
#include "beatforge/import/import_session.h"

namespace vx::beatforge::cli {

// The options every reading verb accepts.
const std::set<std::string>& RecordingOptionNames();
const std::set<std::string>& RecordingFlagNames();
// Help text lines for those options.
std::string_view RecordingOptionsHelp();

struct RecordingArguments {
  std::filesystem::path source;
  InputFormat format{};
  ImportOptions options;
  std::filesystem::path settings_file;  // empty: none
};

// Throws VxError with the reason when the arguments do not name a readable
// format or hold a bad value.
RecordingArguments ParseRecordingArguments(const CliArgs& args);

// The files the recording is read from: the opened file and, by format, its
// BP or R-peak companion.
std::vector<std::filesystem::path> InputFiles(const RecordingArguments& arguments);

// Prints the example-window lines of a refusal (as UTF-8).
void PrintRefusal(const ExampleWindowText& refusal, std::ostream& err);
// Prints the format, the channel summary and the File Info rows.
void PrintHeader(const RecordingArguments& arguments, const Recording& recording, std::ostream& out);

}  // namespace vx::beatforge::cli
