#include "common/number_format.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(NumberFormat, FixedWidthAndDecimals) {
  EXPECT_EQ(FormatFixed(3.14159, 3, 14), "         3.142");
  EXPECT_EQ(FormatFixed(812, 0), "812");
  EXPECT_EQ(FormatFixed(-0.0001, 3), "0.000");
  EXPECT_EQ(FormatFixed(-1.25, 2, 6), " -1.25");
  EXPECT_EQ(FormatFixed(0.1 + 0.2, 6), "0.300000");
}

TEST(NumberFormat, FloatToStrShortestForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},           {12.5, "12.5"},          {0.1, "0.1"},
      {100, "100"},       {-3.25, "-3.25"},        {1.0 / 3, "0.333333333333333"},
      {0.00001, "0.00001"}, {0.000001, "1E-6"},    {1.5e-7, "1.5E-7"},
      {123456789012345, "123456789012345"},        {1e15, "1E15"},
      {0.3 + 0.6, "0.9"}, {17500.1, "17500.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(NumberFormat, IntegersAndThousands) {
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(FormatThousands(16384256), "16,384,256");
  EXPECT_EQ(FormatThousands(999), "999");
}

}  // namespace
}  // namespace vx
