#pragma once
// The main window's texts, captions and registry names in one place, built
// without a window so that they can be checked directly. Texts are UTF-8 (the
// trade mark sign is U+2122 here; files carry it as byte 153).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "varlab/settings/edition.h"

namespace vx::varlab {

// Registry (the user's hive).
inline constexpr std::string_view kCorvantisKey = "\\Software\\Corvantis";
inline constexpr std::string_view kRecentFilesListName = "BPVList";
inline constexpr size_t kRecentFilesCapacity = 10;
// "\Software\Corvantis\" + name, e.g. the window placement key "...\VX-ZAR".
std::string CorvantisKey(std::string_view name);

// Captions.
inline constexpr std::string_view kApplicationTitle = "VX-ZAR Analysis";
inline constexpr std::string_view kLogoText = "corvantis";
inline constexpr std::string_view kRriAxisTitle = "RR Interval (ms)";
inline constexpr std::string_view kPressureAxisTitle = "Blood Pressure (mmHg)";
inline constexpr std::string_view kTimeAxisTitle = "Time (s)";
inline constexpr std::string_view kDataFileTitlePrefix = "Data File: ";
// Program title + " - " + file name.
std::string MainCaption(const EditionRow& edition, std::string_view data_file_title);

// Command line: all arguments joined with single blanks, so that a path with
// blanks may come unquoted; empty when the first argument is empty.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Intro panel and about box.
inline constexpr std::string_view kPhysicalMemoryCaption = "Physical memory available: ";
inline constexpr std::string_view kMemoryInUseCaption = "Memory in Use:";
// "Ver. " + version, at most 20 characters; an empty version reads as
// "No version information found".
std::string VersionText(std::string_view file_version);
std::string FormatPhysicalMemory(uint64_t total_kb);  // "16,318,512 kB"
std::string FormatMemoryLoad(int percent);            // "37 %"
std::array<std::string, 3> HintLines(const EditionRow& edition);

// Messages.
inline constexpr std::string_view kExitQuestion = "Do you wish to exit?";
inline constexpr std::string_view kSaveSettingsQuestion = "Save Setting Changes?";
std::string ZurNotInstalledMessage(const EditionRow& edition);
std::string HelpNotInstalledMessage(const EditionRow& edition);
std::string ProgramNotStartedMessage(std::string_view program_path);
std::string MarkersTruncatedMessage(int kept);
// Beat lines with an R-R interval of 0 inside the record, left out of the load.
std::string ZeroIntervalLinesMessage(int64_t count);
// Formats 2 to 6 until their importers exist.
std::string FormatNotAvailableMessage(int format);

// The open dialog's six filters, in the order of the input formats 1 to 6; each
// description ends with its pattern in parentheses.
struct FileFilter {
  std::string description;
  std::string pattern;
};
std::vector<FileFilter> OpenDialogFilters(std::string_view finometer_extension, std::string_view text_extension);
// The six items of File / Default Input Format.
std::vector<std::string> DefaultFormatCaptions(std::string_view finometer_extension, std::string_view text_extension);

}  // namespace vx::varlab
