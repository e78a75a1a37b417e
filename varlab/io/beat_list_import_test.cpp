// The pieces of the beat-list importers: field extraction, clock times, the
// shape checks and separator rules, and the interval rules of the conversion.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "varlab/io/beat_list_checks.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab {
namespace {

// Each case pairs a raw field with the value FieldValue must return. "-80" reads as 80, and
// "1,2.3" fails because the filtered "1.2.3" is not one number.
TEST(BeatListFields, FilterAndConvert) {
  struct Case {
    std::string_view field;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"812", 812.0},        {"812,5", 812.5},   {" 0.8 ms", 0.8},        {"\"95,2\"", 95.2},
      {"-80", 80.0},  // the filter keeps no sign
      {"RRI", std::nullopt}, {"", std::nullopt}, {"1.2.3", std::nullopt}, {"1,2.3", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldValue(c.field), c.value) << c.field;
}

// The rule of FieldValue done the plain way: filter, "," as the point, and the
// general conversion of the whole rest.
std::optional<double> FilteredValue(std::string_view field) {
  std::string kept;
  for (char c : field)
    if ((c >= '0' && c <= '9') || c == ',' || c == '.') kept += c == ',' ? '.' : c;
  // Builds the kept text without a bound and refuses it past 64 characters afterwards, which gives
  // the same limit as the 64-character buffer in FieldValue.
  if (kept.empty() || kept.size() > 64) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(kept.data(), kept.data() + kept.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != kept.data() + kept.size()) return std::nullopt;
  return value;
}

// Many of these fields change under the filter: "1e3" keeps "13", "1.5E-2" keeps "1.52",
// "10:15:30" keeps "101530" and " 8 1 2 " keeps "812". Fields of 16 or more digits leave the
// one-pass reading, and both routes must still round to the same double.
TEST(BeatListFields, QuickReadingAgreesWithTheFilter) {
  // Plain decimals of up to 15 digits take a one-pass reading; every other
  // field the general conversion. Both must give the same double.
  const std::string_view fields[] = {
      "812,5",
      "+12",
      "-0",
      "-0,0",
      "1e3",
      "1.5E-2",
      " 8 1 2 ",
      "1 234,5",
      "0,1",
      "2.675",
      "0.30000000000000004",
      "123456789012345",
      "12345.6789012345",
      "1234567890123456",
      "9007199254740993",
      "00000000000000000812",
      "123456789012345678901",
      "1234567890123456789.5",
      "99999999999999.9",
      "0,000000000000001",
      ".5",
      "5.",
      ",",
      "1,2.3",
      "1..2",
      "ms 0.8 ms",
      "\"95,25\"",
      "10:15:30",
      "0000000000000000000000000000000000000000000000000000000000000001",    // 64 kept: read
      "00000000000000000000000000000000000000000000000000000000000000001"};  // 65: too long
  for (const auto field : fields) EXPECT_EQ(FieldValue(field), FilteredValue(field)) << field;
}

TEST(BeatListFields, SplitSqueezesRunsAndKeepsClockMarks) {
  std::string scratch;
  std::vector<std::string_view> fields;
  // Blank separator: the leading blanks are dropped and three blanks make one cut. The two TABs
  // squeeze to one TAB that stays inside the field "120,5\t95".
  SplitDataLine("  812   120,5\t\t95 ", ' ', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "120,5\t95"}));
  // TAB separator: the TAB run is one cut, but the blank after the last TAB is kept as the start
  // of " 95".
  SplitDataLine("812\t\t120\t 95", '\t', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "120", " 95"}));
  // Commas are not squeezed, so two in a row leave an empty field.
  SplitDataLine("812,,120", ',', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "", "120"}));
  // Separators among the blanks trimmed at the end cut nothing.
  SplitDataLine("812 120 \t ", ' ', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "120"}));
  SplitDataLine("812\t120\t \t", '\t', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "120"}));
  // The trimmed blank after the last ";" still leaves the empty field that the ";" opened.
  SplitDataLine("812;120; ", ';', false, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"812", "120", ""}));
  SplitDataLine(" \t ", ' ', false, scratch, fields);
  EXPECT_TRUE(fields.empty());
  // Only a mark right after a clock time is glued; "AM" after "120" stays a field of its own.
  SplitDataLine("10:15:30.5 PM 120 AM", ' ', true, scratch, fields);
  EXPECT_EQ(fields, (std::vector<std::string_view>{"10:15:30.5 PM", "120", "AM"}));
  // Each quote, comma, quote triple becomes ";" and the other quotes go, so the comma inside "1,5"
  // survives.
  EXPECT_EQ(UnquoteCsvLine("\"1,5\",\"2\",3"), "1,5;2,3");
}

