#pragma once
// Line-oriented 8-bit text files: Windows-1252 bytes, CR LF on write, CR LF or
// LF accepted on read. Strings hold the file's bytes unchanged; the window layer
// converts them for display with Cp1252ToUtf8.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Reads one line at a time; the line ending (LF, CR LF, or a lone CR before
// the end of file) is not part of the line.
class TextLineReader {
 public:
  explicit TextLineReader(const std::filesystem::path& path);
  bool IsOpen() const { return stream_.is_open(); }
  // False at the end of the file. A line longer than `max_length` bytes is cut
  // there; the rest of it is skipped (guards against binary files).
  bool ReadLine(std::string& line, size_t max_length = 1 << 20);
  // Lines read so far.
  int64_t LineNumber() const { return line_number_; }

 private:
  std::ifstream stream_;
  int64_t line_number_ = 0;
};

// The whole file as lines; nullopt when it cannot be opened.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes lines, each ended by CR LF. Throws VxError when the file cannot be
// written.
class TextFileWriter {
 public:
  explicit TextFileWriter(const std::filesystem::path& path);
  void WriteLine(std::string_view line);
  // Flushes and closes; throws VxError on a write failure.
  void Close();

 private:
  std::filesystem::path path_;
  std::ofstream stream_;
};

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Windows-1252 <-> UTF-8. Characters outside the code page become "?".
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);

// A path from UTF-8 text and back, so that core code never depends on the
// platform's narrow encoding.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace vx
