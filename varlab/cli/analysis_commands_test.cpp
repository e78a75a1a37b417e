/*
 * Runs the segments, histogram and trend commands end to end on a generated four-minute beat file
 * and checks their exit status and selected result lines. RunVerb captures each command's output
 * and error streams, and LineStarting pulls out one CR LF terminated line by its start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "varlab/cli/cli_commands.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab::cli {
namespace {

struct CommandRun {
  int status;
  std::string out, err;
};

// Each run gets fresh streams, so output from one call never mixes with another's.
CommandRun RunVerb(CommandFunction command, std::vector<std::string> args) {
  std::ostringstream out, err;
  CommandContext context{std::move(args), out, err};
  const int status = command(context);
  return {status, out.str(), err.str()};
}

// Four minutes of beats whose R-R interval swings between 700 and 900 ms.
std::string SwingingBeatFile() {
  const auto dir = testing::FreshDir("time domain cli");
  std::vector<BrhLine> lines;
  double time = 0;
  // Time is in ms and accumulates beat by beat until 240000 ms; the (i % 7) * 3 term adds up to 18
  // ms to the sine swing.
  for (int i = 0; time < 240000; ++i) {
    const double rri = 800 + 100 * std::sin(i * 0.37) + (i % 7) * 3;
    time += rri;
    lines.push_back({time, rri, 120.0 + (i % 5), 90.0 + (i % 3), 70.0 + (i % 4)});
  }
  const auto path = dir / "swing.BRH";
  testing::WriteFile(path, testing::BrhText(lines));
  return path.string();
}

std::string LineStarting(const std::string& text, const std::string& start) {
  const auto at = text.find("\r\n" + start);
  if (at == std::string::npos) return {};
  // Returns the line without its CR LF; a line must follow a CR LF to be found, so the first line
  // of the text never matches.
  return text.substr(at + 2, text.find("\r\n", at + 2) - at - 2);
}

TEST(TimeDomainCommands, SegmentsTTestFollowsThePicks) {
  const std::string file = SwingingBeatFile();
  const CommandRun forward = RunVerb(RunSegments, {file, "--pick", "2,4", "--channel", "DBP"});
  ASSERT_EQ(forward.status, 0) << forward.err;
  const CommandRun reverse = RunVerb(RunSegments, {file, "--pick", "4,2", "--channel", "DBP"});
  const std::string t = LineStarting(forward.out, "  T value  RRI    = ");
  ASSERT_FALSE(t.empty());
  EXPECT_NE(t, "  T value  RRI    = n/a");
  // The label "  T value  RRI    = " is 20 characters, so the value starts at 20.
  const std::string value = t.substr(20);
  EXPECT_EQ(LineStarting(reverse.out, "  T value  RRI    = ").substr(20),
            value[0] == '-' ? value.substr(1) : "-" + value);
  EXPECT_NE(forward.out.find("\r\n  T value  DBP    = "), std::string::npos);
  // A segment tested against itself gives t of zero.
  EXPECT_EQ(LineStarting(RunVerb(RunSegments, {file, "--pick", "3,3"}).out, "  T value  RRI    = "),
            "  T value  RRI    = 0.000000");

  const CommandRun untested = RunVerb(RunSegments, {file});
  EXPECT_NE(untested.out.find("\r\nt-test was not performed\r\n"), std::string::npos);
  EXPECT_EQ(RunVerb(RunSegments, {file, "--pick", "2,5"}).status, 2);  // four segments only
  // A 500 s segment cannot fit twice into the four-minute record, so opening works but the command
  // returns 1.
  EXPECT_EQ(RunVerb(RunSegments, {file, "--tseg", "500"}).status, 1);
  EXPECT_EQ(RunVerb(RunSegments, {file, "--channel", "XBP"}).status, 2);
}

TEST(TimeDomainCommands, HistogramAndTrendOptions) {
  const std::string file = SwingingBeatFile();
  const CommandRun histogram =
      RunVerb(RunHistogram, {file, "--rri-scale", "600,1000", "--class-width", "50", "--decimals", "0,2"});
  ASSERT_EQ(histogram.status, 0) << histogram.err;
  EXPECT_NE(histogram.out.find("\r\nNo. of Bars = 9\r\n"), std::string::npos);
  // Only the RR width was given, so the BP columns keep their previous width, shown as 2.00.
  EXPECT_EQ(LineStarting(histogram.out, "  Class Interval    = "),
            "  Class Interval    =          50.00          2.00          2.00          2.00          2.00");
  // 0.5 ms is below the 1 ms lowest RR width.
  EXPECT_EQ(RunVerb(RunHistogram, {file, "--class-width", "0.5"}).status, 2);
  // 200 above 40 breaks the MIN below MAX rule.
  EXPECT_EQ(RunVerb(RunHistogram, {file, "--bp-scale", "200,40"}).status, 2);

  const CommandRun trend = RunVerb(RunTrend, {file, "--from", "30", "--to", "200", "--channel", "PP"});
  ASSERT_EQ(trend.status, 0) << trend.err;
  // Giving --from and --to zooms the window, so its 30 to 200 s row is written.
  EXPECT_NE(trend.out.find("\r\n    30.000   200.000"), std::string::npos);  // zoomed: the window's line
  EXPECT_NE(trend.out.find("\r\nPP\r\n"), std::string::npos);
  // Not zoomed: the whole-record line is followed by the segments at once.
  const std::string whole = RunVerb(RunTrend, {file}).out;
  const auto first_row = whole.find("\r\n     0.000   ");
  ASSERT_NE(first_row, std::string::npos);
  const auto after = whole.find("\r\n", first_row + 2);
  // A blank line and then segment row 1, from 0 to 60 s, follow the whole-record row directly.
  EXPECT_EQ(whole.substr(after, 26), "\r\n  \r\n  1      0        60");
}

}  // namespace
}  // namespace vx::varlab::cli
