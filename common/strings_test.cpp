/*
 * Tests the string helpers with edge cases: empty and all-separator input for squeezing and
 * trimming, missing separators, and empty fields. Table-driven cases compare the strict and
 * lenient real conversions. The last test checks that ParseShortDecimal either gives exactly the
 * double ParseReal gives or declines.
 */
#include "common/strings.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(Strings, SqueezeAndTrim) {
  EXPECT_EQ(SqueezeChar("  1  2   3 4  5  "), "1 2 3 4 5");
  EXPECT_EQ(SqueezeChar(""), "");
  EXPECT_EQ(SqueezeChar("   "), "");
  // With "," as the character, leading, repeated and trailing commas all collapse or vanish.
  EXPECT_EQ(SqueezeChar(",,a,,b,", ','), "a,b");
  EXPECT_EQ(TrimChar("xxabcxx", 'x'), "abc");
  EXPECT_EQ(TrimSpace(" \t12\r"), "12");
}

TEST(Strings, BeforeAndAfterSeparators) {
  EXPECT_EQ(BeforeFirst("a\tb\tc", '\t'), "a");
  EXPECT_EQ(AfterFirst("a\tb\tc", '\t'), "b\tc");
  EXPECT_EQ(BeforeLast("a.b.c", '.'), "a.b");
  EXPECT_EQ(AfterLast("a.b.c", '.'), "c");
  EXPECT_EQ(BeforeFirst("abc", ';'), "abc");
  EXPECT_EQ(AfterFirst("abc", ';'), "");
}

TEST(Strings, KeepAndDropCharacterSets) {
  EXPECT_EQ(KeepChars("12a,-3.b", ",-.0123456789"), "12,-3.");
  EXPECT_EQ(DropChars("a\"b\"c", "\""), "abc");
}

TEST(Strings, SplitKeepsEmptyFieldsOnSeparatorButNotOnBlanks) {
  EXPECT_EQ(SplitOn("1;;3", ';').size(), 3u);
  auto fields = SplitBlanks("  1  2\t3 ");
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[2], "3");
}

TEST(Strings, RealConversions) {
  struct Case {
    const char* text;
    std::optional<double> strict, lenient;
  };
  // Each row gives the expected strict and lenient results. "1,234.5" fails both, because swapping
  // gives "1.234,5".
  const Case cases[] = {
      {"0.04", 0.04, 0.04},
      {"0,04", std::nullopt, 0.04},
      {" 12 ", 12.0, 12.0},
      {"+5", 5.0, 5.0},
      {"-1.5e3", -1500.0, -1500.0},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"1.2.3", std::nullopt, std::nullopt},
      {"1,234.5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseReal(c.text), c.strict) << c.text;
    EXPECT_EQ(ParseRealLenient(c.text), c.lenient) << c.text;
  }
  EXPECT_EQ(ParseInt("812"), 812);
  // The decimal point is left unconsumed, so the strict integer parse refuses it.
  EXPECT_EQ(ParseInt("812.5"), std::nullopt);
}

}  // namespace
// "0.00000000000001" counts 15 digits with its leading zeros and is 1 divided by 1e14;
// "1.7976931348623" has 14 digits.
TEST(ParseShortDecimal, AgreesWithTheGeneralConversionOrDeclines) {
  // Plain decimals give exactly the double from_chars gives; other forms decline.
  for (const char* text : {"0", "812", "812.5", "0.1", "-0.3", "+2.675", "123456789012.345", "999999999999999",
                           "0.00000000000001", "1.7976931348623"}) {
    SCOPED_TRACE(text);
    const auto fast = ParseShortDecimal(text);
    ASSERT_TRUE(fast.has_value());
    // The comparison is exact, not approximate; the fast path must reproduce the correctly rounded
    // double.
    EXPECT_EQ(*fast, *ParseReal(text));
  }
  // "1234567890123456" has 16 digits, and " 1" fails because, unlike ParseReal, ParseShortDecimal
  // does not trim blanks.
  for (const char* text : {"", "-", ".5", "5.", "1e3", "1,5", "1.2.3", "1234567890123456", " 1", "nan"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseShortDecimal(text).has_value());
  }
}

}  // namespace vx
