/*
 * Reads the whole file into lines and parses them into a preamble and an ordered list of sections
 * of entries; ToLines writes the same structure back. Comments and blank lines stay as keyless
 * entries, so a round trip keeps the layout. Lookups scan sections and keys in order with
 * case-insensitive comparison, and each write marks the object modified so the destructor can
 * auto-save. A recorded load error makes Save throw, so a file that was only partly read is never
 * written over.
 */
#include "common/ini_file.h"

#include <algorithm>

#include "common/error.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx {

// Reload runs at construction, so the object holds the file's content at once; a missing file
// leaves it empty.
IniFile::IniFile(std::filesystem::path path, bool auto_save) : path_(std::move(path)), auto_save_(auto_save) {
  Reload();
}

// Writes only when auto-save is on, something changed and there is a path. For a refused file Save
// throws and the throw is swallowed here, so that file stays as it was.
IniFile::~IniFile() {
  if (auto_save_ && modified_ && !path_.empty()) {
    try {
      Save();
    } catch (...) {
      // A destructor cannot report; a failed write leaves the old file.
    }
  }
}

bool IniFile::Reload() {
  // All state is cleared first, so every early return below leaves an empty object with no pending
  // changes.
  preamble_.clear();
  sections_.clear();
  modified_ = false;
  load_error_.clear();
  if (path_.empty()) return false;
  try {
    TextLineReader reader(path_);
    // A reader that did not open returns false without setting load_error_, so the file counts as
    // missing rather than refused.
    if (!reader.IsOpen()) return false;
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line, kMaxLineLength)) {
      // A line cut at kMaxLineLength refuses the whole file. Nothing is parsed, and the error
      // names the line, so Save will later refuse to write over the file.
      if (reader.LastLineWasCut()) {
        load_error_ = PathToUtf8(path_) + ", line " + std::to_string(reader.LineNumber()) + ": longer than " +
                      std::to_string(kMaxLineLength) + " characters. The file was not read.";
        return false;
      }
      lines.push_back(std::move(line));
    }
    FromLines(lines);
    return true;
  } catch (const VxError& error) {
    load_error_ = error.what();
    return false;
  }
}

void IniFile::FromLines(const std::vector<std::string>& lines) {
  preamble_.clear();
  sections_.clear();
  for (const auto& raw : lines) {
    std::string_view line = TrimSpace(raw);
    // A trimmed line framed by brackets opens a section; "[]" opens one whose name is empty.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections_.push_back({std::string(line.substr(1, line.size() - 2)), {}});
      continue;
    }
    Entry entry;
    const size_t eq = line.find('=');
    // A key needs a line that is not a comment and has '=' after at least one character. The key
    // is trimmed, but the value keeps the spaces after '='. Anything else, "=x" included, is kept
    // as a keyless line.
    if (!line.empty() && line.front() != ';' && eq != std::string_view::npos && eq > 0) {
      entry.key = std::string(TrimSpace(line.substr(0, eq)));
      entry.value = std::string(line.substr(eq + 1));
    } else {
      // The untrimmed line is stored so that ToLines gives it back unchanged.
      entry.value = raw;
    }
    // Lines before the first section go to the preamble as raw text, even ones shaped like keys,
    // so no key lookup ever sees them.
    if (sections_.empty())
      preamble_.push_back(raw);
    else
      sections_.back().entries.push_back(std::move(entry));
  }
}

std::vector<std::string> IniFile::ToLines() const {
  std::vector<std::string> lines = preamble_;
  for (const auto& section : sections_) {
    lines.push_back("[" + section.name + "]");
    // Keyless entries write back their raw text, while keyed ones are rebuilt as key=value, so
    // spaces that stood around a key are lost.
    for (const auto& entry : section.entries)
      lines.push_back(entry.key.empty() ? entry.value : entry.key + "=" + entry.value);
  }
  return lines;
}

