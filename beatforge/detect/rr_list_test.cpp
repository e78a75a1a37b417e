#include "beatforge/detect/rr_list.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/error.h"

namespace vx::beatforge {
namespace {

TEST(RRListTest, LoadsLinesWithNonzeroRR) {
  const RRList list = RRListFromLines({"        1500     0", "        2300   800", "", "3100 800", "  3900  0"});
  ASSERT_EQ(list.RRCount(), 2u);
  EXPECT_DOUBLE_EQ(list.RPeakTime[0], 2.3);
  EXPECT_FLOAT_EQ(list.RRValue[0], 800);
  EXPECT_DOUBLE_EQ(list.RPeakTime[1], 3.1);
  EXPECT_DOUBLE_EQ(list.end_time_ms, 3900);
}

TEST(RRListTest, RefusesALineThatIsNotTwoNumbers) {
  EXPECT_THROW(RRListFromLines({"1500 0", "2300800"}), VxError);
  EXPECT_THROW(RRListFromLines({"1500 x"}), VxError);
}

TEST(RRListTest, RewritesEachTimeFromItsPeakAndTheRRAsTheirDifference) {
  RRList list;
  list.RPeakTime = {2.3004, 3.1, 3.9};
  list.RRValue = {800.4f, 799.7f, 800.2f};
  EXPECT_EQ(RRWorkLinesFromList(list), (std::vector<std::string>{"2300 800", "3100 800", "3900 800"}));
  EXPECT_TRUE(RRWorkLinesFromList(RRList{}).empty());

  // A day of beats 289 samples apart at 360 Hz (802.78 ms), the RR values
  // kept as float as the editor keeps them: a running sum walks away from
  // the peaks, each line must instead hold its own peak's rounded time.
  RRList day;
  for (int k = 1; k <= 100000; ++k) {
    day.RPeakTime.push_back(289.0 * k / 360);
    day.RRValue.push_back(static_cast<float>(289000.0 / 360));
  }
  const auto lines = RRWorkLinesFromList(day);
  double sum = ParseRRWorkLine(lines.front())->time_ms;
  for (size_t k = 0; k < lines.size(); ++k) {
    const auto line = ParseRRWorkLine(lines[k]);
    ASSERT_TRUE(line);
    ASSERT_EQ(line->time_ms, std::round(289000.0 * static_cast<double>(k + 1) / 360)) << "line " << k;
    if (k > 0) sum += line->rr_ms;
    ASSERT_EQ(sum, line->time_ms) << "line " << k;
  }
}

TEST(RRListTest, AGapKeepsItsRR) {
  // The beat after a gap (RR 0 in the detector's file) is not in the list, so
  // the next RR spans only its own interval, not the gap.
  RRList list;
  list.RPeakTime = {2.0, 100.8};
  list.RRValue = {800, 800};
  EXPECT_EQ(RRWorkLinesFromList(list), (std::vector<std::string>{"2000 800", "100800 800"}));
}

}  // namespace
}  // namespace vx::beatforge
