#pragma once
// The table of recording readers: one entry per format with its signature test
// and its opener. Callers pick a row instead of chaining `if`s over formats.
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "beatforge/import/input_format.h"
#include "beatforge/import/recording.h"
#include "common/error.h"

namespace vx::beatforge {

// A refusal that shows the example-file window (with an optional second line)
// rather than a plain message.
class ExampleWindowRefusal : public VxError {
 public:
  explicit ExampleWindowRefusal(std::string second_line)
      : VxError(second_line.empty() ? "Not a file of this format." : second_line),
        second_line_(std::move(second_line)) {}
  const std::string& SecondLine() const { return second_line_; }

 private:
  std::string second_line_;
};

struct ProbeOutcome {
  bool accepted = false;
  // The second line of the example-file window, when the refusal has one.
  std::string second_line;
};

// The options matter only to the two-file binary format (the BP extension).
using ProbeFunction = ProbeOutcome (*)(const std::filesystem::path& path, const ImportOptions& options);
// Opens a file that passed its probe; throws VxError when the header cannot be
// read (truncated file, absurd counts).
using OpenFunction = std::unique_ptr<Recording> (*)(const std::filesystem::path& path);

struct RecordingReader {
  InputFormat format;
  std::string_view name;          // short name for the command line ("acq", "edf", ...)
  std::string_view description;   // "an AcqKnowledge™ (ver.<4.0) format" (Windows-1252)
  std::string_view example_file;  // in "FPsamples"; empty when the format has none
  ProbeFunction probe;
  OpenFunction open;
};

std::span<const RecordingReader> RecordingReaders();
const RecordingReader& ReaderFor(InputFormat format);
const RecordingReader* ReaderByName(std::string_view name);

}  // namespace vx::beatforge
