/*
 * Checks the results file and the segment texts against a golden file and against hand-built
 * stores. PatternStore builds a 40-beat record with Tseg 20 that fills every section. The other
 * tests change Tseg so the window falls below two segment lengths or above kMaxSegments. They then
 * check that the file lines, the Segmented Data table, the report fields and the note agree on how
 * an absent index is shown.
 */
#include "varlab/analysis/statistics_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "common/text_file.h"
#include "varlab/analysis/statistics_tables.h"
#include "varlab/analysis/test_store.h"

namespace vx::varlab {
namespace {

std::filesystem::path SourceDir() {
  // The directory is taken from VX_SOURCE_DIR when it is set, otherwise from the compiled-in
  // VX_SOURCE_DIR_FALLBACK.
  const char* dir = std::getenv("VX_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path(VX_SOURCE_DIR_FALLBACK);
}

// 40 beats of 1.5 s with a repeating pattern over a 60 s record, Tseg 20.
std::unique_ptr<BeatSeriesStore> PatternStore() {
  auto s = std::make_unique<BeatSeriesStore>();
  const float rri[] = {800, 810, 790, 820, 805};
  for (int i = 0; i < 40; ++i) {
    s->BeatTime[i] = 1.5f * i;
    // Adding i puts a rise of 1 ms per beat on top of the five-value pattern.
    s->BeatRRI[i] = rri[i % 5] + i;
    s->BeatSBP[i] = 120 + (i % 3);
    s->BeatMBP[i] = 90 + (i % 4) * 0.5f;
    s->BeatDBP[i] = 80 - (i % 2);
    // PP is derived from the stored SBP and DBP, so the five series stay consistent with each
    // other.
    s->BeatPP[i] = s->BeatSBP[i] - s->BeatDBP[i];
  }
  s->LastBeat = 39;
  s->SampleCount = 600;
  s->Tseg = 20;
  ResetWindowToRecord(*s);
  return s;
}

// Any change to labels, widths, row order or computed numbers shows up as a difference from
// statistics_dec4.txt, which must then be updated.
TEST(StatisticsFile, MatchesGoldenFile) {
  auto s = PatternStore();
  const StatResults r = testing::WindowStatistics(*s);
  const StatisticsFileInfo info{"pattern.BRH", "13.12.2026", "10:15:00", s->Tmin, s->WinEnd, s->Tseg};
  const auto lines = StatisticsResultLines(r, info, 4);
  const auto golden = ReadTextLines(SourceDir() / "varlab/analysis/testdata/statistics_dec4.txt");
  ASSERT_TRUE(golden);
  EXPECT_EQ(lines, *golden);
}

TEST(StatisticsFile, WithoutSegmentsNoSegmentedSection) {
  auto s = PatternStore();
  // The 60 s window is shorter than two 40 s segments, so CountTimeSegments gives 0 and neither
  // segment branch adds a section.
  s->Tseg = 40;  // 60 s < 2 * 40 s
  const StatResults r = testing::WindowStatistics(*s);
  const auto lines = StatisticsResultLines(r, {"x", "", "", 0, 60, 40}, 2);
  EXPECT_EQ(lines.back(), "  ");
  // 0 with 0 decimals, right-aligned in 14 characters after the label.
  EXPECT_EQ(lines[11], "  No. of Segments  =              0");
  for (const auto& line : lines) EXPECT_NE(line, "Segmented Data");
}

// More segments than the store holds: the three indices are unavailable with
// the reason in the table, the file and the report, never a zero.
TEST(StatisticsFile, TooManySegmentsAreUnavailableWithTheReason) {
  auto s = std::make_unique<BeatSeriesStore>();
  // 300 beats one second apart with Tseg 1 give more than kMaxSegments (200) segments, so
  // too_many_segments is set.
  for (int i = 0; i < 300; ++i) {
    s->BeatTime[i] = 1.0f * static_cast<float>(i);
    s->BeatRRI[i] = 1000.0f + static_cast<float>(i % 7);
    s->BeatSBP[i] = 120;
    s->BeatMBP[i] = 90;
    s->BeatDBP[i] = 80;
    s->BeatPP[i] = 40;
  }
  s->LastBeat = 299;
  s->SampleCount = 3000;
  s->Tseg = 1;
  ResetWindowToRecord(*s);
  const StatResults r = testing::WindowStatistics(*s);
  ASSERT_GT(r.SegCount, kMaxSegments);
  const std::string note = SegmentedDataNote(r);
  EXPECT_EQ(note, "not computed: " + std::to_string(r.SegCount) + " segments, more than the 200 the store holds");

  const TextTable table = SegmentedDataTable(r, 4);
  for (const auto& row : table)
    for (size_t c = 1; c < row.size(); ++c) EXPECT_EQ(row[c], "n/a   ") << row[0];

  const auto lines = StatisticsResultLines(r, {"x", "", "", s->Tmin, s->WinEnd, 1}, 4);
  const auto section = std::find(lines.begin(), lines.end(), "Segmented Data");
  ASSERT_NE(section, lines.end());
  // The section is the title, a blank, three index rows, a blank and the note, so seven lines from
  // the title on; section[2] is SDANN and section[4] is SDASD.
  ASSERT_GE(lines.end() - section, 7);
  EXPECT_EQ(section[2], "  SDANN            =            n/a");
  EXPECT_EQ(section[4], "  SDASD            =            n/a");
  EXPECT_EQ(lines.back(), "  " + note);

  const StatisticsReportFields report = StatisticsReport(r, {"x", "", "", s->Tmin, s->WinEnd, 1}, 4);
  for (const auto& row : report.segmented)
    for (const auto& value : row.values) EXPECT_EQ(value, "       n/a") << row.label;
  EXPECT_EQ(report.segmented_note, note);

  // Within the limit nothing is noted.
  s->Tseg = 2;
  ResetWindowToRecord(*s);
  const StatResults fewer = testing::WindowStatistics(*s);
  ASSERT_LE(fewer.SegCount, kMaxSegments);
  EXPECT_EQ(SegmentedDataNote(fewer), "");
  EXPECT_NE(SegmentedDataTable(fewer, 4)[0][1], "n/a   ");
}

TEST(StatisticsFile, CellTexts) {
  EXPECT_EQ(StatCellText(820.0, 0), "820   ");
  // 1.41421 rounds to 1.4142 at 4 decimals and, as a percentage, takes " %" instead of three
  // blanks.
  EXPECT_EQ(StatCellText(1.41421, 4, true), "1.4142 %");
  EXPECT_EQ(StatCellText(std::nullopt, 4), "n/a   ");
  EXPECT_EQ(StatFileNumber(std::nullopt, 4), "           n/a");
}

}  // namespace
}  // namespace vx::varlab
