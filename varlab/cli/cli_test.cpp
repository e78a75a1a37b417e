/*
 * Calls the command functions directly on beat files generated in throwaway folders, building a
 * CommandContext over string streams and checking the exit status and the printed text. RunCommand
 * is the only path into a command. ExpectCommandCases runs a table of cases through it and
 * compares only the start of stdout for status 0, or of stderr otherwise. For failed runs it also
 * requires stdout to stay empty. The tests check three statuses: 0 for success, 1 for a refused or
 * too-short file, and 2 for bad arguments.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "varlab/cli/cli_commands.h"
#include "varlab/io/rejected_file_message.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab::cli {
namespace {

// The result of one command call: its status and everything written to each stream.
struct CommandRun {
  int status;
  std::string out, err;
};

// The streams live only for this call, so their text is copied out with str() before they go away;
// the context holds references to them and to args.
CommandRun RunCommand(CommandFunction command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandContext context{args, out, err};
  const int status = command(context);
  return {status, out.str(), err.str()};
}

// Shorthand for a command whose only argument is the data file path.
CommandRun RunCommand(CommandFunction command, const std::string& file) {
  return RunCommand(command, std::vector<std::string>{file});
}

// A command run, its exit status and the start of its output (of its error
// text when it fails; a failed run prints nothing else).
struct CommandCase {
  CommandFunction command;
  std::vector<std::string> args;
  int status;
  // The expected prefix of the stream that matters; an empty string matches any output.
  std::string first_line;
};

// Each case runs on its own fresh streams, so one case's output never reaches the next.
void ExpectCommandCases(const std::vector<CommandCase>& cases) {
  for (const auto& c : cases) {
    const CommandRun run = RunCommand(c.command, c.args);
    // args[1] labels the case in a failure message, so each case needs at least two arguments.
    EXPECT_EQ(run.status, c.status) << c.args[1] << " " << run.err;
    // Status 0 selects stdout and any other status selects stderr; substr with the prefix length
    // compares only the start, e.g. a 44-character expected line against the first 44 characters.
    const std::string& text = c.status == 0 ? run.out : run.err;
    EXPECT_EQ(text.substr(0, c.first_line.size()), c.first_line);
    if (c.status != 0) {
      EXPECT_TRUE(run.out.empty()) << c.args[1];
    }
  }
}

TEST(VarlabCli, InfoAndResampleOfABeatFile) {
  // Blanks in the folder and file names check that a path with blanks arrives as one argument.
  const auto dir = testing::FreshDir("cli with blanks");
  testing::WriteFile(dir / "rec 01.BRH", testing::BrhText(testing::ConstantBeats(100, 800, 120, 90, 80)));
  // The marker file shares the beat file's stem; its time 12500 comes out of info as 12.500, in
  // seconds.
  testing::WriteFile(dir / "rec 01.ema", "12500\tStart\r\n");

  const CommandRun info = RunCommand(RunInfo, (dir / "rec 01.BRH").string());
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("Beats: 100\n"), std::string::npos);
  EXPECT_NE(info.out.find("Markers: 1\n12.500\tStart\n"), std::string::npos);

  const CommandRun resample = RunCommand(RunResample, (dir / "rec 01.BRH").string());
  ASSERT_EQ(resample.status, 0);
  // Every beat is 800/120/90/80, so the first sample sits at time 0 and PP is 120 − 80 = 40.
  EXPECT_EQ(resample.out.substr(0, resample.out.find('\n')),
            "0.000000 800.000000 120.000000 90.000000 80.000000 40.000000");
  // The text after "Samples: " (9 characters); stoi reads the leading number and stops at the
  // newline, so resample must print exactly one line per sample.
  const auto samples = info.out.substr(info.out.find("Samples: ") + 9);
  EXPECT_EQ(std::count(resample.out.begin(), resample.out.end(), '\n'), std::stoi(samples));
}

TEST(VarlabCli, RefusedFilesExitNonZeroWithTheWindowText) {
  const auto dir = testing::FreshDir("cli_refused");
  // A single line of five numbers is refused by the loader.
  testing::WriteFile(dir / "short.BRH", "1 2 3 4 5\r\n");
  const CommandRun run = RunCommand(RunInfo, (dir / "short.BRH").string());
  EXPECT_EQ(run.status, 1);
  // The refusal goes to err with status 1, and stdout stays empty.
  EXPECT_NE(run.err.find("Selected file is not a Corvantis BRH format compatible file."), std::string::npos);
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace vx::varlab::cli

namespace vx::varlab::cli {
namespace {

TEST(VarlabCli, StatisticsOverATypedZoom) {
  const auto dir = testing::FreshDir("cli_stat");
  testing::WriteFile(dir / "rec.BRH", testing::BrhText(testing::ConstantBeats(400, 800, 120, 90, 80)));
  std::ostringstream out, err;
  // 400 beats of 800 ms cover the zoom, and (180 − 60) / 30 gives the 4 segments checked below;
  // the second decimals value gives the two places of the means.
  CommandContext context{
      {(dir / "rec.BRH").string(), "--from", "60", "--to", "180", "--tseg", "30", "--decimals", "0,2"}, out, err};
  ASSERT_EQ(RunStatistics(context), 0) << err.str();
  const std::string text = out.str();
  // Results lines end in \r\n, while the error message below ends in a plain \n.
  EXPECT_NE(text.find("  File Name        = rec.BRH\r\n"), std::string::npos);
  EXPECT_NE(text.find("  Time range: from =         60.000 s\r\n"), std::string::npos);
  EXPECT_NE(text.find("  No. of Segments  =              4\r\n"), std::string::npos);
  EXPECT_NE(text.find("  Mean of NN       =         800.00        120.00         90.00         80.00"),
            std::string::npos);
  EXPECT_NE(text.find("Segmented Data"), std::string::npos);

  std::ostringstream out2, err2;
  // A start above the end is refused with status 1 and the zoom message, and no results are
  // printed.
  CommandContext inverted{{(dir / "rec.BRH").string(), "--from", "100", "--to", "50"}, out2, err2};
  EXPECT_EQ(RunStatistics(inverted), 1);
  EXPECT_EQ(err2.str(), "Invalid ZOOM entry!   (Tmax < Tmin)\n");
}

}  // namespace
}  // namespace vx::varlab::cli

namespace vx::varlab::cli {
namespace {

TEST(VarlabCli, SpectrumAndPoincareFiles) {
  const auto dir = testing::FreshDir("cli_spectral");
  testing::WriteFile(dir / "rec.BRH", testing::BrhText(testing::ConstantBeats(200, 800, 120, 90, 80)));
  const std::string file = (dir / "rec.BRH").string();
  // 200 beats of 800 ms last about 160 s, yet --to 6 leaves only 6 s, which FFT refuses with
  // status 1; order 101 is one past the accepted 1 to 100.
  ExpectCommandCases({
      {RunFft, {file, "--file", "area", "--channel", "DBP"}, 0, "RR and DBP Power Spectrum of rec.BRH"},
      {RunAr, {file, "--order", "8", "--LF", "0.05,0.12"}, 0, "RR Autoregressive Spectrum of rec.BRH"},
      {RunPoincare, {file, "--from", "10", "--to", "100"}, 0, "POINCARE ANALYSIS"},
      {RunFft, {file, "--to", "6"}, 1, "Selected file is too short for FFT Analysis!"},
      {RunAr, {file, "--order", "101"}, 2, "--order needs a whole number from 1 to 100"},
      {RunFft, {file, "--channel", "XYZ"}, 2, "--channel takes SBP, MBP, DBP or PP"},
      // A number that is not finite or far out of range is refused before the
      // file is read: NaN would otherwise reach integer conversions.
      {RunStatistics, {file, "--from", "nan"}, 2, "--from needs a time in seconds"},
      {RunStatistics, {file, "--to", "inf"}, 2, "--to needs a time in seconds"},
      {RunPoincare, {file, "--to", "1e300"}, 2, "--to needs a time in seconds"},
      {RunFft, {file, "--fmax", "nan"}, 2, "--fmax needs a frequency in Hz"},
      {RunFft, {file, "--fmax", "inf"}, 2, "--fmax needs a frequency in Hz"},
      {RunAr, {file, "--LF", "nan,0.15"}, 2, "--LF needs MIN,MAX in Hz"},
      {RunAr, {file, "--HF", "0.15,inf"}, 2, "--HF needs MIN,MAX in Hz"},
      {RunFft, {file, "--nu-low", "nan"}, 2, "--nu-low needs a frequency from 0 to 1 Hz"},
  });
}

TEST(VarlabCli, FolderGivenAsBeatFileIsRefusedByName) {
  // The folder's name ends in .BRH, yet the error names it as a folder.
  const auto dir = testing::FreshDir("cli_folder.BRH");
  const CommandRun run = RunCommand(RunInfo, dir.string());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, dir.string() + " is a folder, not a file.\n");
}

// The example file is looked for in the program folder the registry names,
// wherever the tool is started from.
TEST(VarlabCli, RejectionFindsTheExampleInTheProgramFolder) {
  const auto dir = testing::FreshDir("cli_program_folder");
  const auto program = dir / "program";
  std::filesystem::create_directories(program / "BRHsamples");
  const auto example = program / "BRHsamples" / kBrhExampleFile;
  testing::WriteFile(example, testing::BrhText(testing::ConstantBeats(20, 800, 120, 90, 80)));
  // An ini file whose ProgramDir names the folder holding BRHsamples and the example file.
  testing::WriteFile(dir / "registry.ini", "[Software\\Corvantis]\r\nProgramDir=" + program.string() + "\r\n");
  // The third argument 1 overwrites any value already set; the variable is unset again at the end
  // of the test.
  setenv("CORVANTIS_REGISTRY", (dir / "registry.ini").c_str(), 1);
  testing::WriteFile(dir / "short.BRH", "1 2 3 4 5\r\n");
  std::filesystem::create_directories(dir / "elsewhere");
  // Running from an unrelated folder shows that the example path comes from ProgramDir and not
  // from the current folder.
  std::filesystem::current_path(dir / "elsewhere");

  const CommandRun run = RunCommand(RunInfo, (dir / "short.BRH").string());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("The file format should be identical to the format of the example file:\n" + example.string() +
                         ".\n"),
            std::string::npos)
      << run.err;
  unsetenv("CORVANTIS_REGISTRY");
}

}  // namespace
}  // namespace vx::varlab::cli
