#include "common/text_file.h"

#include <array>

#include "common/error.h"

namespace vx {

TextLineReader::TextLineReader(const std::filesystem::path& path)
    : stream_(path, std::ios::binary) {}

bool TextLineReader::ReadLine(std::string& line, size_t max_length) {
  line.clear();
  if (!stream_.is_open()) return false;
  std::streambuf* buffer = stream_.rdbuf();
  bool any = false;
  while (true) {
    int ch = buffer->sbumpc();
    if (ch == std::char_traits<char>::eof()) {
      stream_.setstate(std::ios::eofbit);
      break;
    }
    any = true;
    if (ch == '\n') break;
    if (line.size() < max_length) line.push_back(static_cast<char>(ch));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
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

TextFileWriter::TextFileWriter(const std::filesystem::path& path)
    : path_(path), stream_(path, std::ios::binary | std::ios::trunc) {
  if (!stream_.is_open()) throw VxError("Cannot create file " + PathToUtf8(path));
}

void TextFileWriter::WriteLine(std::string_view line) {
  stream_.write(line.data(), static_cast<std::streamsize>(line.size()));
  stream_.write("\r\n", 2);
}

void TextFileWriter::Close() {
  if (!stream_.is_open()) return;
  stream_.flush();
  const bool failed = stream_.fail();
  stream_.close();
  if (failed) throw VxError("Cannot write file " + PathToUtf8(path_));
}

void WriteTextLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  TextFileWriter writer(path);
  for (const auto& line : lines) writer.WriteLine(line);
  writer.Close();
}

namespace {

// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is unused).
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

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
      out.push_back('?');
      ++i;
      continue;
    }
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
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vx
