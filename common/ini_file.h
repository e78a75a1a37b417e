#pragma once
// An ini file held whole in memory. Section and key names compare without
// regard to case; sections, keys, comments and their order are kept as read.
// The file is written by Save(), and by the destructor when something was
// changed and auto-save is on (the settings object writes itself when freed).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class IniFile {
 public:
  IniFile() = default;
  // Reads `path` when it exists; a missing file gives an empty object.
  explicit IniFile(std::filesystem::path path, bool auto_save = true);
  ~IniFile();
  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;
  IniFile(IniFile&&) = default;
  IniFile& operator=(IniFile&&) = default;

  // Replaces the content with the file's; false when it could not be read.
  // A file that exists but is not read whole (a folder, a read error, a line
  // longer than kMaxLineLength) leaves the object empty with LoadError() set.
  bool Reload();
  // Why the file was refused; empty when it was read whole or is missing.
  const std::string& LoadError() const { return load_error_; }
  // Writes the content (CR LF); throws VxError on failure, and for a refused
  // file, which is never written back from what was read of it.
  void Save();

  // The longest line read; a longer one refuses the file.
  static constexpr size_t kMaxLineLength = 1 << 20;
  // Forget the changes: the destructor will not write them.
  void DiscardChanges() { modified_ = false; }
  bool IsModified() const { return modified_; }
  const std::filesystem::path& Path() const { return path_; }
  void SetAutoSave(bool on) { auto_save_ = on; }

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
  // Whole numbers; a value that is not one gives `fallback`.
  long long ReadInteger(std::string_view section, std::string_view key, long long fallback) const;
  // Reals read leniently ("0,04" reads as 0.04); anything else gives `fallback`.
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
  // "0" is false, any other whole number true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, long long value);
  // Written in the shortest form (FloatToStr).
  void WriteFloat(std::string_view section, std::string_view key, double value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  void DeleteKey(std::string_view section, std::string_view key);
  void EraseSection(std::string_view section);

  // The file's text as it would be saved (lines without their endings).
  std::vector<std::string> ToLines() const;
  void FromLines(const std::vector<std::string>& lines);

 private:
  struct Entry {
    std::string key;    // empty for a comment or blank line
    std::string value;  // the raw line for a comment or blank line
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };
  const Section* FindSection(std::string_view name) const;
  Section& SectionFor(std::string_view name);
  const Entry* FindEntry(std::string_view section, std::string_view key) const;

  std::filesystem::path path_;
  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<Section> sections_;
  std::string load_error_;
  bool modified_ = false;
  bool auto_save_ = false;
};

}  // namespace vx
