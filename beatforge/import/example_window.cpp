/*
 * Builds the text and flags of the window shown when a selected file fails its format's test.
 * FormatDescription names the format and IsPlaceholderFile spots a name ending in "NOTE".
 * BuildExampleWindow combines them with the reader's example file name. With no example file it
 * fills a short message; otherwise it looks for the example under "FPsamples" and shows either its
 * full path or the download link.
 */
#include "beatforge/import/example_window.h"

#include "beatforge/import/reader_table.h"
#include "common/platform.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {

std::string FormatDescription(InputFormat format, const std::filesystem::path& selected) {
  // Both EDF formats take their wording from the extension alone, so a ".rec" file chosen as EDF
  // still gets the EDF90 description.
  if (format == InputFormat::kEdf || format == InputFormat::kEdf90) {
    const bool rec = EqualsNoCase(PathToUtf8(selected.extension()), ".REC");
    return std::string(ReaderFor(rec ? InputFormat::kEdf90 : InputFormat::kEdf).description);
  }
  return std::string(ReaderFor(format).description);
}

bool IsPlaceholderFile(const std::filesystem::path& selected) {
  const std::string text = PathToUtf8(selected);
  const size_t dot = text.rfind('.');
  // The stem keeps any folder part, so C:\data\ECG_NOTE.edf gives C:\data\ECG_NOTE and counts,
  // while ecg_note.edf does not.
  const std::string stem = dot == std::string::npos ? text : text.substr(0, dot);
  return stem.size() >= 4 && stem.compare(stem.size() - 4, 4, "NOTE") == 0;
}

ExampleWindowText BuildExampleWindow(InputFormat format, const std::filesystem::path& selected,
                                     const std::filesystem::path& program_dir, std::string_view second_line) {
  constexpr std::string_view kNotIncluded = "The example file is not included in the downloaded package.";
  ExampleWindowText window;
  const std::string description = FormatDescription(format, selected);
  const std::string_view example = ReaderFor(format).example_file;
  const bool placeholder = IsPlaceholderFile(selected);

  if (example.empty()) {
    if (placeholder) {
      window.lines[2] = kNotIncluded;
      window.line3_bold = true;
      return window;
    }
    window.lines[1] = "Selected file is not " + description + " compatible file.";
    window.lines[3] = kNotIncluded;
    window.acq_note = format == InputFormat::kAcqKnowledge;
    return window;
  }

  window.acq_note = format == InputFormat::kAcqKnowledge;
  window.line3_bold = placeholder;
  if (!placeholder)
    window.lines[0] = "Selected file is not " + description + " compatible file" + (second_line.empty() ? "." : "");
  window.lines[1] = std::string(second_line);
  // The example files are installed beside the program, whatever the current folder.
  std::filesystem::path example_path;
  // program_dir is tried first. With the error_code, a failing check counts as not found, and
  // clearing the path leaves it empty when no folder holds the file.
  for (const auto& folder : {program_dir, ExecutableFolder()}) {
    if (folder.empty()) continue;
    std::error_code error;
    example_path = folder / "FPsamples" / PathFromUtf8(example);
    if (std::filesystem::is_regular_file(example_path, error)) break;
    example_path.clear();
  }
  if (!example_path.empty()) {
    window.lines[2] = "The file format should be identical to the format of the example file:";
    window.lines[3] = PathToUtf8(example_path) + ".";
  } else {
    window.lines[2] = "The file format should be identical to the format of the example file.";
    window.lines[3] = "For technical reasons the full example file is not included in the downloaded package.";
    window.lines[4] = "To download this sample file ";
    window.download_link = true;
    window.example_file = std::string(example);
  }
  return window;
}

}  // namespace vx::beatforge
