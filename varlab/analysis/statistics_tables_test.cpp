/*
 * Checks the form tables and the report against small stores whose statistics can be worked out by
 * hand, and checks the guard texts of CheckAnalysisJump. FiveBeats gives known values for RRI. A
 * one-beat record leaves every measure that needs two or more beats unavailable and has no
 * segments, so the segment cells fall back to zero. The last test walks from and to analysis kinds
 * with state values on both sides of each limit, comparing the refusal, the warning flag and the
 * exact text.
 */
#include "varlab/analysis/statistics_tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "varlab/analysis/analysis_jump.h"
#include "varlab/analysis/test_store.h"

namespace vx::varlab {
namespace {

// Five beats (RRI 800, 810, 790, 820, 805) over a 4 s record, SBP = RRI / 10.
StatResults FiveBeats() {
  auto s = std::make_unique<BeatSeriesStore>();
  const float rri[] = {800, 810, 790, 820, 805};
  for (int i = 0; i < 5; ++i) {
    // Beat times run from 0 to 3.2 s.
    s->BeatTime[i] = 0.8f * i;
    s->BeatRRI[i] = rri[i];
    s->BeatSBP[i] = rri[i] / 10;
    s->BeatMBP[i] = rri[i] / 15;
    s->BeatDBP[i] = rri[i] / 20;
    s->BeatPP[i] = s->BeatSBP[i] - s->BeatDBP[i];
  }
  s->LastBeat = 4;
  s->SampleCount = 40;
  ResetWindowToRecord(*s);
  return testing::WindowStatistics(*s);
}

TEST(StatisticsTables, BasicAndExtendedDecimals) {
  const TextTable table = AllDataTable(FiveBeats(), 0, 4);
  // A header row plus 15 measure rows, each a label plus five series cells.
  ASSERT_EQ(table.size(), 16u);
  for (const auto& row : table) ASSERT_EQ(row.size(), 6u);
  EXPECT_EQ(table[0][1], "RRI (ms)");
  EXPECT_EQ(table[0][5], "PP (mmHg)");
  EXPECT_EQ(table[1][0], "Maximum:");
  EXPECT_EQ(table[1][1], "820   ");
  // Range 820 - 790 = 30 is a basic measure, so it gets dec_basic, here 0 decimals.
  EXPECT_EQ(table[4][1], "30   ");
  EXPECT_EQ(table[5][1], "805.0000   ");
  // MSD sums |810-800| + |790-810| + |820-790| + |805-820| = 10 + 20 + 30 + 15 = 75 and divides by
  // N - 1 = 4, giving 18.75. On the row above, MeanNN is 4025 / 5 = 805.
  EXPECT_EQ(table[6][1], "18.7500   ");
  EXPECT_EQ(table[7][0], "Median:");
  // The median is the (5 div 2) = 2nd smallest of 790, 800, 805, 810, 820, so 800 rather than the
  // centre value 805.
  EXPECT_EQ(table[7][1], "800   ");
  EXPECT_EQ(table[10][0], "Coef. of Variance:");
  EXPECT_TRUE(table[10][1].ends_with(" %"));
  EXPECT_EQ(table[15][0], "RMSSD:");
}

TEST(StatisticsTables, ShortRecordShowsZerosUnavailableAndNoSegments) {
  BeatSeriesStore s;
  // Only BeatTime and BeatRRI are set for the single beat.
  s.BeatTime[0] = 0.5f;
  s.BeatRRI[0] = 800;
  s.LastBeat = 0;
  s.SampleCount = 10;
  ResetWindowToRecord(s);
  const StatResults r = testing::WindowStatistics(s);
  const TextTable all = AllDataTable(r, 1, 3);
  // MSD divides by N - 1 = 0, so it has no value; it is row 6 because row 0 is the header.
  EXPECT_EQ(all[6][1], "n/a   ");   // MSD of one beat
  // With N = 1 the variance divisor is zero, so SD and CV are absent and no " %" is appended.
  EXPECT_EQ(all[10][1], "n/a   ");  // CV, no " %" without a value
  const TextTable segmented = SegmentedDataTable(r, 3);
  ASSERT_EQ(segmented.size(), 3u);
  EXPECT_EQ(segmented[1][0], "SDNN Index");
  // There are no segments and not too many, so SegmentValue gives 0.0, printed with 3 decimals.
  EXPECT_EQ(segmented[1][3], "0.000   ");
  const TextTable info = FileInfoTable(r, {"a.BRH", "2026-12-13", "10:15:00", 0, 1, 60});
  EXPECT_EQ(info[0][1], "   a.BRH");
  EXPECT_EQ(info[1][1], "   1.00  s");
  EXPECT_EQ(info[2][1], "   from 0.00 to 1.00  s");
  EXPECT_EQ(info[3][1], "   2026-12-13  -  10:15:00");
  EXPECT_EQ(info[4][1], "   1,   0 x 60 s");

  const StatisticsReportFields report = StatisticsReport(r, {"a.BRH", "d", "t", 0, 1, 60}, 2);
  EXPECT_EQ(report.duration, "     1.000");
  EXPECT_EQ(report.segment_count, "         0");
  ASSERT_EQ(report.all_data.size(), 15u);
  EXPECT_EQ(report.all_data[1].label, "Minumum");
  // Report row 5 is kAllData index 5, MSD, because the first seven report rows keep the table
  // order.
  EXPECT_EQ(report.all_data[5].values[0], "       n/a");
  EXPECT_EQ(report.segmented[0].values[0], "      0.00");
}

TEST(StatisticsTables, ReportOrderAndWidth) {
  // dec_extended 3 applies to every report number, Maximum and Median included, unlike the form
  // table.
  const StatisticsReportFields report = StatisticsReport(FiveBeats(), {"f", "d", "t", 0, 4, 60}, 3);
  const char* labels[] = {"Maximum",
                          "Minumum",
                          "Max./Min.",
                          "Range",
                          "Mean of NN",
                          "Mean of dNN (MSD)",
                          "Median",
                          "Variance",
                          "Std. Dev. (SDNN)",
                          "Std. Error (SENN)",
                          "SDSD",
                          "RMSSD",
                          "95 % Conf. Interval",
                          "99 % Conf. Interval",
                          "Coef. of Variance"};
  for (size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(report.all_data[i].label, labels[i]);
  // 820 with three decimals, right-aligned in ten characters.
  EXPECT_EQ(report.all_data[0].values[0], "   820.000");
  EXPECT_EQ(report.all_data[6].values[0], "   800.000");
}

TEST(AnalysisJump, GuardsAndTheirTexts) {
  struct Case {
    AnalysisKind from, to;
    AnalysisJumpState state;
    bool refused, warning;
    std::string text;
  };
  const std::string large = "Time segment is too large for the selected record!";
  const std::string shorter = "Time segment is too short for the selected record!";
  // The first state field drives the segmented-statistics guard: 1 and 101 are refused, while 2
  // and 100 pass. From Statistics the text adds a second sentence after a blank line; from
  // Histogram and Trend it is the first sentence only. For AR and FFT, the third field 73 is
  // refused with a warning and 74 passes.
  const Case cases[] = {
      {AnalysisKind::kStatistics,
       AnalysisKind::kSegmentedStatistics,
       {1, 0, 1000},
       true,
       false,
       large + "\r\n\r\nTotal number of Time Segments in the record must be more than one!"},
      {AnalysisKind::kStatistics,
       AnalysisKind::kSegmentedStatistics,
       {101, 0, 1000},
       true,
       true,
       shorter + "\r\n\r\nTotal number of Time Segments in the record must be less than 100!"},
      {AnalysisKind::kHistogram, AnalysisKind::kSegmentedStatistics, {1, 0, 1000}, true, false, large},
      {AnalysisKind::kTrend, AnalysisKind::kSegmentedStatistics, {101, 0, 1000}, true, true, shorter},
      {AnalysisKind::kStatistics, AnalysisKind::kSegmentedStatistics, {2, 0, 1000}, false, false, ""},
      {AnalysisKind::kStatistics, AnalysisKind::kSegmentedStatistics, {100, 0, 1000}, false, false, ""},
      {AnalysisKind::kStatistics,
       AnalysisKind::kAutoregressive,
       {0, 10, 73},
       true,
       true,
       "Selected file is too short for AR Analysis!"},
      {AnalysisKind::kStatistics,
       AnalysisKind::kFft,
       {0, 10, 73},
       true,
       true,
       "Selected file is too short for FFT Analysis!"},
      {AnalysisKind::kStatistics, AnalysisKind::kFft, {0, 10, 74}, false, false, ""},
      {AnalysisKind::kStatistics, AnalysisKind::kHistogram, {0, 0, -1}, false, false, ""},
  };
  for (const Case& c : cases) {
    const auto refusal = CheckAnalysisJump(c.from, c.to, c.state);
    // The case text is the failure message, so a wrong refusal names its case; warning and text
    // are compared only for refused cases.
    ASSERT_EQ(refusal.has_value(), c.refused) << c.text;
    if (!refusal) continue;
    EXPECT_EQ(refusal->warning, c.warning);
    EXPECT_EQ(refusal->text, c.text);
  }
}

}  // namespace
}  // namespace vx::varlab
