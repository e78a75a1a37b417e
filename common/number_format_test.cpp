/*
 * Checks that FormatFixed pads and rounds like printf, that FloatToStr switches between fixed and
 * exponent form at the documented limits, and that integers get padding and thousands separators.
 * The last test switches both the C locale and the C++ global locale to one with a decimal comma,
 * then checks that the formatters, AppendFixed and ParseReal still use ".".
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "common/strings.h"

namespace vx {
namespace {

TEST(NumberFormat, FixedWidthAndDecimals) {
  EXPECT_EQ(FormatFixed(3.14159, 3, 14), "         3.142");
  EXPECT_EQ(FormatFixed(812, 0), "812");
  // At three decimals -0.0001 rounds to zero, so the result is "0.000", not "-0.000".
  EXPECT_EQ(FormatFixed(-0.0001, 3), "0.000");
  EXPECT_EQ(FormatFixed(-1.25, 2, 6), " -1.25");
  // 0.1 + 0.2 is slightly above 0.3 as a double; six decimals round that excess away.
  EXPECT_EQ(FormatFixed(0.1 + 0.2, 6), "0.300000");
}

TEST(NumberFormat, FloatToStrShortestForm) {
  struct Case {
    double value;
    const char* text;
  };
  // 0.00001 is exactly at the lower limit and stays fixed, while 0.000001 falls below it and gets
  // an exponent; 1e15 is the first value at the upper limit.
  const Case cases[] = {
      {0, "0"},
      {12.5, "12.5"},
      {0.1, "0.1"},
      {100, "100"},
      {-3.25, "-3.25"},
      {1.0 / 3, "0.333333333333333"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {123456789012345, "123456789012345"},
      {1e15, "1E15"},
      {0.3 + 0.6, "0.9"},
      {17500.1, "17500.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
}

TEST(NumberFormat, IntegersAndThousands) {
  EXPECT_EQ(FormatInt(42, 5), "   42");
  EXPECT_EQ(FormatThousands(16384256), "16,384,256");
  EXPECT_EQ(FormatThousands(999), "999");
}

// A Qt program runs under the user's locale (setlocale(LC_ALL, "")); with a
// decimal comma the files and read-outs must still say "812.500".
TEST(NumberFormat, DecimalCommaLocaleChangesNothing) {
  // Copied into a std::string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
    if (std::setlocale(LC_ALL, name)) {
      comma = name;
      break;
    }
  // Not every system has such a locale installed, so the test is skipped rather than failed.
  if (!comma) GTEST_SKIP() << "no decimal-comma locale installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  ASSERT_EQ(*std::localeconv()->decimal_point, ',');
  // The C++ global locale is switched as well, so code that consults either the C or the C++
  // locale is covered.
  const std::locale saved_global = std::locale::global(std::locale(comma));

  EXPECT_EQ(FormatFixed(812.5, 3), "812.500");
  EXPECT_EQ(FormatFixed(-0.0001, 3, 7), "  0.000");
  EXPECT_EQ(FloatToStr(8.125), "8.125");
  EXPECT_EQ(FloatToStr(-1.5e-7), "-1.5E-7");
  EXPECT_EQ(FloatToStr(2e20), "2E20");
  char buffer[kMaxFixedChars];
  // 0.125 lies exactly halfway between 0.12 and 0.13, and the expected "0.12" takes the even last
  // digit.
  EXPECT_EQ(std::string(buffer, AppendFixed(buffer, buffer + sizeof buffer, 0.125, 2)), "0.12");
  EXPECT_EQ(ParseReal("0.04"), 0.04);

  // The locales are restored in the reverse order of setting them, so later tests run under the
  // original locale.
  std::locale::global(saved_global);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace vx
