/*
 * Writes three markers and reads them back: a plain label, one with an inner TAB that must
 * survive, and one with CR LF that must become two blanks. It then checks that DeleteMarkerFiles
 * removes both copies and that WithoutTabs drops every TAB.
 */
#include "beatforge/store/marker_file.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace vx::beatforge {
namespace {

TEST(MarkerFileTest, WritesTwoCopiesAndReadsThemBack) {
  WorkFiles files{std::filesystem::temp_directory_path() / "bf_marker_test"};
  std::filesystem::create_directories(files.program_dir);
  const std::vector<EventMarker> markers = {
      {1500, "start"}, {62000, "AFT110  Active\tSize= 1.000 s"}, {7, "two\r\nlines"}};
  WriteMarkerFiles(files, markers);
  // The second copy is read as text to check the exact line format, while the first copy is read
  // back through ReadMarkerFile.
  const auto lines = ReadTextLines(files.MarkerCopy());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);
  EXPECT_EQ((*lines)[0], "1500\tstart");
  EXPECT_EQ((*lines)[2], "7\ttwo  lines");
  const auto read = ReadMarkerFile(files.Markers());
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1].time_ms, 62000);
  // Reading splits at the first TAB only, so the label's own TAB comes back.
  EXPECT_EQ(read[1].label, "AFT110  Active\tSize= 1.000 s");
  DeleteMarkerFiles(files);
  EXPECT_FALSE(std::filesystem::exists(files.Markers()));
  EXPECT_FALSE(std::filesystem::exists(files.MarkerCopy()));
  EXPECT_EQ(WithoutTabs("a\tb\t"), "ab");
  std::filesystem::remove_all(files.program_dir);
}

}  // namespace
}  // namespace vx::beatforge
