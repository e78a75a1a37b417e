#pragma once
// The preparation program's settings for one run: the settings file
// "vxFPsys.cfg" as an ini object kept for the whole run, the lines it held at
// start (for the save policy), and the two layout tables.
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/import/input_format.h"
#include "beatforge/settings/layout_table.h"
#include "common/ini_file.h"

namespace vx::beatforge {

// "savesett.": what closing does with the changes of the run.
enum class SavePolicy { kSave = 0, kDiscard = 1, kAsk = 2 };

inline constexpr int kStandardScreen = 1;
inline constexpr int kCustomScreen = 3;

class PreparationSettings {
 public:
  // Reads the three files in `program_dir`. A missing or damaged file is made
  // anew from its factory copy, or from the built-in defaults without one; the
  // other files are kept. Each such file is named once in Notices().
  explicit PreparationSettings(std::filesystem::path program_dir);

  const std::filesystem::path& ProgramDir() const { return program_dir_; }
  IniFile& Ini() { return ini_; }
  const IniFile& Ini() const { return ini_; }
  const std::vector<std::string>& Notices() const { return notices_; }
  const std::vector<std::string>& StartLines() const { return start_lines_; }

  // Writes the settings file now (values that are "saved at once").
  void SaveNow();

  SavePolicy Policy() const;
  void SetPolicy(SavePolicy policy);

  int Screen() const;  // kStandardScreen or kCustomScreen
  void SetScreen(int screen);
  LayoutTable& Layout(int screen) { return screen == kCustomScreen ? custom_ : standard_; }
  LayoutTable& ActiveLayout() { return Layout(Screen()); }
  const LayoutTable& ActiveLayout() const { return Screen() == kCustomScreen ? custom_ : standard_; }

  InputFormat DefaultFormat() const;
  void SetDefaultFormat(InputFormat format);

  // The format's "source directory" ("ADC directory" for the multichannel
  // format), or `ProgramDir`/FPsamples when empty.
  std::filesystem::path SourceFolder(InputFormat format) const;
  void SetSourceFolder(InputFormat format, const std::filesystem::path& folder);
  // "BRH directory", or `ProgramDir`/BRHsamples when empty.
  std::filesystem::path BrhDirectory() const;
  bool ResultPathIsSourcePath() const;

  // Closing: with `keep_changes` both layout tables and the settings file are
  // written; without, the settings file gets back its start content with only
  // its "savesett." line brought up to date. Throws VxError on a write failure.
  void Close(bool keep_changes);

 private:
  std::filesystem::path File(std::string_view name) const;
  void OpenSettingsFile();
  LayoutTable OpenLayout(std::string_view name);

  std::filesystem::path program_dir_;
  std::vector<std::string> notices_;
  std::vector<std::string> start_lines_;
  IniFile ini_;
  LayoutTable standard_{};
  LayoutTable custom_{};
};

}  // namespace vx::beatforge
