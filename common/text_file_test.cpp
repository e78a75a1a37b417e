#include "common/text_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vx {
namespace {

std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("vx_text_") + name);
}

TEST(TextFile, WritesCrLfAndReadsAnyLineEnding) {
  const auto path = TempPath("crlf.txt");
  WriteTextLines(path, {"a b", "", "  "});
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, "a b\r\n\r\n  \r\n");

  std::ofstream(path, std::ios::binary) << "one\ntwo\r\nthree";
  auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
  std::filesystem::remove(path);
}

TEST(TextFile, MissingFileAndUnwritableFile) {
  EXPECT_FALSE(ReadTextLines(TempPath("does_not_exist")));
  EXPECT_ANY_THROW(WriteTextLines("/proc/no/such/dir/file.txt", {"x"}));
}

TEST(TextFile, LongLinesAreCut) {
  const auto path = TempPath("long.txt");
  std::ofstream(path, std::ios::binary) << std::string(5000, 'x') << "\nnext\n";
  TextLineReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 100));
  EXPECT_EQ(line.size(), 100u);
  ASSERT_TRUE(reader.ReadLine(line, 100));
  EXPECT_EQ(line, "next");
  EXPECT_FALSE(reader.ReadLine(line));
  std::filesystem::remove(path);
}

TEST(TextFile, Cp1252RoundTrip) {
  const std::string cp1252 = "Corvantis\x99 BRH \xB5s \x80";
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  EXPECT_EQ(utf8, "Corvantis\u2122 BRH \u00B5s \u20AC");
  EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
}

}  // namespace
}  // namespace vx
