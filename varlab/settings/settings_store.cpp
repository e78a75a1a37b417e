#include "varlab/settings/settings_store.h"

#include "common/strings.h"
#include "common/text_file.h"

namespace vx::varlab {
namespace {

constexpr std::string_view kSettingsSection = "settings";
constexpr std::string_view kSaveKey = "savesett.";
constexpr std::string_view kSystemSection = "System";
constexpr std::string_view kBandsSection = "Freq. Limits";
constexpr std::array<std::string_view, 5> kBandKeys = {"ulf", "vlf", "lf", "hf", "vhf"};

std::string CutExtension(std::string extension) {
  if (extension.size() > kMaxExtensionLength) extension.resize(kMaxExtensionLength);
  return extension;
}

}  // namespace

std::string NormalizeExtension(std::string_view extension) {
  return CutExtension(ToUpperAscii(TrimSpace(extension)));
}

SettingsStore::SettingsStore(std::filesystem::path system_file)
    : system_file_(std::move(system_file)), ini_(system_file_, /*auto_save=*/false) {
  // Every line is kept (not only the first ones), so that a restore at exit
  // never cuts a long file short.
  if (auto lines = ReadTextLines(system_file_)) start_lines_ = std::move(*lines);
}

SavePolicy SettingsStore::SaveSettingsPolicy(SavePolicy current) const {
  const long long value = ini_.ReadInteger(kSettingsSection, kSaveKey, static_cast<int>(current));
  if (value < 0 || value > 2) return current;
  return static_cast<SavePolicy>(value);
}

void SettingsStore::SetSaveSettingsPolicy(SavePolicy policy) {
  ini_.WriteInteger(kSettingsSection, kSaveKey, static_cast<int>(policy));
}

std::string SettingsStore::DataDirectory(const std::string& current) const {
  return ini_.ReadString(kSystemSection, "Data directory", current);
}

void SettingsStore::SetDataDirectory(std::string_view dir) {
  ini_.WriteString(kSystemSection, "Data directory", dir);
}

std::string SettingsStore::ResultsDirectory(const std::string& current) const {
  return ini_.ReadString(kSystemSection, "Results directory", current);
}

void SettingsStore::SetResultsDirectory(std::string_view dir) {
  ini_.WriteString(kSystemSection, "Results directory", dir);
}

int SettingsStore::DefaultFormat(int current) const {
  const long long value = ini_.ReadInteger(kSystemSection, "default format", current);
  return value >= kFirstInputFormat && value <= kLastInputFormat ? static_cast<int>(value) : current;
}

void SettingsStore::SetDefaultFormat(int format) {
  ini_.WriteInteger(kSystemSection, "default format", format);
}

int SettingsStore::ReportFormat(int current) const {
  const long long value = ini_.ReadInteger(kSystemSection, "Report format", current);
  return value == 0 || value == 1 ? static_cast<int>(value) : current;
}

void SettingsStore::SetReportFormat(int format) { ini_.WriteInteger(kSystemSection, "Report format", format); }

std::string SettingsStore::FinometerExtension(const std::string& current) const {
  return CutExtension(ini_.ReadString("Finometer Format", "file extension", current));
}

void SettingsStore::SetFinometerExtension(std::string_view extension) {
  ini_.WriteString("Finometer Format", "file extension", CutExtension(std::string(extension)));
}

// The key is spelled "exstension" in every settings file in the field.
std::string SettingsStore::TextExtension(const std::string& current) const {
  return CutExtension(ini_.ReadString("Text Format", "file exstension", current));
}

void SettingsStore::SetTextExtension(std::string_view extension) {
  ini_.WriteString("Text Format", "file exstension", CutExtension(std::string(extension)));
}

bool SettingsStore::MarkersShown(bool current) const { return ini_.ReadBool("Markers", "show", current); }

void SettingsStore::SetMarkersShown(bool shown) { ini_.WriteBool("Markers", "show", shown); }

FrequencyBands SettingsStore::Bands(const FrequencyBands& current) const {
  FrequencyBands bands = current;
  for (size_t i = 0; i < kBandKeys.size(); ++i) {
    const std::string band(kBandKeys[i]);
    bands.min_hz[i] = ini_.ReadFloat(kBandsSection, "f-" + band + "-min", current.min_hz[i]);
    bands.max_hz[i] = ini_.ReadFloat(kBandsSection, "f-" + band + "-max", current.max_hz[i]);
    bands.enabled[i] = ini_.ReadBool(kBandsSection, band + "-enable", current.enabled[i]);
  }
  return bands;
}

void SettingsStore::SetBands(const FrequencyBands& bands) {
  for (size_t i = 0; i < kBandKeys.size(); ++i) {
    const std::string band(kBandKeys[i]);
    ini_.WriteBool(kBandsSection, band + "-enable", bands.enabled[i]);
    ini_.WriteFloat(kBandsSection, "f-" + band + "-min", bands.min_hz[i]);
    ini_.WriteFloat(kBandsSection, "f-" + band + "-max", bands.max_hz[i]);
  }
}

void SettingsStore::Save() { ini_.Save(); }

void SettingsStore::RestoreStartContent() {
  const std::string save_line =
      std::string(kSaveKey) + "=" + std::to_string(static_cast<int>(SaveSettingsPolicy()));
  std::vector<std::string> lines;
  // The file's first section is [settings] and its second line the policy.
  lines.push_back(start_lines_.empty() ? "[" + std::string(kSettingsSection) + "]" : start_lines_[0]);
  lines.push_back(save_line);
  for (size_t i = 2; i < start_lines_.size(); ++i) lines.push_back(start_lines_[i]);
  WriteTextLines(system_file_, lines);
  ini_.DiscardChanges();
  ini_.Reload();
}

}  // namespace vx::varlab
