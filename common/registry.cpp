/*
 * Maps registry key paths onto sections of an auto-saving IniFile. Each value is one entry of its
 * section, and a list is stored as numbered values "<name>0", "<name>1", and so on. ProgramFolder
 * reads the installer's entry through a Registry, and PushRecent prepares the vector that
 * WriteList stores.
 */
#include "common/registry.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "common/platform.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx {

std::filesystem::path Registry::DefaultPath() {
  // The environment variable names the whole file. Otherwise the config folder comes from
  // XDG_CONFIG_HOME, then HOME/.config, then APPDATA, and finally the current folder; an empty
  // variable counts as unset.
  if (const char* custom = std::getenv("CORVANTIS_REGISTRY"); custom && *custom) return PathFromUtf8(custom);
  std::filesystem::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    config = PathFromUtf8(xdg);
  else if (const char* home = std::getenv("HOME"); home && *home)
    config = PathFromUtf8(home) / ".config";
  else if (const char* profile = std::getenv("APPDATA"); profile && *profile)
    config = PathFromUtf8(profile);
  else
    config = std::filesystem::current_path();
  return config / "Corvantis" / "registry.ini";
}

Registry::Registry() : Registry(DefaultPath()) {}

Registry::Registry(std::filesystem::path path) : file_(std::move(path), /*auto_save=*/true) {}

// "\Software\Corvantis\" becomes the section "Software\Corvantis".
std::string Registry::SectionOf(std::string_view key) { return std::string(TrimChar(key, '\\')); }

std::optional<std::string> Registry::ReadString(std::string_view key, std::string_view name) const {
  // Checked first so that an absent value gives nullopt rather than whatever IniFile::ReadString
  // returns for a missing entry.
  if (!file_.ValueExists(SectionOf(key), name)) return std::nullopt;
  return file_.ReadString(SectionOf(key), name);
}

void Registry::WriteString(std::string_view key, std::string_view name, std::string_view value) {
  file_.WriteString(SectionOf(key), name, value);
}

bool Registry::KeyExists(std::string_view key) const { return file_.SectionExists(SectionOf(key)); }

std::vector<std::string> Registry::ReadList(std::string_view key, std::string_view list_name) const {
  std::vector<std::string> items;
  for (int i = 0;; ++i) {
    auto item = ReadString(key, std::string(list_name) + std::to_string(i));
    // Reading stops at the first missing or empty entry, so a gap at "Recent2" hides "Recent3" and
    // every entry after it.
    if (!item || item->empty()) break;
    items.push_back(*item);
  }
  return items;
}

void Registry::WriteList(std::string_view key, std::string_view list_name, const std::vector<std::string>& items) {
  const std::string section = SectionOf(key);
  // Every existing entry named list_name plus a number is deleted before the new items are
  // written, so a shorter list leaves no stale higher-numbered entries. "Recent10" is deleted, but
  // "RecentX" is kept because its suffix is not an integer.
  for (const auto& name : file_.KeyNames(section))
    if (name.size() > list_name.size() && EqualsNoCase(name.substr(0, list_name.size()), list_name) &&
        ParseInt(name.substr(list_name.size())))
      file_.DeleteKey(section, name);
  for (size_t i = 0; i < items.size(); ++i)
    file_.WriteString(section, std::string(list_name) + std::to_string(i), items[i]);
}

void Registry::Flush() {
  if (!file_.IsModified()) return;
  std::error_code ignored;
  // The default folder may not exist yet. A failure here is ignored, and Save then reports the
  // problem.
  std::filesystem::create_directories(file_.Path().parent_path(), ignored);
  file_.Save();
}

std::filesystem::path ProgramFolder(const Registry& registry) {
  // An empty ProgramDir is treated like a missing one.
  const std::string folder = registry.ReadString("\\Software\\Corvantis", "ProgramDir").value_or("");
  return folder.empty() ? ExecutableFolder() : PathFromUtf8(folder);
}

void PushRecent(std::vector<std::string>& items, const std::string& item, size_t capacity) {
  // Example: items {a, b, c}, pushing b with capacity 2, gives {b, a}.
  items.erase(std::remove(items.begin(), items.end(), item), items.end());
  items.insert(items.begin(), item);
  if (items.size() > capacity) items.resize(capacity);
}

}  // namespace vx
