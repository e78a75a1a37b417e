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
  // Throws VxError when `path` is a folder.
  explicit TextLineReader(const std::filesystem::path& path);
  bool IsOpen() const { return stream_.is_open(); }
  // False at the end of the file. A line longer than `max_length` bytes is cut
  // there; the rest of it is skipped (guards against binary files), and
  // LastLineWasCut() tells. Throws VxError on a read error.
  bool ReadLine(std::string& line, size_t max_length = 1 << 20);
  bool LastLineWasCut() const { return cut_; }
  // Lines read so far.
  int64_t LineNumber() const { return line_number_; }

 private:
  std::filesystem::path path_;
  std::ifstream stream_;
  int64_t line_number_ = 0;
  bool cut_ = false;
};

// The whole file as lines; nullopt when it cannot be opened. Throws VxError
// when `path` is a folder or cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path);

// Writes lines, each ended by CR LF, into a temporary file beside `path`;
// Close() flushes it to the disk and renames it over `path`, so a reader or a
// crash sees either the old file or the new one whole. On any failure the
// temporary file is removed, the old file stays as it was, and VxError says so.
// A writer destroyed without Close() (an exception on the way) leaves the old
// file too.
class TextFileWriter {
 public:
  explicit TextFileWriter(const std::filesystem::path& path);
  ~TextFileWriter();
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;

  void WriteLine(std::string_view line);
  // Bytes as they are, no line ending added.
  void Write(std::string_view bytes);
  // Flushes, closes and replaces the target; throws VxError on a failure.
  void Close();

 private:
  void FlushBuffer();
  void WriteAll(std::string_view bytes);
  [[noreturn]] void Fail(int error_number);
  void Abandon();

  std::filesystem::path path_;       // the file to replace
  std::filesystem::path temp_path_;  // beside it, until Close()
  int fd_ = -1;
  std::string buffer_;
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