TEST(BeatListFields, ClockTimes) {
  struct Case {
    std::string_view field;
    std::optional<double> ms;
  };
  // 12:00:01 AM is 1000 ms after midnight. 13 o'clock with PM is refused, because twelve-hour
  // times must lie from 1 to 12, and "10:15" lacks its seconds.
  const Case cases[] = {
      {"10:15:30", 36930000.0},    {"10:15:30.250", 36930250.0},  {"10:15:30,250", 36930250.0},
      {"10:15:30 PM", 80130000.0}, {"12:00:01 AM", 1000.0},       {"12:00:01 PM", 43201000.0},
      {"10:15:30pm", 80130000.0},  {"13:00:00 PM", std::nullopt}, {"10:15", std::nullopt},
      {"10:61:00", std::nullopt},  {"10:15:30 XM", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ClockTimeMs(c.field), c.ms) << c.field;
  // The 250 ms of 80130250 are dropped, leaving 22:15:30.
  EXPECT_EQ(ClockText(80130250.0), "22:15:30");
}

// Writes one file per case and runs that format's shape check with factory settings. Accepted
// files must report the expected header lines, separator and field count, and refused ones a
// non-empty format description.
TEST(BeatListShapes, EachFormatKnowsItsFiles) {
  const auto dir = testing::FreshDir("beat_list_shapes");
  // Builds `head` followed by `total` copies of `filler`, each ended by CRLF.
  auto lines = [](const std::string& head, const std::string& filler, int total) {
    std::string text = head;
    for (int i = 0; i < total; ++i) text += filler + "\r\n";
    return text;
  };
  struct Case {
    ImportFormat format;
    std::string text;
    bool accepted;
    int header_lines;
    char separator;
    int field_count;
  };
  const Case cases[] = {
      {ImportFormat::kText, lines("", "812 120 95 80", 33), true, -1, 0, 0},
      {ImportFormat::kText, lines("", "812 120 95 80", 32), false, -1, 0, 0},
      {ImportFormat::kChart, lines("Interval=\t0.1 s\r\nTitle=\tx\r\n", "0,1\t812\t120\t80", 5), true, 2, 0, 0},
      // Line 1 never starts the data; nothing numeric up to line 30 is no export.
      {ImportFormat::kChart, lines("", "0.1\t812\t120\t80", 5), true, 1, 0, 0},
      {ImportFormat::kChart, lines("", "Title=\tx", 40), false, -1, 0, 0},
      {ImportFormat::kCsv, lines("", "812,120,95,80", 30), true, -1, ',', 4},
      {ImportFormat::kCsv, lines("", "812,5;120;95", 30), true, -1, ';', 3},
      {ImportFormat::kCsv, lines("", "\"812\",\"120\"", 30), true, -1, ';', 2},
      {ImportFormat::kCsv, lines("", "812 120", 30), false, -1, 0, 0},
      {ImportFormat::kCsv, lines("", "812,120", 29), false, -1, 0, 0},
      {ImportFormat::kNexfin, lines("", "\"812\",\"120\"", 30), true, -1, ';', 2},
      {ImportFormat::kNexfin, lines("", "812,120", 30), false, -1, 0, 0},
      {ImportFormat::kFinometer, lines("Beat data of BeatScope 1.1\r\nTime\tSys\r\n", "0.5\t120", 3), true, 2, '\t', 0},
      {ImportFormat::kFinometer, lines("T\r\n", "10:15:30 PM;120", 3), true, 1, ';', 0},
      {ImportFormat::kFinometer, lines("Recording\r\n", "0.5 120", 3), false, -1, 0, 0},
  };
  // The index names each case's file and labels its failure trace.
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(index);
    const auto path = dir / ("f" + std::to_string(index++) + ".txt");
    testing::WriteFile(path, c.text);
    const ImporterSettings settings = FactoryImporterSettings(c.format);
    const ShapeCheck check = ImporterFor(c.format).check_shape(path, settings);
    ASSERT_EQ(check.shape.has_value(), c.accepted);
    if (!c.accepted) {
      EXPECT_FALSE(check.format_description.empty());
      continue;
    }
    EXPECT_EQ(check.shape->header_lines, c.header_lines);
    EXPECT_EQ(check.shape->separator, c.separator);
    EXPECT_EQ(check.shape->field_count, c.field_count);
  }
}

