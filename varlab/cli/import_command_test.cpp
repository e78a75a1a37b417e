// The import command on small exports of each kind; the BRH files it writes
// are compared line by line with what the rules give by hand.
#include <gtest/gtest.h>

#include <sstream>

#include "common/text_file.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/cli/import_options.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab::cli {
namespace {

// The status and both captured streams of one command call.
struct CommandRun {
  int status;
  std::string out, err;
};

// args is taken by value and moved into the context, which keeps its own copy for the command to
// edit.
CommandRun RunArgs(CommandFunction command, std::vector<std::string> args) {
  std::ostringstream out, err;
  CommandContext context{std::move(args), out, err};
  const int status = command(context);
  return {status, out.str(), err.str()};
}

// `lines` first, then `filler` until the file has `total` lines.
std::string Lines(const std::vector<std::string>& lines, const std::string& filler = "", int total = 0) {
  std::string text;
  int count = 0;
  for (const auto& line : lines) text += line + "\r\n", ++count;
  // Filler only pads: with total 33 and two given lines, 31 filler lines follow, and a total at or
  // below the given count adds none; every line ends in \r\n.
  for (; count < total; ++count) text += filler + "\r\n";
  return text;
}

// Reads at most count lines of the written file; a missing file gives an empty list, which fails
// the comparison.
std::vector<std::string> BrhLines(const std::filesystem::path& path, size_t count) {
  auto lines = ReadTextLines(path).value_or(std::vector<std::string>{});
  if (lines.size() > count) lines.resize(count);
  return lines;
}

// Worked examples, with the written columns being time, RRI, SBP, MBP and DBP: a running sum gives
// times 812, 812 + 790 = 1602 and 1602 + 800 = 2402; decimal commas read 812,0 as 812; 75 bpm
// becomes 60000 / 75 = 800 ms.
TEST(ImportCommand, ConvertsEachKindOfExportAsTheRulesSay) {
  const auto dir = testing::FreshDir("cli_import");
  // One export file, the options after its path, and the first BRH lines expected.
  struct Case {
    std::string name, file_text;
    std::vector<std::string> options;
    std::vector<std::string> first_beats;
  };
  // A sample interval of 0.1 s and three titled channels, followed by tab-separated sample rows.
  const std::string chart_header = "Interval=\t0.1 s\r\nChannelTitle=\tRRI\tSBP\tDBP\r\nRange=\t1 V\t1 V\t1 V\r\n";
  // Running times 1000, 1800, 2700 and 6200 give intervals of 800, 900 and 3500, and 3500 is
  // written as 3000, as the capped case shows; calculated MBP is DBP + (SBP − DBP) / 3, e.g. 80 +
  // 40 / 3 = 93.3333, and the chart case gives 78.5 + 41 / 3 = 92.1667; chart and csv write the
  // time and RRI with two decimals.
  const Case cases[] = {
      {"running_sum.txt",
       Lines({"812 120.5 95.2 80.1", "790 118 94 79.5"}, "800 120 95 80", 33),
       {"--format", "text"},
       {"812 812 120.5000 95.2000 80.1000", "1602 790 118.0000 94.0000 79.5000", "2402 800 120.0000 95.0000 80.0000"}},
      // Blank-separated with decimal commas.
      {"commas.txt",
       Lines({"812,0 120,5 95,2 80,1"}, "800,0 120,0 95,0 80,0", 33),
       {"--format", "text"},
       {"812 812 120.5000 95.2000 80.1000", "1612 800 120.0000 95.0000 80.0000"}},
      // Comma-separated, then decimal points.
      {"comma_sep.txt",
       Lines({"RR, SBP, MBP, DBP", "812, 120.5, 95.2, 80.1"}, "800, 120, 95, 80", 33),
       {"--format", "text", "--offset", "1"},
       {"812 812 120.5000 95.2000 80.1000", "1612 800 120.0000 95.0000 80.0000"}},
      {"heart_rate.txt",
       Lines({}, "75 120 90 80", 33),
       {"--format", "text", "--ecg", "hr"},
       {"800 800 120.0000 90.0000 80.0000", "1600 800 120.0000 90.0000 80.0000"}},
      {"running_time.txt",
       Lines({"1000 120 90 80", "1800 121 91 81", "2700 122 92 82", "6200 123 93 83"}, "", 33),
       {"--format", "text", "--ecg", "time"},
       {"800 800 121.0000 91.0000 81.0000", "1700 900 122.0000 92.0000 82.0000", "4700 3000 123.0000 93.0000 83.0000"}},
      {"capped.txt",
       Lines({"3500 120 90 80"}, "800 120 90 80", 33),
       {"--format", "text", "--mbp", "calculated", "--dbp", "4"},
       {"3000 3000 120.0000 93.3333 80.0000", "3800 800 120.0000 93.3333 80.0000"}},
      // Sample lines repeat the beat values until the next beat.
      {"powerlab.txt",
       chart_header + Lines({"0.0\t812\t120\t80", "0.1\t812\t120\t80", "0.2\t812\t120\t80", "0.3\t790\t118\t79",
                             "0.4\t790\t118\t79", "0.5\t805\t119,5\t78,5"}),
       {"--format", "chart", "--rri", "2", "--sbp", "3", "--dbp", "4"},
       {"812.00 812.00 120.0000 93.3333 80.0000", "1602.00 790.00 118.0000 92.0000 79.0000",
        "2407.00 805.00 119.5000 92.1667 78.5000"}},
      // Quoted fields with commas inside the quotes' separators.
      {"quoted.csv",
       Lines({"\"RRI\",\"SBP\",\"MBP\",\"DBP\""}, "\"812\",\"120.5\",\"95.2\",\"80.1\"", 40),
       {"--format", "csv"},
       {"812.00 812.00 120.5000 95.2000 80.1000", "1624.00 812.00 120.5000 95.2000 80.1000"}},
      {"semicolons.csv",
       Lines({"RRI;SBP;MBP;DBP"}, "0,812;120,5;95,2;80,1", 40),
       {"--format", "csv", "--gain", "1000"},
       {"812.00 812.00 120.5000 95.2000 80.1000"}},
      {"nexfin.csv",
       Lines({"\"Time\",\"Systolic\",\"Diastolic\",\"Mean\",\"HR\",\"IBI\""},
             "\"1.0\",\"121\",\"79\",\"93\",\"75\",\"800\"", 40),
       {"--format", "nexfin"},
       {"800.00 800.00 121.0000 93.0000 79.0000"}},
      {"fino_seconds.txt",
       Lines({"T Finometer beat-to-beat", "Time(s) Sys Dia Mean", "0.000 120 80 93", "0.800 121 81 94",
              "1.700 122 82 95"}),
       {"--format", "finometer"},
       {"800.00 800.00 121.0000 94.0000 81.0000", "1700.00 900.00 122.0000 95.0000 82.0000"}},
      // Clock times, blank-separated with an AM/PM mark, and ";"-separated.
      {"fino_clock_pm.txt",
       Lines({"Time  Sys Dia Mean", "10:15:30.000 PM 120 80 93", "10:15:30.800 PM 121 81 94",
              "10:15:31.700 PM 122 82 95"}),
       {"--format", "finometer"},
       {"800.00 800.00 121.0000 94.0000 81.0000", "1700.00 900.00 122.0000 95.0000 82.0000"}},
      {"fino_clock_semicolon.txt",
       Lines({"Time;Sys;Dia;Mean", "23:59:59,600;120;80;93", "00:00:00,400;121;81;94"}),
       {"--format", "finometer"},
       {"800.00 800.00 121.0000 94.0000 81.0000"}},
  };
  // Every case writes the same out.BRH, replacing the previous case's file, and only its first
  // lines are compared; "0,812" with gain 1000 becomes 812, and 23:59:59,600 to 00:00:00,400 gives
  // 800 across midnight.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteFile(dir / c.name, c.file_text);
    // --out comes before the format options; TakeImportOptions accepts them in any order.
    std::vector<std::string> args = {(dir / c.name).string(), "--out", (dir / "out.BRH").string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandRun run = RunArgs(RunImport, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(BrhLines(dir / "out.BRH", c.first_beats.size()), c.first_beats);
  }
}

TEST(ImportCommand, ClockTimesGiveTheStartOfTheRecording) {
  const auto dir = testing::FreshDir("cli_import_clock");
  testing::WriteFile(dir / "f.txt",
                     Lines({"Time Sys Dia Mean", "10:15:30.000 PM 120 80 93", "10:15:30.800 PM 121 81 94"}));
  const CommandRun run =
      RunArgs(RunImport, {(dir / "f.txt").string(), "--format", "finometer", "--out", (dir / "f.BRH").string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // 10:15:30 PM is reported in 24-hour form as 22:15:30.
  EXPECT_NE(run.out.find("Start time: 22:15:30\n"), std::string::npos);
}

// Lines at 0 to 120 s, 121 in all; the lines from 1 s up to `markers` s carry a fifth field m1, m2
// and so on, which --markers 5 selects.
std::string FinometerWithMarkers(int markers) {
  std::vector<std::string> lines = {"T Finometer", "Time Sys Dia Mean Marker"};
  for (int i = 0; i <= 120; ++i)
    lines.push_back(std::to_string(i) + ".000 120 80 93" + (i >= 1 && i <= markers ? " m" + std::to_string(i) : ""));
  return Lines(lines);
}

TEST(ImportCommand, FinometerMarkersUpToAHundredGoIntoTheEventMarkerFile) {
  const auto dir = testing::FreshDir("cli_import_markers");
  testing::WriteFile(dir / "hundred.txt", FinometerWithMarkers(100));
  testing::WriteFile(dir / "many.txt", FinometerWithMarkers(101));
  const auto out = dir / "rec.BRH";
  const std::vector<std::string> options = {"--format", "finometer", "--markers", "5", "--out", out.string()};

  std::vector<std::string> args = {(dir / "hundred.txt").string()};
  args.insert(args.end(), options.begin(), options.end());
  CommandRun run = RunArgs(RunImport, args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Markers: 100\n"), std::string::npos);
  const auto ema = ReadTextLines(dir / "rec.ema").value_or(std::vector<std::string>{});
  // 100 markers give 100 marker lines, each holding a time and a tab and the text.
  ASSERT_EQ(ema.size(), 100u);
  // The marker of the line at 1 s sits on the first beat written.
  EXPECT_EQ(ema.front(), "1000\tm1");

  // With 101 markers there is a warning on err, status stays 0, and no markers are kept; the
  // marker file from the first run no longer exists.
  args[0] = (dir / "many.txt").string();
  run = RunArgs(RunImport, args);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Number of Event Markers is more than 100!"), std::string::npos);
  EXPECT_NE(run.out.find("Markers: 0\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir / "rec.ema"));  // the older one went with its beat file
}

TEST(ImportCommand, RefusalsNameTheLineAndColumnAndKeepTheOlderBeatFile) {
  const auto dir = testing::FreshDir("cli_import_refused");
  const auto out = dir / "out.BRH";
  testing::WriteFile(out, "older\r\n");
  struct Case {
    std::string text;
    std::vector<std::string> options;
    std::string message;
  };
  const Case cases[] = {
      {Lines({"75 120 90 80", "0 120 90 80"}, "75 120 90 80", 33),
       {"--format", "text", "--ecg", "hr"},
       "The file in.txt, line 2, column 1: a heart rate of 0 bpm has no R-R interval.\n"},
      {Lines({"1000 120 90 80", "1800 120 90 80", "1700 120 90 80"}, "", 33),
       {"--format", "text", "--ecg", "time"},
       "The file in.txt, line 3, column 1: the running time goes back.\n"},
      {Lines({"a b c d"}, "x y z w", 33),
       {"--format", "text"},
       "The selected file either is not a Text format compatible file\r\n or the parameters were set incorrectly.\n"},
      {Lines({"812"}, "800", 20), {"--format", "text"}, "Selected file is not a TEXT format compatible file."},
      {Lines({"RRI,SBP,MBP,DBP"}, "812,120,95,80", 40),
       {"--format", "csv", "--sbp", "1"},
       "The parameters are set incorrectly.\r\n\r\nThe ECG and BP signals are in the same column.\n"},
      {Lines({"RRI,SBP,MBP,DBP"}, "5,120,95,80", 40),
       {"--format", "csv"},
       "The selected file either is not an MS-Excel™ CSV compatible file\r\n or the parameters were set "
       "incorrectly.\n"},
      {Lines({"RRI,SBP,MBP,DBP"}, "812,120,95,80", 40),
       {"--format", "nexfin"},
       "Selected file is not a BMEYE™ Nexfin™ CSV format compatible file."},
      {Lines({"T Finometer", "0.0 120 80 93 x"}),
       {"--format", "finometer", "--markers", "2"},
       "The parameters are set incorrectly.\r\n\r\nThe Marker column is the same as the signal (ECG or BP) column.\n"},
      {Lines({"812 120 95 80"}, "", 33),
       {"--format", "text", "--gain", "0"},
       "Invalid GAIN entry!\r\n(GAIN must be in the range of 0.01 to 100000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    testing::WriteFile(dir / "in.txt", c.text);
    std::vector<std::string> args = {(dir / "in.txt").string(), "--out", out.string()};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandRun run = RunArgs(RunImport, args);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message);
    // After each refusal out.BRH still holds the one line written before the cases.
    EXPECT_EQ(ReadTextLines(out), std::vector<std::string>{"older"});
  }
  // No out.BRH.part file remains after the refusals.
  EXPECT_FALSE(std::filesystem::exists(dir / "out.BRH.part"));
}

TEST(ImportCommand, AnalysisCommandsTakeAForeignFileWithItsFormat) {
  const auto dir = testing::FreshDir("cli_import_info");
  // 200 identical lines with no header become 200 beats.
  testing::WriteFile(dir / "table.txt", Lines({}, "800 120 93 80", 200));
  std::ostringstream out, err;
  CommandContext context{{(dir / "table.txt").string(), "--format", "text"}, out, err};
  ForeignFileArguments foreign;
  // Prepare takes --format text out of the arguments and puts a converted file in a temporary
  // folder in its place, so RunInfo sees a plain beat file; foreign stays alive until RunInfo
  // returns.
  ASSERT_EQ(foreign.Prepare(context.args, err), 0) << err.str();
  ASSERT_EQ(RunInfo(context), 0) << err.str();
  EXPECT_NE(out.str().find("Beats: 200\n"), std::string::npos);
  // Nothing is written beside the source.
  EXPECT_FALSE(std::filesystem::exists(dir / "table.BRH"));
}

}  // namespace
}  // namespace vx::varlab::cli
