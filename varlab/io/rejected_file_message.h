#pragma once
// The texts of the window that explains why a chosen file was not opened.
#include <array>
#include <filesystem>
#include <string>

namespace vx::varlab {

struct RejectedFileRequest {
  std::string format_description;  // "a Corvantis BRH format"
  std::string example_file;        // "VX ZAR-Corvantis_example.BRH"
  std::string extra_line;          // optional
  bool note_file = false;          // the chosen file's name ends in "NOTE"
  std::filesystem::path program_dir;
};

struct RejectedFileMessage {
  std::array<std::string, 5> labels;  // labels 1..5 (index 0..4)
  bool label3_bold = false;
  bool show_link = false;
  std::string link_caption;
  std::string link_url;
};

inline constexpr const char* kBrhFormatDescription = "a Corvantis BRH format";
inline constexpr const char* kBrhExampleFile = "VX ZAR-Corvantis_example.BRH";
inline constexpr const char* kExamplesPage = "https://www.corvantis.example/examples/";

RejectedFileMessage BuildRejectedFileMessage(const RejectedFileRequest& request);

// True when the last four characters of the name before its extension are "NOTE".
bool IsNoteFile(const std::filesystem::path& chosen_file);

// The message as plain text lines (for the command-line tools).
std::string RejectedFileText(const RejectedFileMessage& message);

}  // namespace vx::varlab
