/*
 * Holds the program's settings: the INI file headed "[settings]" and the Standard and Custom
 * layout tables, all in the program folder. The constructor opens the settings file first and then
 * both layouts. Each file that is missing or unreadable is restored from a factory copy or written
 * with defaults, and its name is added to notices_. Getters and setters go through ini_. Close
 * either saves the layouts and the INI, or rewrites the settings file as it was at opening,
 * changing only the save-policy line.
 */
#include "beatforge/settings/preparation_settings.h"

#include "beatforge/import/import_options.h"
#include "beatforge/settings/edition.h"
#include "beatforge/settings/program_folder.h"
#include "common/error.h"
#include "common/factory_copy.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr std::string_view kSettingsSection = "settings";
constexpr std::string_view kSaveKey = "savesett.";
constexpr std::string_view kGeneral = "General";

// A settings file starts with its "settings" section header.
bool LooksLikeSettingsFile(const std::vector<std::string>& lines) {
  return !lines.empty() && EqualsNoCase(TrimSpace(lines.front()), "[settings]");
}

std::string_view SourceKey(InputFormat format) {
  // The multichannel binary format keeps its folder under "ADC directory"; every other format uses
  // "source directory" in its own section.
  return format == InputFormat::kMultichannelBinary ? "ADC directory" : "source directory";
}

}  // namespace

PreparationSettings::PreparationSettings(std::filesystem::path program_dir) : program_dir_(std::move(program_dir)) {
  OpenSettingsFile();
  standard_ = OpenLayout(kStandardLayoutFile);
  custom_ = OpenLayout(kCustomLayoutFile);
}

std::filesystem::path PreparationSettings::File(std::string_view name) const {
  return program_dir_ / PathFromUtf8(name);
}

void PreparationSettings::OpenSettingsFile() {
  const auto path = File(kSystemSettingsFile);
  auto lines = ReadTextLines(path);
  if (!lines || !LooksLikeSettingsFile(*lines)) {
    notices_.push_back(std::string(kSystemSettingsFile));
    // When the restore fails, a minimal file with policy 0 is written. The file is then read again
    // and throws if it still does not start with "[settings]".
    if (RestoreFromFactoryCopy(path, kFactoryCopyLines) != RestoreResult::kRestored)
      WriteTextLines(path, {"[settings]", "savesett.=0"});
    lines = ReadTextLines(path);
    if (!lines || !LooksLikeSettingsFile(*lines)) throw VxError("Cannot write " + PathToUtf8(path));
  }
  start_lines_ = *lines;
  ini_ = IniFile(path, false);
}

LayoutTable PreparationSettings::OpenLayout(std::string_view name) {
  const auto path = File(name);
  if (auto table = ReadLayoutTable(path)) return *table;
  notices_.push_back(std::string(name));
  // The order is the file as it stands, then the factory copy, then DefaultLayout written to disk,
  // so a table is returned unless that write throws.
  if (RestoreFromFactoryCopy(path, kFactoryCopyLines) == RestoreResult::kRestored)
    if (auto table = ReadLayoutTable(path)) return *table;
  const LayoutTable defaults = DefaultLayout();
  WriteLayoutTable(path, defaults);
  return defaults;
}

void PreparationSettings::SaveNow() { ini_.Save(); }

SavePolicy PreparationSettings::Policy() const {
  const auto value = ini_.ReadInteger(kSettingsSection, kSaveKey, 0);
  // 1 means discard, 2 means ask, and any other value, including 0 for a missing key, means save.
  return value == 1 ? SavePolicy::kDiscard : value == 2 ? SavePolicy::kAsk : SavePolicy::kSave;
}

void PreparationSettings::SetPolicy(SavePolicy policy) {
  ini_.WriteInteger(kSettingsSection, kSaveKey, static_cast<int>(policy));
}

int PreparationSettings::Screen() const {
  // Any stored value other than kCustomScreen reads as the standard screen.
  return ini_.ReadInteger(kGeneral, "screen", kStandardScreen) == kCustomScreen ? kCustomScreen : kStandardScreen;
}

void PreparationSettings::SetScreen(int screen) {
  ini_.WriteInteger(kGeneral, "screen", screen == kCustomScreen ? kCustomScreen : kStandardScreen);
}

InputFormat PreparationSettings::DefaultFormat() const {
  // A missing key reads as format number 6, and a number InputFormatFromNumber rejects falls back
  // to kAcqKnowledge.
  return InputFormatFromNumber(ini_.ReadInteger(kGeneral, "default format", 6)).value_or(InputFormat::kAcqKnowledge);
}

void PreparationSettings::SetDefaultFormat(InputFormat format) {
  ini_.WriteInteger(kGeneral, "default format", static_cast<int>(format));
}

std::filesystem::path PreparationSettings::SourceFolder(InputFormat format) const {
  const std::string folder = ini_.ReadString(SettingsSection(format), SourceKey(format));
  // An empty or missing entry means the FPsamples folder inside the program folder.
  return folder.empty() ? program_dir_ / PathFromUtf8(kSamplesFolder) : PathFromUtf8(folder);
}

void PreparationSettings::SetSourceFolder(InputFormat format, const std::filesystem::path& folder) {
  ini_.WriteString(SettingsSection(format), SourceKey(format), PathToUtf8(folder));
}

std::filesystem::path PreparationSettings::BrhDirectory() const {
  const std::string folder = ini_.ReadString(kGeneral, "BRH directory");
  return folder.empty() ? program_dir_ / PathFromUtf8(kBrhFolder) : PathFromUtf8(folder);
}

bool PreparationSettings::ResultPathIsSourcePath() const {
  return ini_.ReadBool(kGeneral, "result path is source path", false);
}

void PreparationSettings::Close(bool keep_changes) {
  if (keep_changes) {
    WriteLayoutTable(File(kStandardLayoutFile), standard_);
    WriteLayoutTable(File(kCustomLayoutFile), custom_);
    ini_.Save();
    return;
  }
  std::vector<std::string> lines = start_lines_;
  // The policy is read before DiscardChanges, so a policy set during the session survives the
  // discard.
  const std::string save_line = std::string(kSaveKey) + "=" + std::to_string(static_cast<int>(Policy()));
  bool replaced = false;
  for (auto& line : lines) {
    const std::string_view text = TrimSpace(line);
    // Matches "savesett." case-insensitively, followed by optional spaces and "=", as in
    // "SaveSett. = 2".
    if (text.size() > kSaveKey.size() && EqualsNoCase(text.substr(0, kSaveKey.size()), kSaveKey) &&
        TrimSpace(text.substr(kSaveKey.size())).starts_with('=')) {
      line = save_line;
      replaced = true;
      break;
    }
  }
  // start_lines_ always begins with "[settings]", so the inserted line lands just inside that
  // section.
  if (!replaced) lines.insert(lines.begin() + 1, save_line);
  ini_.DiscardChanges();
  WriteTextLines(File(kSystemSettingsFile), lines);
}

}  // namespace vx::beatforge