void IniFile::Save() {
  // A refused file is never written over, whatever was changed after the refusal.
  if (!load_error_.empty()) throw VxError(load_error_ + " It is not written over.");
  WriteTextLines(path_, ToLines());
  // Cleared only after the write succeeds; a throw leaves the object marked as modified.
  modified_ = false;
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  for (const auto& section : sections_)
    if (EqualsNoCase(section.name, name)) return &section;
  return nullptr;
}

// Finds the section by name or appends a new one at the end, so writing to an absent section
// creates it.
IniFile::Section& IniFile::SectionFor(std::string_view name) {
  for (auto& section : sections_)
    if (EqualsNoCase(section.name, name)) return section;
  sections_.push_back({std::string(name), {}});
  return sections_.back();
}

const IniFile::Entry* IniFile::FindEntry(std::string_view section, std::string_view key) const {
  const Section* found = FindSection(section);
  if (!found) return nullptr;
  // Keyless entries are skipped so a comment can never match; when a key appears twice, the first
  // one wins.
  for (const auto& entry : found->entries)
    if (!entry.key.empty() && EqualsNoCase(entry.key, key)) return &entry;
  return nullptr;
}

bool IniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindEntry(section, key) != nullptr;
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const auto& section : sections_) names.push_back(section.name);
  return names;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = FindSection(section))
    for (const auto& entry : found->entries)
      if (!entry.key.empty()) names.push_back(entry.key);
  return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const Entry* entry = FindEntry(section, key);
  return entry ? entry->value : std::string(fallback);
}

long long IniFile::ReadInteger(std::string_view section, std::string_view key, long long fallback) const {
  const Entry* entry = FindEntry(section, key);
  if (!entry) return fallback;
  // A value that is not a whole number gives the fallback, so "abc" reads as 7 in the tests.
  return ParseInt(entry->value).value_or(fallback);
}

double IniFile::ReadFloat(std::string_view section, std::string_view key, double fallback) const {
  const Entry* entry = FindEntry(section, key);
  if (!entry) return fallback;
  return ParseRealLenient(entry->value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // The fallback is passed as 0 or 1, so a missing key or a non-number gives it back unchanged.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  Section& target = SectionFor(section);
  modified_ = true;
  for (auto& entry : target.entries) {
    // An existing key keeps its place and its own spelling of the name; only the value changes.
    if (!entry.key.empty() && EqualsNoCase(entry.key, key)) {
      entry.value = std::string(value);
      return;
    }
  }
  // New keys go after the last key of the section, before trailing blank lines.
  auto insert_at = target.entries.end();
  // Steps back over trailing blank entries, so with k1, k2 and a blank line a new k3 goes between
  // k2 and the blank. A comment stops the walk, so a new key can land after a trailing comment.
  while (insert_at != target.entries.begin() && std::prev(insert_at)->key.empty() &&
         TrimSpace(std::prev(insert_at)->value).empty())
    --insert_at;
  target.entries.insert(insert_at, Entry{std::string(key), std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, long long value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  WriteString(section, key, FloatToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
  // Every section with a matching name is visited, so the key leaves duplicate sections too, with
  // every matching entry in each.
  for (auto& target : sections_) {
    if (!EqualsNoCase(target.name, section)) continue;
    auto& entries = target.entries;
    auto it = std::remove_if(entries.begin(), entries.end(),
                             [&](const Entry& entry) { return !entry.key.empty() && EqualsNoCase(entry.key, key); });
    if (it != entries.end()) {
      entries.erase(it, entries.end());
      modified_ = true;
    }
  }
}

void IniFile::EraseSection(std::string_view section) {
  // Removes every section of that name, duplicates included; modified_ is set only when something
  // was removed.
  auto it = std::remove_if(sections_.begin(), sections_.end(),
                           [&](const Section& s) { return EqualsNoCase(s.name, section); });
  if (it != sections_.end()) {
    sections_.erase(it, sections_.end());
    modified_ = true;
  }
}

}  // namespace vx