// Writes a header line and 40 copies of one data line, skips the header with offset 1 and asks for
// R-R column 4. It then checks the separator ValidateText chose and the column it left in the
// settings. "812,0 120,5" is blank-separated with two fields, so column 4 becomes 2.
TEST(BeatListShapes, TextSeparatorComesFromTheLineAfterTheOffset) {
  const auto dir = testing::FreshDir("beat_list_text_separator");
  struct Case {
    std::string line;
    char separator;
    int rri_column;  // the chosen column 4, limited to the fields of the line
  };
  const Case cases[] = {
      {"812 120 95 80", ' ', 4}, {"812, 120, 95, 80", ',', 4},  {"812,0 120,5", ' ', 2}, {"812,120,95", ',', 3},
      {"812;120,5; 95", ';', 3}, {"812\t120,5 x\t95", '\t', 3}, {"812", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = "header line\r\n";
    for (int i = 0; i < 40; ++i) text += c.line + "\r\n";
    testing::WriteFile(dir / "t.txt", text);
    ImporterSettings settings = FactoryImporterSettings(ImportFormat::kText);
    settings.offset = 1;
    settings.rri_column = 4;
    const ImportValidation validation = ValidateText(dir / "t.txt", {}, settings);
    // A line of one field gives no separator, and the validation must fail with an error.
    if (c.separator == 0) {
      EXPECT_FALSE(validation.error.empty());
      continue;
    }
    EXPECT_TRUE(validation.error.empty());
    EXPECT_EQ(validation.layout.separator, c.separator);
    EXPECT_EQ(settings.rri_column, c.rri_column);
  }
}

// R-R sharing the SBP or MBP column is an error, while a calculated MBP (column 0) takes part in
// no clash. SBP and DBP sharing a column only warns. The markers column clashes only when markers
// are read.
TEST(BeatListChecks, ColumnsInTheirOrder) {
  struct Case {
    int rri, sbp, mbp, dbp, marker;
    bool markers;
    std::string_view error, warning;
  };
  const Case cases[] = {
      {1, 2, 3, 4, 5, true, "", ""},
      {2, 2, 3, 4, 5, false, "The ECG and BP signals", ""},
      {3, 2, 3, 4, 5, false, "The ECG and BP signals", ""},
      {3, 2, 0, 4, 5, false, "", ""},  // MBP calculated: its column does not count
      {1, 2, 3, 2, 5, false, "", "The SBP and DBP signals are in the same column."},
      {1, 2, 3, 4, 4, true, "the signal (ECG or BP) column", ""},
      {1, 2, 3, 4, 3, true, "the MBP column", ""},
      {1, 2, 3, 4, 3, false, "", ""},
  };
  for (const auto& c : cases) {
    ConversionLayout layout;
    layout.rri_column = c.rri, layout.sbp_column = c.sbp, layout.mbp_column = c.mbp, layout.dbp_column = c.dbp;
    layout.markers_column = c.marker;
    const ColumnCheck check = CheckColumns(layout, c.markers);
    EXPECT_EQ(check.error.empty(), c.error.empty()) << c.rri << c.sbp << c.mbp << c.dbp << c.marker;
    // An empty expected error is found at position 0 of any text, so this check matters only in
    // cases that expect an error.
    EXPECT_NE(check.error.find(c.error), std::string::npos);
    EXPECT_EQ(check.warning, c.warning);
  }
}

// One column of R-R values (or heart rates, or running times) with fixed pressures.
std::vector<std::string> Convert(RriForm form, double gain, const std::vector<std::string>& values) {
  const auto dir = testing::FreshDir("beat_list_convert");
  std::string text;
  // Each value becomes the first field of a line with pressures 120 and 80. Integer output makes
  // the R-R column print as whole numbers.
  for (const auto& value : values) text += value + " 120 80\r\n";
  testing::WriteFile(dir / "in.txt", text);
  ConversionLayout layout;
  layout.rri_column = 1, layout.sbp_column = 2, layout.dbp_column = 3;
  layout.form = form;
  layout.gain = gain;
  layout.integer_output = true;
  layout.incompatible_message = "none";
  ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH");
  std::vector<std::string> rri;
  const auto lines = ReadTextLines(dir / "out.BRH").value_or(std::vector<std::string>{});
  // A BRH line starts with the time, so the R-R value is the second blank-separated field.
  for (const auto& line : lines) rri.emplace_back(BeforeFirst(AfterFirst(line, ' '), ' '));
  return rri;
}

TEST(BeatListConversion, IntervalRules) {
  using V = std::vector<std::string>;
  // Heart rates: capped after the conversion, so a rate of 1 bpm is not a minute.
  EXPECT_EQ(Convert(RriForm::kHeartRate, 5, {"75", "1", "0,5", "19"}), (V{"800", "3000", "3000", "3000"}));
  // With a gain of 5, 75 bpm above still gives 60000 / 75 = 800 ms, so the gain leaves heart rates
  // alone. 1, 0.5 and 19 bpm give 60000, 120000 and 3157.9 ms, all capped to 3000. Here 60000 / 61
  // = 983.6 ms is truncated to 983.
  EXPECT_EQ(Convert(RriForm::kHeartRate, 1, {"61"}), (V{"983"}));
  // A gain applies to intervals, and binary fractions do not lose a millisecond.
  EXPECT_EQ(Convert(RriForm::kRrIntervals, 1000, {"0.29", "0.57", "3.5", "0.0004"}), (V{"290", "570", "3000"}));
  // In the interval case above, 0.0004 s times 1000 is 0.4 ms, which truncates to 0 and is
  // skipped. For running times, 0.57 s only sets the start and 1.14 gives 570 ms. The repeated
  // 1.14 is a step of 0 and is skipped, 5.0 is a step of 3860 capped to 3000, and 5.29 gives 290.
  EXPECT_EQ(Convert(RriForm::kRunningTime, 1000, {"0.57", "1.14", "1.14", "5.0", "5.29"}), (V{"570", "3000", "290"}));
}

// A fresh folder's in.txt of `count` lines "RRI SBP DBP" alike; the layout reading them.
std::filesystem::path RepeatedBeats(const std::string& folder, const std::string& line, int count,
                                    ConversionLayout& layout) {
  const auto dir = testing::FreshDir(folder);
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  testing::WriteFile(dir / "in.txt", text);
  layout.rri_column = 1, layout.sbp_column = 2, layout.dbp_column = 3;
  // Returns the folder, not the file; callers join "in.txt" and their target to it.
  return dir;
}

// 20000 identical beats make the file long enough for several reports. The reported values must
// never go back, must end at 100 and must start below half.
TEST(BeatListConversion, ReportsProgressUpToTheEnd) {
  ConversionLayout layout;
  const auto dir = RepeatedBeats("beat_list_progress", "800 120 80", 20000, layout);
  std::vector<int> seen;
  const ConversionResult result =
      ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH", [&](int percent) { seen.push_back(percent); });
  EXPECT_EQ(result.beats, 20000);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 100);
  EXPECT_LT(seen.front(), 50);
}

}  // namespace
}  // namespace vx::varlab

