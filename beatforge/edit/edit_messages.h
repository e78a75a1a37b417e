#pragma once
// The texts the editor, Save and the launch commands show.
#include <string>
#include <string_view>

namespace vx::beatforge {

// Asked before Save replaces a BRH file; `upper_case_path` is the path in capitals.
inline std::string OverwriteQuestion(std::string_view upper_case_path) {
  return "BRH file " + std::string(upper_case_path) + " already exists!\r\n\r\nDo you want to replace it?";
}

// Save refused because an output has the name of a file the recording was read from.
inline std::string OutputIsInputMessage(std::string_view path) {
  return "The file " + std::string(path) +
         " belongs to the recording and is not replaced. Choose another results folder.";
}

// Pressure detection without a BP source; `bp_file` is the source folder, a
// separator, `SourceBaseName` and the BP extension.
inline std::string BpSourceMissingMessage(std::string_view bp_file) {
  return "Blood Pressure File " + std::string(bp_file) + " not found!";
}

// The BP viewer without the BP sample file; `upper_case_path` in capitals.
inline std::string BpViewerFileMissingMessage(std::string_view upper_case_path) {
  return "BP file " + std::string(upper_case_path) + " not found!";
}

inline constexpr std::string_view kNoEcgInThisFormat = "ECG source file is not available in this format!";
inline constexpr std::string_view kHelpProgramFile = "VX-BPVFPhelp_Help.exe";
inline constexpr std::string_view kHelpMissingMessage = "Corvantis VX-ZAR Help file is NOT installed on this computer!";

inline constexpr std::string_view kSaveAsFilter = "BRH Format (*.BRH)|*.BRH";
inline constexpr std::string_view kSaveAsDefaultExtension = "BRH";

}  // namespace vx::beatforge
