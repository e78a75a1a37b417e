#pragma once
// Everything the analysis program keeps in its five settings files, loaded at
// start and saved (or put back) at exit:
// - the system file, an ini object (SettingsStore);
// - the three appearance sets (SchemeTable) and the set in force (ActiveScheme);
// - the common view settings.
//
// Start: when the registry value "Ainst" is "1" (after an installation) "0"
// is written and then all five files are restored from their factory copies;
// when "0" cannot be written nothing is restored and the report says so. A
// file still missing is restored from its factory copy, else written with
// the built-in defaults, and the start report says so once. Then the custom,
// standard and presentation sets, the common settings and the system file are
// read, in that order. Damaged entries take the built-in defaults; nothing is
// written back to a damaged file unless the settings are saved at exit.
//
// Exit: the closing keys go into the ini object; then either every file is
// written, or the system file gets back its start bytes except for its
// "savesett." line, and the integer files stay untouched.
#include <filesystem>
#include <string>
#include <vector>

#include "common/registry.h"
#include "common/text_file.h"
#include "varlab/settings/common_settings.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/importer_settings.h"
#include "varlab/settings/main_appearance.h"
#include "varlab/settings/scheme_table.h"
#include "varlab/settings/settings_store.h"

namespace vx::varlab {

struct SettingsStartReport {
  bool installation_restore = false;          // "Ainst" was "1"
  std::vector<std::string> restored;          // missing, restored from the factory copy
  std::vector<std::string> defaults_written;  // missing, no copy: built-in defaults written
  std::vector<std::string> not_written;       // missing and not writable: defaults for this run only
  std::vector<std::string> damaged;           // lists with missing or unreadable entries
  // "Ainst" was "1" but could not be cleared (the registry file named here
  // is not writable): nothing was restored.
  std::string installation_flag_stuck;
  // Why the registry file or the system file was refused on reading (a folder,
  // an over-long line); such a file is never written back.
  std::vector<std::string> refused;
  // None of the five files was there: a fresh installation's first start,
  // whose files are written without a word unless a write failed.
  bool fresh_installation = false;

  // The one message for the user; empty when every file was in order.
  std::string Notice() const;
};

// The system keys as read at start (built-in defaults where a key is missing).
struct SystemSettings {
  SavePolicy save_policy = SavePolicy::kAsk;
  std::string data_dir, results_dir;  // empty: "BRHsamples" in the program folder
  int default_format = kFirstInputFormat;
  int active_scheme = kStandardScheme;
  int report_format = 0;
  std::string finometer_extension = "TXT", text_extension = "TXT";
  bool markers_shown = true;
  FrequencyBands bands;
  std::array<ImporterSettings, 5> importers;  // by ImportFormat
};

class VarLabSettings {
 public:
  explicit VarLabSettings(const EditionRow& edition = EditionFor(kEdition));

  // `registry` may be null (no "Ainst" handling). Never throws.
  SettingsStartReport LoadAtStart(const std::filesystem::path& program_dir, Registry* registry);

  const EditionRow& Edition() const { return edition_; }
  SettingsStore& System() { return system_; }
  const SettingsStore& System() const { return system_; }
  const SystemSettings& StartValues() const { return start_values_; }

  SchemeTable& Schemes() { return schemes_; }
  const SchemeTable& Schemes() const { return schemes_; }
  int ActiveScheme() const { return active_scheme_; }
  // The Options menu: the set in force, also written as [System] "screen".
  void ChooseScheme(int scheme);
  // The set in force without touching "screen" (Preferences OK). A number
  // outside 1..3 is ignored.
  void SetActiveScheme(int scheme);
  const SettingsRow& ActiveRow() const { return schemes_.Row(active_scheme_); }

  CommonSettings& Common() { return common_; }
  const CommonSettings& Common() const { return common_; }
  int BPChannel() const { return bp_channel_; }
  void SetBPChannel(int channel);

  // The main window's look from the set in force and the common settings.
  MainAppearance MainWindowAppearance() const;

  // Closing, first step: "Results directory" and the [Freq. Limits] keys.
  void WriteClosingKeys(const std::string& results_dir, const FrequencyBands& bands);
  // A missing or unreadable "savesett." asks: nothing is written that the
  // user did not choose to save.
  SavePolicy ExitPolicy() const { return system_.SaveSettingsPolicy(SavePolicy::kAsk); }
  // Closing, second step, once the policy is resolved (the "Ask me!" answer):
  // true writes the custom, standard, presentation and common files and then
  // the system file; false puts the system file back. Every file is tried;
  // throws VxError naming those that could not be written.
  void SaveAtExit(bool save);

  std::filesystem::path FilePath(std::string_view name) const { return program_dir_ / PathFromUtf8(name); }

 private:
  void RestoreAll();
  void EnsureFile(std::string_view name, const std::vector<std::string>& defaults, SettingsStartReport& report);
  SettingsRow ReadRow(std::string_view name, const SettingsRow& fallback, SettingsStartReport& report);
  SystemSettings ReadSystemSettings() const;

  const EditionRow& edition_;
  std::filesystem::path program_dir_;
  SettingsStore system_;
  SystemSettings start_values_;
  SchemeTable schemes_;
  int active_scheme_ = kStandardScheme;
  CommonSettings common_;
  int bp_channel_ = kFirstBPChannel;
};

}  // namespace vx::varlab
