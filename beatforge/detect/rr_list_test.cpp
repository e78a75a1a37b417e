#include "beatforge/detect/rr_list.h"

#include <gtest/gtest.h>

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

TEST(RRListTest, RewritesTimesAsTheRunningSumOfTheRRValues) {
  RRList list;
  list.RPeakTime = {2.3004, 3.1, 3.9};
  list.RRValue = {800.4f, 799.7f, 800.2f};
  EXPECT_EQ(RRWorkLinesFromList(list),
            (std::vector<std::string>{"2300 800", "3100 800", "3900 800"}));
  EXPECT_TRUE(RRWorkLinesFromList(RRList{}).empty());
}

}  // namespace
}  // namespace vx::beatforge
