#pragma once
// The user's registry hive, kept as an ini file: one section per key path
// ("Software\Corvantis\VX-ZAR"), one line per value. The file is
// $CORVANTIS_REGISTRY when set, else $XDG_CONFIG_HOME/Corvantis/registry.ini
// (~/.config/Corvantis/registry.ini).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/ini_file.h"

namespace vx {

class Registry {
 public:
  // Opens the user's registry file (created on the first write).
  Registry();
  explicit Registry(std::filesystem::path path);

  static std::filesystem::path DefaultPath();

  // Key paths are given as in "\Software\Corvantis\VX-ZUR"; leading and
  // trailing "\" are ignored, case is not significant.
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  void WriteString(std::string_view key, std::string_view name, std::string_view value);
  bool KeyExists(std::string_view key) const;

  // A most-recently-used list of at most `capacity` entries stored as
  // "<list_name>0", "<list_name>1", ... under `key`.
  std::vector<std::string> ReadList(std::string_view key, std::string_view list_name) const;
  void WriteList(std::string_view key, std::string_view list_name, const std::vector<std::string>& items);

  // Writes pending changes (also done when the object is destroyed); throws
  // VxError when the file cannot be written or was refused on reading.
  void Flush();
  // Why the registry file was refused (a folder, an over-long line); empty
  // when it was read or does not exist yet. A refused file is never written.
  const std::string& LoadError() const { return file_.LoadError(); }
  const std::filesystem::path& Path() const { return file_.Path(); }

 private:
  static std::string SectionOf(std::string_view key);
  IniFile file_;
};

// The program folder, where the settings files and the example files lie:
// "ProgramDir" under \Software\Corvantis (written by the installer), else the
// folder of the running program; never the current folder, which depends on
// where the program was started from.
std::filesystem::path ProgramFolder(const Registry& registry);

// Moves `item` to the front of `items`, removing an earlier copy (compared as
// written) and keeping at most `capacity` entries.
void PushRecent(std::vector<std::string>& items, const std::string& item, size_t capacity);

}  // namespace vx
