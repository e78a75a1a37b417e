/*
 * Tests the axis-scale helpers against fixed tables. The entry mapping must give every axis its
 * own settings entries, and limits must reread at their stored resolution. Unusable stored limits
 * must fall back to the automatic axis. The typed-entry checks must report the first failure in
 * group order, with the right message and retry flag.
 */
#include "varlab/spectral/axis_scales.h"

#include <gtest/gtest.h>

#include <set>

namespace vx::spectral {
namespace {

TEST(AxisScales, EveryAxisHasItsOwnEntries) {
  std::set<int> used;
  for (int chart = 0; chart < 2; ++chart)
    for (int nu = 0; nu < 2; ++nu) {
      for (int kind = 1; kind <= 3; ++kind) {
        const AxisScaleEntries e = FftSpectralAxisEntries(chart, kind, nu == 1);
        for (int entry : {e.minimum, e.maximum, e.automatic}) EXPECT_TRUE(used.insert(entry).second) << entry;
      }
      const AxisScaleEntries a = ArSpectralAxisEntries(chart, nu == 1);
      for (int entry : {a.minimum, a.maximum, a.automatic}) EXPECT_TRUE(used.insert(entry).second) << entry;
    }
  // 2 charts times 2 unit systems times 4 axes (three FFT kinds and one AR) give 16 triples, so 48
  // distinct values means no entry is shared.
  EXPECT_EQ(used.size(), 48u);
  // None of the forms' other entries (frequency axes, view switches, n.u. limit).
  for (int other : {10, 11, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 38, 39,  42,  43,  44,  46, 61,
                    71, 72, 73, 74, 81, 82, 83, 84, 86, 87, 88, 89, 90, 106, 107, 108, 113, 114})
    EXPECT_FALSE(used.count(other)) << other;
}

// 0.123456 rounds to 12346 units and rereads as 0.12346. 21474.84 exceeds the 32-bit range in
// units and comes back as the whole 21475.
TEST(AxisScales, LimitsSurviveTheSettingAtItsResolution) {
  const struct {
    double typed, reread;
  } cases[] = {{0.0, 0.0},          {0.123456, 0.12346},       {2.5, 2.5}, {21474.83647, 21474.83647},
               {21474.84, 21475.0}, {100000000.0, 100000000.0}};
  for (const auto& c : cases) {
    const int stored = SpectralLimitToSetting(c.typed);
    EXPECT_DOUBLE_EQ(SpectralLimitFromSetting(stored), c.reread) << c.typed;
  }
}

TEST(AxisScales, UnusableStoredLimitsGiveTheAutomaticAxis) {
  EXPECT_TRUE(SpectralAxisFromSetting(0, 0, 0).automatic);  // a fresh settings file
  EXPECT_TRUE(SpectralAxisFromSetting(500, 100, 0).automatic);
  const AxisRange fixed = SpectralAxisFromSetting(100000, 250000, 0);
  EXPECT_FALSE(fixed.automatic);
  EXPECT_DOUBLE_EQ(fixed.minimum, 1.0);
  EXPECT_DOUBLE_EQ(fixed.maximum, 2.5);
  // A stored automatic flag of 1 wins even over usable limits.
  EXPECT_TRUE(SpectralAxisFromSetting(100000, 250000, 1).automatic);
}

TEST(AxisScales, ChecksRefuseInGroupOrder) {
  const AxisScaleGroupRules spectral{kSpectralFieldMax, false, "min", "max", "order"};
  const AxisScaleGroupRules nu{kSpectralFieldMax, true, "nu min", "nu max", "nu order"};
  const AxisScaleGroupRules rules[] = {spectral, nu};
  const struct {
    const char* name;
    AxisScaleGroupEntry first, second;
    std::optional<std::string> message;
    bool retry;
  } cases[] = {
      {"both automatic, fields ignored", {true, std::nullopt, -1.0}, {true, 5.5, 1.0}, std::nullopt, false},
      {"fixed and valid", {false, 0.0, 2.5}, {false, 0.0, 100.0}, std::nullopt, false},
      {"not a number", {false, std::nullopt, 1.0}, {true, {}, {}}, "min", false},
      {"negative maximum", {false, 0.0, -1.0}, {true, {}, {}}, "max", false},
      {"above the field range", {false, 0.0, 1e9}, {true, {}, {}}, "max", false},
      {"equal limits", {false, 2.0, 2.0}, {true, {}, {}}, "order", true},
      {"fractional n.u.", {true, {}, {}}, {false, 0.5, 10.0}, "nu min", false},
      {"n.u. max below min", {false, 0.0, 1.0}, {false, 50.0, 10.0}, "nu order", true},
  };
  // Each case runs two groups: the first has plain rules and the second whole-number rules. An
  // automatic group's fields are never checked, even when they are missing, negative or
  // fractional.
  for (const auto& c : cases) {
    const AxisScaleGroupEntry groups[] = {c.first, c.second};
    const auto problem = CheckAxisScales(groups, rules);
    // ASSERT ends the test on a missing or unexpected problem, so *c.message is only read when
    // both are present.
    ASSERT_EQ(problem.has_value(), c.message.has_value()) << c.name;
    if (!problem) continue;
    EXPECT_EQ(problem->message, *c.message) << c.name;
    EXPECT_EQ(problem->retry, c.retry) << c.name;
  }
}

}  // namespace
}  // namespace vx::spectral
