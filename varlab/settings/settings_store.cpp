/*
 * Reads and writes the program's system settings file through an ini object opened with auto-save
 * off: getters take the caller's current value as default, and those that check a range keep it
 * when the stored value falls outside, while setters change the ini until Save writes it. The
 * constructor keeps the file's bytes as they were at start, and RestoreStartContent writes them
 * back with only the second line, the save policy, replaced, then drops the ini's changes and
 * reloads it.
 */
#include "varlab/settings/settings_store.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "common/error.h"
#include "common/file_check.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "varlab/settings/scheme_table.h"

namespace vx::varlab {
namespace {

constexpr std::string_view kSettingsSection = "settings";
constexpr std::string_view kSaveKey = "savesett.";
constexpr std::string_view kSystemSection = "System";
constexpr std::string_view kBandsSection = "Freq. Limits";
// Index i here matches index i of the FrequencyBands arrays, so ulf is 0 and vhf is 4.
constexpr std::array<std::string_view, 5> kBandKeys = {"ulf", "vlf", "lf", "hf", "vhf"};

std::string CutExtension(std::string extension) {
  if (extension.size() > kMaxExtensionLength) extension.resize(kMaxExtensionLength);
  return extension;
}

// A directory, a missing file or an unreadable one yields an empty string, which WithSecondLine
// later turns into a fresh [settings] header.
std::string ReadBytes(const std::filesystem::path& path) {
  if (IsDirectory(path)) return {};
  std::ifstream in(path, std::ios::binary);
  try {
    return {std::istreambuf_iterator<char>(in), {}};
  } catch (const std::ios_base::failure&) {
    return {};
  }
}

// Rejects NaN or infinite limits, a negative lower limit and an empty or reversed band: 0.04 to
// 0.15 passes, 0.15 to 0.15 and 0.15 to 0.04 fail.
bool ValidBand(double min_hz, double max_hz) {
  return std::isfinite(min_hz) && std::isfinite(max_hz) && min_hz >= 0 && min_hz < max_hz;
}

// The start bytes with their second line replaced. Lines end at LF; a CR
// before it stays part of the ending.
std::string WithSecondLine(const std::string& bytes, const std::string& second_line) {
  const size_t first_end = bytes.find('\n');
  // With no LF at all the whole text counts as the first line and CR LF plus the new second line
  // follow; empty bytes give '[settings]' as that first line.
  if (first_end == std::string::npos) {
    const std::string first = bytes.empty() ? "[" + std::string(kSettingsSection) + "]" : bytes;
    return first + "\r\n" + second_line + "\r\n";
  }
  const size_t second_start = first_end + 1;
  size_t second_end = bytes.find('\n', second_start);
  // A second line without a closing LF runs to the end of the text, so it is replaced whole and a
  // CR LF is added.
  if (second_end == std::string::npos) return bytes.substr(0, second_start) + second_line + "\r\n";
  size_t content_end = second_end;
  // Backing over the CR keeps the old ending: in '[settings]\r\nsavesett.=1\r\n[System]' only
  // 'savesett.=1' is swapped, and '\r\n[System]' follows unchanged.
  if (content_end > second_start && bytes[content_end - 1] == '\r') --content_end;
  return bytes.substr(0, second_start) + second_line + bytes.substr(content_end);
}

}  // namespace

// Trims, upper-cases ASCII letters and cuts to kMaxExtensionLength: ' ibi ' becomes 'IBI'.
std::string NormalizeExtension(std::string_view extension) { return CutExtension(ToUpperAscii(TrimSpace(extension))); }

SettingsStore::SettingsStore(std::filesystem::path system_file)
    : system_file_(std::move(system_file)), ini_(system_file_, /*auto_save=*/false) {
  // The whole file is kept, so that a restore at exit never cuts it short.
  start_bytes_ = ReadBytes(system_file_);
}

SavePolicy SettingsStore::SaveSettingsPolicy(SavePolicy current) const {
  const long long value = ini_.ReadInteger(kSettingsSection, kSaveKey, static_cast<int>(current));
  // Only 0, 1 and 2 map to a policy; a stored 5 or -1 returns the caller's value.
  if (value < 0 || value > 2) return current;
  return static_cast<SavePolicy>(value);
}

void SettingsStore::SetSaveSettingsPolicy(SavePolicy policy) {
  ini_.WriteInteger(kSettingsSection, kSaveKey, static_cast<int>(policy));
}

std::string SettingsStore::DataDirectory(const std::string& current) const {
  return ini_.ReadString(kSystemSection, "Data directory", current);
}

void SettingsStore::SetDataDirectory(std::string_view dir) { ini_.WriteString(kSystemSection, "Data directory", dir); }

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

void SettingsStore::SetDefaultFormat(int format) { ini_.WriteInteger(kSystemSection, "default format", format); }

int SettingsStore::ReportFormat(int current) const {
  const long long value = ini_.ReadInteger(kSystemSection, "Report format", current);
  return value == 0 || value == 1 ? static_cast<int>(value) : current;
}

void SettingsStore::SetReportFormat(int format) { ini_.WriteInteger(kSystemSection, "Report format", format); }

std::string SettingsStore::FinometerExtension(const std::string& current) const {
  // Stored extensions are cut to the maximum length on read and write but, unlike
  // NormalizeExtension, not trimmed or upper-cased.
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

int SettingsStore::ActiveScheme(int current) const {
  const long long value = ini_.ReadInteger(kSystemSection, "screen", current);
  // Values outside 1 to 3, such as a stored 4, keep the current scheme, so an out-of-range stored
  // value cannot reach SchemeTable::Row.
  return IsScheme(value) ? static_cast<int>(value) : current;
}

void SettingsStore::SetActiveScheme(int scheme) { ini_.WriteInteger(kSystemSection, "screen", scheme); }

ImporterSettings SettingsStore::Importer(ImportFormat format, const ImporterSettings& current) const {
  return ReadImporterSettings(ini_, format, current);
}

void SettingsStore::SetImporter(ImportFormat format, const ImporterSettings& settings) {
  WriteImporterSettings(ini_, format, settings);
}

bool SettingsStore::MarkersShown(bool current) const { return ini_.ReadBool("Markers", "show", current); }

void SettingsStore::SetMarkersShown(bool shown) { ini_.WriteBool("Markers", "show", shown); }

FrequencyBands SettingsStore::Bands(const FrequencyBands& current) const {
  FrequencyBands bands = current;
  for (size_t i = 0; i < kBandKeys.size(); ++i) {
    const std::string band(kBandKeys[i]);
    const double min_hz = ini_.ReadFloat(kBandsSection, "f-" + band + "-min", current.min_hz[i]);
    const double max_hz = ini_.ReadFloat(kBandsSection, "f-" + band + "-max", current.max_hz[i]);
    // A band's two limits are taken together or not at all: f-lf-min=0.15 with f-lf-max=0.04 keeps
    // both current limits, while lf-enable is still read on its own.
    if (ValidBand(min_hz, max_hz)) {
      bands.min_hz[i] = min_hz;
      bands.max_hz[i] = max_hz;
    }
    bands.enabled[i] = ini_.ReadBool(kBandsSection, band + "-enable", current.enabled[i]);
  }
  return bands;
}

// Limits are written as given; a bad pair is rejected only when Bands reads it back.
void SettingsStore::SetBands(const FrequencyBands& bands) {
  for (size_t i = 0; i < kBandKeys.size(); ++i) {
    const std::string band(kBandKeys[i]);
    ini_.WriteBool(kBandsSection, band + "-enable", bands.enabled[i]);
    ini_.WriteFloat(kBandsSection, "f-" + band + "-min", bands.min_hz[i]);
    ini_.WriteFloat(kBandsSection, "f-" + band + "-max", bands.max_hz[i]);
  }
}

void SettingsStore::Save() { ini_.Save(); }

// Every byte of the start file except its second line comes back, whatever Save wrote during the
// session.
void SettingsStore::RestoreStartContent() {
  // The file's first section is [settings] and its second line the policy.
  // The value as it stands, even when it is no policy, so that such a file
  // comes back unchanged too.
  const std::string value = ini_.ValueExists(kSettingsSection, kSaveKey)
                                ? ini_.ReadString(kSettingsSection, kSaveKey)
                                : std::to_string(static_cast<int>(SaveSettingsPolicy()));
  // A stored 'savesett.=7' comes back as 'savesett.=7'; with no key the line gets the number
  // SaveSettingsPolicy returns for its default.
  const std::string save_line = std::string(kSaveKey) + "=" + value;
  const std::string bytes = WithSecondLine(start_bytes_, save_line);
  TextFileWriter writer(system_file_);
  writer.Write(bytes);
  writer.Close();
  // Dropping the ini's pending changes and reloading makes it match the file just written;
  // otherwise a later Save would write the session's values back over it.
  ini_.DiscardChanges();
  ini_.Reload();
}

}  // namespace vx::varlab
