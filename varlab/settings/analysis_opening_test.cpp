/*
 * Pins the opening rules of the analysis windows to their edges: the 64/65-sample boundary for
 * both spectrum kinds, the exact refusal texts, and the one-segment and over-100-segment bounds of
 * Segmented Statistics with their warning flags.
 */
#include "varlab/settings/analysis_opening.h"

#include <gtest/gtest.h>

namespace vx::varlab {
namespace {

TEST(CheckAnalysisOpeningTest, SpectraNeedMoreThan64Samples) {
  struct Case {
    AnalysisKind kind;
    int32_t first, last;
    bool refused;
  };
  // Each pair sits on the edge, with the span last - first at 63 or 64. The FFT pair starts at 100
  // to show that only the difference counts, not where the view starts.
  const Case cases[] = {
      {AnalysisKind::kAutoregressive, 0, 63, true},   // 64 samples
      {AnalysisKind::kAutoregressive, 0, 64, false},  // 65 samples
      {AnalysisKind::kFft, 100, 163, true},          {AnalysisKind::kFft, 100, 164, false},
      {AnalysisKind::kStatistics, 0, 3, false},
  };
  for (const Case& c : cases) {
    // A segment count of 0 is passed because only Segmented Statistics reads it; the Statistics
    // case shows that other kinds open even on a 3-sample span.
    const auto refusal = CheckAnalysisOpening(c.kind, c.first, c.last, 0);
    EXPECT_EQ(refusal.has_value(), c.refused) << c.first << ".." << c.last;
  }
  EXPECT_EQ(CheckAnalysisOpening(AnalysisKind::kFft, 0, 10, 0)->text,
            "Selected file is too short for FFT Analysis!\r\n\r\nRecord Duration must be more than 32 seconds!");
  EXPECT_EQ(CheckAnalysisOpening(AnalysisKind::kAutoregressive, 0, 10, 0)->text,
            "Selected file is too short for Spectrum Analysis!\r\n\r\nRecord Duration must be more than 32 seconds!");
  EXPECT_TRUE(CheckAnalysisOpening(AnalysisKind::kFft, 0, 10, 0)->warning);
}

TEST(CheckAnalysisOpeningTest, SegmentedStatisticsNeedsTwoToOneHundredSegments) {
  const auto one = CheckAnalysisOpening(AnalysisKind::kSegmentedStatistics, 0, 1000, 1);
  ASSERT_TRUE(one);
  EXPECT_FALSE(one->warning);
  EXPECT_EQ(one->text,
            "Time segment is too large for the selected record!\r\n\r\nTotal number of Time Segments in the record "
            "must be more than one!");
  EXPECT_FALSE(CheckAnalysisOpening(AnalysisKind::kSegmentedStatistics, 0, 1000, 2));
  EXPECT_FALSE(CheckAnalysisOpening(AnalysisKind::kSegmentedStatistics, 0, 1000, 100));
  const auto many = CheckAnalysisOpening(AnalysisKind::kSegmentedStatistics, 0, 1000, 101);
  ASSERT_TRUE(many);
  EXPECT_TRUE(many->warning);
  EXPECT_NE(many->text.find("must be less than 100!"), std::string::npos);
}

}  // namespace
}  // namespace vx::varlab
