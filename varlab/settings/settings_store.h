#pragma once
// The system settings file of the analysis program ("vxBPVsys.cfg" in the
// program folder): an ini object held in memory for the whole run, plus the
// file's lines as they were at start, so that the exit policy ("savesett.")
// can either write the changes or put the file back as it was.
//
// Reads take the caller's current value as the default, so a missing key (or
// a value out of its range) leaves a setting as it is. Everything else in the
// file is kept and written back untouched.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"
#include "varlab/settings/importer_settings.h"

namespace vx::varlab {

// [settings] "savesett.": what happens to the settings at exit.
enum class SavePolicy { kSave = 0, kDiscard = 1, kAsk = 2 };

inline constexpr int kFirstInputFormat = 1;  // BRH
inline constexpr int kLastInputFormat = 6;   // Text format
inline constexpr size_t kMaxExtensionLength = 4;

// Frequency bands in the order ULF, VLF, LF, HF, VHF (Hz).
struct FrequencyBands {
  std::array<double, 5> min_hz{}, max_hz{};
  std::array<bool, 5> enabled{};
};

class SettingsStore {
 public:
  SettingsStore() = default;
  // Reads the file when it exists; a missing file gives empty settings.
  explicit SettingsStore(std::filesystem::path system_file);

  const std::filesystem::path& SystemFile() const { return system_file_; }
  // The ini object itself, for the sections the importers and the Preferences
  // dialog own.
  IniFile& Ini() { return ini_; }
  const IniFile& Ini() const { return ini_; }

  SavePolicy SaveSettingsPolicy(SavePolicy current = SavePolicy::kSave) const;
  void SetSaveSettingsPolicy(SavePolicy policy);

  std::string DataDirectory(const std::string& current = {}) const;
  void SetDataDirectory(std::string_view dir);
  std::string ResultsDirectory(const std::string& current = {}) const;
  void SetResultsDirectory(std::string_view dir);
  // 1 BRH .. 6 Text; a value outside that range keeps `current`.
  int DefaultFormat(int current = kFirstInputFormat) const;
  void SetDefaultFormat(int format);
  // 0 A4, 1 Letter.
  int ReportFormat(int current = 0) const;
  void SetReportFormat(int format);

  // File extensions of the Finometer and Text formats, at most four characters.
  std::string FinometerExtension(const std::string& current = {}) const;
  void SetFinometerExtension(std::string_view extension);
  std::string TextExtension(const std::string& current = {}) const;
  void SetTextExtension(std::string_view extension);

  // [System] "screen": the appearance set in force, 1..3.
  int ActiveScheme(int current) const;
  void SetActiveScheme(int scheme);

  // The importers' sections.
  ImporterSettings Importer(ImportFormat format, const ImporterSettings& current) const;
  void SetImporter(ImportFormat format, const ImporterSettings& settings);

  // [Markers] "show".
  bool MarkersShown(bool current) const;
  void SetMarkersShown(bool shown);

  // [Freq. Limits]: keys missing from the file keep the values of `current`,
  // and so does a band whose limits are not 0 <= min < max.
  FrequencyBands Bands(const FrequencyBands& current) const;
  void SetBands(const FrequencyBands& bands);

  // Exit: write the ini object to the file.
  void Save();
  // Exit without saving: the file gets back its bytes from the start, except
  // for the second line, which becomes "savesett.=" and the current policy.
  // The whole file is kept (not only its first lines) and its line endings
  // stay as they were. Throws VxError when the file cannot be written.
  void RestoreStartContent();

 private:
  std::filesystem::path system_file_;
  IniFile ini_;
  std::string start_bytes_;
};

// Upper-cased and cut to four characters, as the Preferences dialog stores them.
std::string NormalizeExtension(std::string_view extension);

}  // namespace vx::varlab
