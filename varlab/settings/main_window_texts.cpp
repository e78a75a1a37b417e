/*
 * Builds the user-visible strings of the main window: the caption, a backslash-joined key path,
 * the joined command line, the version label, memory figures, hint lines, error messages and
 * open-dialog filters. Names and section titles come from the edition row. The Finometer and Text
 * extensions are passed in, so the dialog patterns follow whatever the importer settings hold.
 */
#include "varlab/settings/main_window_texts.h"

#include "common/number_format.h"

namespace vx::varlab {

// Joins with one backslash: name "X" gives kCorvantisKey followed by "\X".
std::string CorvantisKey(std::string_view name) { return std::string(kCorvantisKey) + "\\" + std::string(name); }

std::string MainCaption(const EditionRow& edition, std::string_view data_file_title) {
  return std::string(edition.program_title) + " - " + std::string(data_file_title);
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  // An empty list, or an empty first argument, returns an empty string even when later arguments
  // exist.
  if (arguments.empty() || arguments.front().empty()) return {};
  std::string joined;
  for (const auto& argument : arguments) joined += argument + " ";
  // Every argument was followed by a space, so this removes only the final one. {"a", "b"} gives
  // "a b".
  joined.pop_back();
  return joined;
}

std::string VersionText(std::string_view file_version) {
  // The 20-character cap includes the five-character "Ver. " prefix, so the fallback sentence is
  // cut to "Ver. No version info".
  constexpr size_t kMaxLength = 20;
  std::string text = "Ver. ";
  text += file_version.empty() ? std::string_view("No version information found") : file_version;
  if (text.size() > kMaxLength) text.resize(kMaxLength);
  return text;
}

std::string FormatPhysicalMemory(uint64_t total_kb) {
  return FormatThousands(static_cast<long long>(total_kb)) + " kB";
}

std::string FormatMemoryLoad(int percent) { return std::to_string(percent) + " %"; }

std::array<std::string, 3> HintLines(const EditionRow& edition) {
  // Three fixed lines; only the first depends on the edition.
  return {"This is the correct " + std::string(edition.program_name) +
              " module if you use lists of R-to-R intervals and SBP/DBP values.",
          "If your files are recordings describing the complete ECG  and BP signal, ",
          "please close this module and start the CX File Preparation module. "};
}

std::string ZurNotInstalledMessage(const EditionRow& edition) {
  return "Corvantis " + std::string(edition.zur_section) + " is NOT installed on this computer!";
}

std::string HelpNotInstalledMessage(const EditionRow& edition) {
  return "Corvantis " + std::string(edition.program_name) + " Help file is NOT installed on this computer!";
}

std::string ProgramNotStartedMessage(std::string_view program_path) {
  return "The program " + std::string(program_path) + " could not be started.";
}

std::string ZeroIntervalLinesMessage(int64_t count) {
  // Only a count of 1 uses the singular wording. 0 reads "0 beat lines … were passed over".
  return count == 1
             ? "1 beat line with an R-R interval of 0 (a beat listed twice) was passed over."
             : std::to_string(count) + " beat lines with an R-R interval of 0 (beats listed twice) were passed over.";
}

std::string MarkersTruncatedMessage(int kept) {
  const std::string count = std::to_string(kept);
  // The count appears twice, split by a CR-LF line break.
  return "The event marker file holds more than " + count + " markers.\r\nOnly the first " + count +
         " markers are shown.";
}

std::string FormatNotAvailableMessage(int format) {
  // Slot 0 is empty so that format numbers 1 to 6 index the array directly.
  static constexpr std::array<std::string_view, 7> kNames = {"",
                                                             "Corvantis™ BRH",
                                                             "BMEYE™ Nexfin™ CSV",
                                                             "Finometer™ - Beatscope™",
                                                             "MS-Excel™ CSV",
                                                             "PowerLab™ Chart text",
                                                             "Text Format"};
  // Any number outside 1..6, such as 0 or 7, produces "Opening these files …".
  const std::string_view name = format >= 1 && format <= 6 ? kNames[format] : "these";
  return "Opening " + std::string(name) +
         " files is not available yet in this version.\r\n\r\nPlease choose a Corvantis™ BRH file (*.BR*).";
}

std::vector<FileFilter> OpenDialogFilters(std::string_view finometer_extension, std::string_view text_extension) {
  const std::string finometer(finometer_extension), text(text_extension);
  // Extensions are given without a dot, so "TXT" becomes the pattern "*.TXT". Two entries share
  // "*.CSV".
  return {{"Corvantis™  BRH Format (*.BR*)", "*.BR*"},
          {"BMEYE™ Nexfin™ files (*.CSV)", "*.CSV"},
          {"Finometer™ Format - Beatscope™ files (*." + finometer + ")", "*." + finometer},
          {"MS-Excel™ files(*.CSV)", "*.CSV"},
          {"PowerLab™ Chart text files (*.TXT)", "*.TXT"},
          {"Text Format - (*." + text + ")", "*." + text}};
}

std::vector<std::string> DefaultFormatCaptions(std::string_view finometer_extension, std::string_view text_extension) {
  // The same six formats, in the same order as OpenDialogFilters.
  return {"Corvantis™ BRH Format (*.BR*)",
          "BMEYE™ Nexfin™ CSV (*.CSV)",
          "Finometer™ - Beatscope™ (*." + std::string(finometer_extension) + ")",
          "MS-Excel™ CSV (*.CSV)",
          "PowerLab™ Chart TXT (*.TXT)",
          "Text Format (*." + std::string(text_extension) + ")"};
}

}  // namespace vx::varlab