namespace vx::varlab {
namespace {

TEST(BeatListConversion, PressuresPrintAsPrintfRoundsThem) {
  const auto dir = testing::FreshDir("beat_list_print");
  const std::vector<std::string> pressures = {"120.00005", "0.00015", "99.99995", "0.5", "123456.78915", "80.12345",
                                              "0", "7.00004999", "80.05", "100000001.0002", "100000000",
                                              "12345678901.2345", "123456789012.34", "3000000000000000",
                                              // 64 digits, the longest field read: 69 characters printed
                                              "1" + std::string(63, '0')};
  std::string text;
  for (const auto& p : pressures) text += "800 " + p + " 80\r\n";
  testing::WriteFile(dir / "in.txt", text);
  ConversionLayout layout;
  layout.rri_column = 1, layout.sbp_column = 2, layout.dbp_column = 3;
  ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH");
  const auto lines = ReadTextLines(dir / "out.BRH").value_or(std::vector<std::string>{});
  ASSERT_EQ(lines.size(), pressures.size());
  for (size_t i = 0; i < pressures.size(); ++i) {
    char expected[128];
    // The third field of each output line, the SBP, must begin with what printf "%.4f" prints for
    // the same value read by stod.
    std::snprintf(expected, sizeof expected, "%.4f", std::stod(pressures[i]));
    EXPECT_EQ(std::string(AfterFirst(AfterFirst(lines[i], ' '), ' ').substr(0, std::strlen(expected))), expected)
        << pressures[i];
  }
  // With integer output off, the time and R-R of the first beat print with two decimals before the
  // SBP.
  EXPECT_EQ(lines[0].substr(0, 15), "800.00 800.00 1");
}

TEST(BeatListConversion, DayLongTimesPrintInFull) {
  // Past 10^8 ms the time column has more digits than one piece of eight.
  ConversionLayout layout;
  // 34000 beats of 3000 ms each. Beat 33333 ends at 99999000 ms, which has eight digits, and beat
  // 33334 at 100002000 ms, which has nine, so the chosen beats straddle 10^8 ms.
  const auto dir = RepeatedBeats("beat_list_long_times", "3000 120 80", 34000, layout);
  // Both print modes convert into the same target in turn, and each pass reads back the file that
  // its own conversion wrote.
  for (const bool integer_output : {false, true}) {
    layout.integer_output = integer_output;
    ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH");
    const auto lines = ReadTextLines(dir / "out.BRH").value_or(std::vector<std::string>{});
    ASSERT_EQ(lines.size(), 34000u);
    for (const size_t beat : {1u, 33333u, 33334u, 34000u}) {
      char expected[64];
      std::snprintf(expected, sizeof expected, integer_output ? "%.0f" : "%.2f", 3000.0 * static_cast<double>(beat));
      EXPECT_EQ(BeforeFirst(lines[beat - 1], ' '), expected) << beat;
    }
  }
}

}  // namespace
}  // namespace vx::varlab

