#pragma once
// The contents of the example-file information window shown when a selected
// file fails its format's signature test.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "beatforge/import/import_messages.h"
#include "beatforge/import/input_format.h"

namespace vx::beatforge {

struct ExampleWindowText {
  std::array<std::string, 5> lines;  // lines 1..5 (Windows-1252)
  bool line3_bold = false;
  bool acq_note = false;       // the taller window with kAcqExportNote
  bool download_link = false;  // line 5 ends in the link "click here."
  std::string example_file;    // appended to the examples web page address
};

// The format's description, with the EDF wording chosen by the extension
// (".REC" names EDF90, anything else EDF/EDF+).
std::string FormatDescription(InputFormat format, const std::filesystem::path& selected);

// A file whose name without extension ends in "NOTE" (case-sensitive).
bool IsPlaceholderFile(const std::filesystem::path& selected);

// The example file is looked for in "FPsamples" of `program_dir` (when given)
// and of the running program's folder.
ExampleWindowText BuildExampleWindow(InputFormat format, const std::filesystem::path& selected,
                                     const std::filesystem::path& program_dir, std::string_view second_line);

}  // namespace vx::beatforge
