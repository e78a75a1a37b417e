/*
 * Tests the line-oriented text file layer against real files in the system temporary folder. It
 * covers CR LF on write and any line ending on read, long lines cut at a limit, large blocks
 * passing the writer's buffer in order, and a failed or abandoned write that leaves the old file
 * and no temporary file beside it. It also covers devices written in place, folders refused with
 * one message, and the Windows-1252 round trip.
 */
#include "common/text_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "common/error.h"
#include "common/file_check.h"

namespace vx {
namespace {

// Fixed names under the system temporary folder, all sharing the vx_text_ prefix, so a later run
// overwrites what an earlier one left.
std::filesystem::path TempPath(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("vx_text_") + name);
}

TEST(TextFile, WritesCrLfAndReadsAnyLineEnding) {
  const auto path = TempPath("crlf.txt");
  // The empty and the blank line check that nothing is trimmed or dropped; each of the three lines
  // gets its own CR LF.
  WriteTextLines(path, {"a b", "", "  "});
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, "a b\r\n\r\n  \r\n");

  // Mixed endings and a last line without any ending: all three must come back without their
  // ending bytes.
  std::ofstream(path, std::ios::binary) << "one\ntwo\r\nthree";
  auto lines = ReadTextLines(path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, (std::vector<std::string>{"one", "two", "three"}));
  std::filesystem::remove(path);
}

TEST(TextFile, MissingFileAndUnwritableFile) {
  // A missing file gives nullopt, not an exception; a target inside a folder that does not exist
  // must throw on write.
  EXPECT_FALSE(ReadTextLines(TempPath("does_not_exist")));
  EXPECT_ANY_THROW(WriteTextLines("/proc/no/such/dir/file.txt", {"x"}));
}

TEST(TextFile, LongLinesAreCut) {
  const auto path = TempPath("long.txt");
  // 5000 bytes on one line against a limit of 100: the first 100 come back, the other 4900 and the
  // LF are skipped, so the next read starts at "next".
  std::ofstream(path, std::ios::binary) << std::string(5000, 'x') << "\nnext\n";
  TextLineReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 100));
  EXPECT_EQ(line.size(), 100u);
  EXPECT_TRUE(reader.LastLineWasCut());
  ASSERT_TRUE(reader.ReadLine(line, 100));
  EXPECT_EQ(line, "next");
  // The cut flag describes the last read only, and a line within the limit clears it.
  EXPECT_FALSE(reader.LastLineWasCut());
  // With the default limit: after the final LF there is no further line, not even an empty one.
  EXPECT_FALSE(reader.ReadLine(line));
  std::filesystem::remove(path);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(TextFile, BlocksLargerThanTheBufferKeepTheirPlace) {
  // A large block goes out without the buffer, after what the buffer holds.
  const auto path = TempPath("blocks.txt");
  std::string large(300000, 'b');
  // The last byte differs from the rest, so a block written out of place or cut short changes the
  // compared bytes.
  large.back() = 'c';
  {
    TextFileWriter writer(path);
    writer.Write("a");
    writer.Write(large);
    writer.WriteLine("d");
    writer.Close();
  }
  // The buffered "a" must reach the file before the large block, and "d" with its CR LF after it.
  EXPECT_EQ(FileBytes(path), "a" + large + "d\r\n");
  std::filesystem::remove(path);
}

// A write that fails half-way (here: the file size limit, as a full disk would)
// must leave the old file whole and no stray temporary file beside it.
TEST(TextFile, FailedWriteKeepsTheOldFile) {
  const auto folder = std::filesystem::temp_directory_path() / "vx_text_full";
  std::filesystem::create_directories(folder);
  const auto path = folder / "settings.ini";
  // Two short lines make the old file; its bytes are the reference after the failed write.
  WriteTextLines(path, {"[Old]", "Kept=1"});
  const std::string old_bytes = FileBytes(path);

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Above the size limit the process would get SIGXFSZ and end; with the signal ignored, the write
  // fails with an error instead.
  auto* old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // 4096 bytes: 2000 lines of 29 bytes plus CR LF (62 000 bytes) cannot fit, so the write fails
  // part-way.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    WriteTextLines(path, std::vector<std::string>(2000, "Key=a value that does not fit"));
  } catch (const VxError& error) {
    message = error.what();
  }
  // The limit and the handler are restored before any check runs.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_NE(message.find("Cannot write file"), std::string::npos) << message;
  EXPECT_NE(message.find("left as it was"), std::string::npos) << message;
  EXPECT_EQ(FileBytes(path), old_bytes);
  // Exactly one entry in the folder: the old settings.ini, with no temporary file left by the
  // failure.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  // A writer dropped before Close() (an exception while producing the lines)
  // leaves the old file too.
  {
    // Destroyed without Close(): the temporary file holding "half" must be discarded and the
    // target untouched.
    TextFileWriter abandoned(path);
    abandoned.WriteLine("half");
  }
  EXPECT_EQ(FileBytes(path), old_bytes);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
  std::filesystem::remove_all(folder);
}

// A device cannot be replaced by rename: it is written in place and stays a device.
TEST(TextFile, DeviceIsWrittenInPlace) {
  // /dev/null cannot be renamed over; the write must still succeed and leave it a character
  // device.
  WriteTextLines("/dev/null", {"discarded"});
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(TextFile, FolderInPlaceOfAFileIsRefusedByName) {
  const auto folder = std::filesystem::temp_directory_path() / "vx_text_folder.BRH";
  std::filesystem::create_directories(folder);
  // All three entry points must throw exactly this text, the same one FolderNotFileMessage builds.
  const std::string expected = PathToUtf8(folder) + " is a folder, not a file.";
  EXPECT_EQ(FolderNotFileMessage(folder), expected);
  // Case 0 reads the whole file, 1 opens a reader, 2 writes; a case that does not throw leaves the
  // message empty and fails the comparison.
  for (int which = 0; which < 3; ++which) {
    std::string message;
    try {
      if (which == 0) ReadTextLines(folder);
      if (which == 1) TextLineReader reader(folder);
      if (which == 2) WriteTextLines(folder, {"x"});
    } catch (const VxError& error) {
      message = error.what();
    }
    EXPECT_EQ(message, expected) << "case " << which;
  }
  // The refused write must not have replaced or removed the folder.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove_all(folder);
}

TEST(TextFile, Cp1252RoundTrip) {
  const std::string cp1252 = "Corvantis\x99 BRH \xB5s \x80";
  const std::string utf8 = Cp1252ToUtf8(cp1252);
  EXPECT_EQ(utf8, "Corvantis\u2122 BRH \u00B5s \u20AC");
  // Converting back must give the same bytes, so every character used here exists in the code
  // page.
  EXPECT_EQ(Utf8ToCp1252(utf8), cp1252);
}

}  // namespace
}  // namespace vx