namespace vx::varlab {
namespace {

TEST(BeatListConversion, AnOverlongLineIsCutAndItsRestSkipped) {
  const auto dir = testing::FreshDir("beat_list_overlong");
  // Past the cut, the rest of the long line would read as a beat of its own.
  const std::string long_line = std::string(1 << 20, 'x') + "75 120 80";
  // Four lines, mixing CRLF, LF and no final line break. Only the three short lines may give
  // beats.
  testing::WriteFile(dir / "in.txt", "75 120 80\r\n" + long_line + "\r\n75 120 80\n75 120 80");
  ConversionLayout layout;
  layout.rri_column = 1, layout.sbp_column = 2, layout.dbp_column = 3;
  layout.form = RriForm::kHeartRate;
  EXPECT_EQ(ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH").beats, 3);
  testing::WriteFile(dir / "in.txt", long_line + "\r\n75 120 80\r\n0 120 80\r\n");
  try {
    ConvertBeatList(dir / "in.txt", layout, dir / "out.BRH");
    // Reached only when the conversion took the 0 bpm line without throwing.
    ADD_FAILURE() << "a heart rate of 0 was taken";
  } catch (const VxError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The file in.txt, line 3, column 1: a heart rate of 0 bpm has no R-R interval.");
  }
}

}  // namespace
}  // namespace vx::varlab
