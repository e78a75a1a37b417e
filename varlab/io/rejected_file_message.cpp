/*
 * Builds the label lines shown when a chosen file is refused. When the example file is missing
 * from the program's BRHsamples folder, it adds a link to the examples page. RejectedFileText
 * flattens the result into plain text.
 */
#include "varlab/io/rejected_file_message.h"

#include <system_error>

#include "common/text_file.h"

namespace vx::varlab {

RejectedFileMessage BuildRejectedFileMessage(const RejectedFileRequest& request) {
  RejectedFileMessage message;
  auto& label = message.labels;
  // For a note file, the refusal line is replaced by a bold notice in label 2.
  if (request.note_file) {
    label[2] = "The example file is not included in the downloaded package.";
    message.label3_bold = true;
  } else {
    // The period is added only when no extra line follows.
    label[0] = "Selected file is not " + request.format_description + " compatible file" +
               (request.extra_line.empty() ? "." : "");
    label[1] = request.extra_line;
  }
  // Formats without an example file name only the format.
  if (request.example_file.empty()) return message;
  const auto example = request.program_dir / "BRHsamples" / PathFromUtf8(request.example_file);
  std::error_code error;
  // With a note file, label 3 keeps its notice and the hints go below it.
  const size_t hint = request.note_file ? 3 : 2;
  // The error_code overload means a failed check counts as a missing file instead of throwing.
  if (std::filesystem::exists(example, error)) {
    label[hint] = "The file format should be identical to the format of the example file:";
    if (hint + 1 < label.size()) label[hint + 1] = PathToUtf8(example) + ".";
  } else {
    label[hint] = "The file format should be identical to the format of the example file.";
    if (hint + 1 < label.size())
      label[hint + 1] = "For technical reasons the full example file is not included in the downloaded package.";
    if (!request.note_file) label[4] = "To download this sample file ";
    message.show_link = true;
    message.link_caption = "click here.";
    message.link_url = std::string(kExamplesPage) + request.example_file;
  }
  return message;
}

bool IsNoteFile(const std::filesystem::path& chosen_file) {
  const std::string stem = PathToUtf8(chosen_file.stem());
  // The test is case-sensitive: "ecgNOTE.txt" matches, but "ecgnote.txt" does not.
  return stem.size() >= 4 && stem.substr(stem.size() - 4) == "NOTE";
}

std::string RejectedFileText(const RejectedFileMessage& message) {
  std::string text;
  // Empty labels are skipped, so gaps in the label array leave no blank lines.
  for (const auto& line : message.labels)
    if (!line.empty()) text += line + "\n";
  if (message.show_link) text += message.link_caption + " " + message.link_url + "\n";
  return text;
}

}  // namespace vx::varlab
