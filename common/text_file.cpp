/*
 * Reads text files line by line straight from the stream buffer, dropping CRs and marking
 * over-long lines as cut. Writes a text file through a 64 KiB buffer into a hidden temporary file
 * beside the target, then uses fsync and rename so the old file stays intact until the new one is
 * complete. Devices and pipes are written in place. Also converts between Windows-1252 and UTF-8,
 * and between UTF-8 strings and paths.
 */
#include "common/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

#include "common/error.h"
#include "common/file_check.h"

namespace vx {

TextLineReader::TextLineReader(const std::filesystem::path& path) : path_(path) {
  CheckNotFolder(path);
  stream_.open(path, std::ios::binary);
}

bool TextLineReader::ReadLine(std::string& line, size_t max_length) {
  line.clear();
  cut_ = false;
  // A file that failed to open reads as empty; ReadTextLines uses IsOpen to tell that apart from
  // an empty file.
  if (!stream_.is_open()) return false;
  std::streambuf* buffer = stream_.rdbuf();
  bool any = false;
  try {
    while (true) {
      int ch = buffer->sbumpc();
      if (ch == std::char_traits<char>::eof()) {
        stream_.setstate(std::ios::eofbit);
        break;
      }
      any = true;
      if (ch == '\n') break;
      // Bytes past max_length are dropped and mark the line as cut, except a CR, which may belong
      // to the CRLF ending. A line of exactly max_length bytes followed by CRLF is therefore not
      // cut.
      if (line.size() < max_length)
        line.push_back(static_cast<char>(ch));
      else if (ch != '\r')
        cut_ = true;
    }
  } catch (const std::ios_base::failure&) {
    // The file buffer throws on a read error (an unreadable sector, EISDIR).
    throw VxError("Cannot read file " + PathToUtf8(path_) + ".");
  }
  // `any` separates a final line without a newline, which is returned, from the end of the file. A
  // file ending in "\n" yields no extra empty line.
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Counts only the lines returned, so it is the number of the line just read.
  ++line_number_;
  return true;
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& path) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

namespace {

// The write buffer holds 64 KiB.
constexpr size_t kWriteBufferBytes = 1 << 16;

// The file a name stands for: a symbolic link is followed, so that replacing
// the file keeps the link.
std::filesystem::path ResolvedTarget(const std::filesystem::path& path) {
  std::error_code error;
  // If the link cannot be resolved, the name itself is used.
  if (std::filesystem::is_symlink(path, error)) {
    auto target = std::filesystem::canonical(path, error);
    if (!error) return target;
  }
  return path;
}

int OpenTempBeside(const std::filesystem::path& target, std::filesystem::path& temp_path) {
  std::random_device seed;
  // The seed mixes two random_device draws with the process id, so concurrent writers to one
  // folder are unlikely to pick the same names.
  std::mt19937_64 random(static_cast<uint64_t>(seed()) << 32 ^ seed() ^ static_cast<uint64_t>(::getpid()));
  const std::filesystem::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    char hex[24];
    const auto end = std::to_chars(hex, hex + sizeof hex, random(), 16).ptr;
    temp_path = folder / PathFromUtf8("." + PathToUtf8(target.filename()) + "." + std::string(hex, end) + ".tmp");
    // 0666 less the umask, as a file created in place would get.
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name collision (EEXIST) leads to another attempt; any other error is returned at
    // once. After 100 collisions the result is -1.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : path_(ResolvedTarget(path)) {
  CheckNotFolder(path_);
  struct stat old_status {};
  const bool exists = ::stat(path_.c_str(), &old_status) == 0;
  if (exists && !S_ISREG(old_status.st_mode)) {
    // A device or a pipe (/dev/null, /dev/stdout) is written in place: it
    // cannot be replaced, and a rename would put a file where it was.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  } else {
    fd_ = OpenTempBeside(path_, temp_path_);
    // A replaced file keeps its permissions.
    if (fd_ >= 0 && exists) ::fchmod(fd_, old_status.st_mode & 07777);
  }
  if (fd_ < 0) throw VxError("Cannot create file " + PathToUtf8(path) + ": " + std::strerror(errno) + ".");
  buffer_.reserve(kWriteBufferBytes);
}

TextFileWriter::~TextFileWriter() { Abandon(); }

// Leaves the target untouched: the temporary file is removed. For a device written in place
// temp_path_ is empty and nothing is removed. Calling it twice does no harm.
void TextFileWriter::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  std::error_code ignored;
  if (!temp_path_.empty()) std::filesystem::remove(temp_path_, ignored);
}

// The note that the file was left as it was appears only when a temporary file was in use; an
// in-place write may already have truncated the device.
void TextFileWriter::Fail(int error_number) {
  const bool replaced = !temp_path_.empty();
  Abandon();
  throw VxError("Cannot write file " + PathToUtf8(path_) + ": " + std::strerror(error_number) +
                (replaced ? ". The file was left as it was." : "."));
}

void TextFileWriter::FlushBuffer() {
  WriteAll(buffer_);
  buffer_.clear();
}

// write() may write fewer bytes than asked for, so the loop continues from where it stopped, and
// an interrupted call (EINTR) is retried.
void TextFileWriter::WriteAll(std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd_, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

void TextFileWriter::Write(std::string_view bytes) {
  // Set after Close, or after Fail has abandoned the file.
  if (fd_ < 0) throw VxError("Cannot write file " + PathToUtf8(path_) + ": it is closed.");
  // Example: with 60000 bytes buffered, 10000 more flush the 60000 first and are then buffered; a
  // 100000-byte block flushes the buffer and is written directly.
  if (buffer_.size() + bytes.size() > kWriteBufferBytes) {
    FlushBuffer();
    // A block larger than the buffer goes out as it is, without a copy.
    if (bytes.size() > kWriteBufferBytes) return WriteAll(bytes);
  }
  buffer_.append(bytes);
}

void TextFileWriter::WriteLine(std::string_view line) {
  Write(line);
  // Lines end in CRLF.
  Write("\r\n");
}

void TextFileWriter::Close() {
  if (fd_ < 0) return;
  FlushBuffer();
  // On the disk before the rename, so a crash cannot leave an empty file in
  // place of the old one.
  if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
  const int fd = fd_;
  // fd_ is cleared before close so that a failing close followed by Fail does not close the
  // descriptor a second time.
  fd_ = -1;
  if (::close(fd) != 0) Fail(errno);
  // A device written in place has no temporary file to rename.
  if (temp_path_.empty()) return;
  if (::rename(temp_path_.c_str(), path_.c_str()) != 0) Fail(errno);
  // The temporary name no longer exists; clearing it keeps Abandon from touching that name.
  temp_path_.clear();
}

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  TextFileWriter writer(path);
  for (const auto& line : lines) writer.WriteLine(line);
  // Close is required: without it the destructor abandons the temporary file and the target is not
  // replaced.
  writer.Close();
}

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is unused).
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Three bytes are enough here, since every code point passed in is at most 0xFFFF.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char EncodeCp1252(char32_t cp) {
  // Bytes 0x80 to 0x9F are not mapped directly but are looked up in the table, so U+20AC becomes
  // 0x80. A code point with no Windows-1252 byte becomes "?".
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
  return '?';
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char byte : text) {
    char32_t cp = byte;
    // The five unused bytes become "?".
    if (byte >= 0x80 && byte <= 0x9F) cp = kHighControls[byte - 0x80] ? kHighControls[byte - 0x80] : U'?';
    AppendUtf8(out, cp);
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    char32_t cp = lead;
    size_t length = 1;
    // The lead byte sets the sequence length. For example, "é" is C3 A9: 0x03 << 6 | 0x29 = 0xE9,
    // which is the same byte in Windows-1252.
    if (lead >= 0xF0) {
      length = 4;
      cp = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      cp = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      // A stray continuation byte becomes one "?".
      out.push_back('?');
      ++i;
      continue;
    }
    // A sequence cut short at the end of the text becomes one "?", and conversion stops.
    if (i + length > text.size()) {
      out.push_back('?');
      break;
    }
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(EncodeCp1252(cp));
    i += length;
  }
  return out;
}

std::filesystem::path PathFromUtf8(std::string_view text) {
  // Going through std::u8string makes the path read the bytes as UTF-8 whatever the locale.
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vx
