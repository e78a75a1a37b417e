/*
 * Checks the verbs and the dispatcher against synthetic recordings that the recgen writers put
 * into a temporary folder. RunVerb calls a verb's entry directly and turns a thrown VxError into
 * text on err. RunProgram goes through RunCli, so the dispatcher's exit codes and messages are
 * checked too. SetUp gives each test an emptied folder and a fresh 6 s recording, and TearDown
 * removes the folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "beatforge/cli/cli_verb.h"
#include "beatforge/store/raw_sample_store.h"
#include "common/error.h"
#include "common/text_file.h"
#include "tools/recgen/format_writers.h"

namespace vx::beatforge::cli {
namespace {

// Calling the verb directly bypasses RunCli's handlers, so a usage error thrown by the verb leaves
// the code at kExitError and its message on err.
int RunVerb(std::string_view verb, std::vector<std::string> args, std::string& out, std::string& err) {
  std::ostringstream out_stream, err_stream;
  int code = kExitError;
  try {
    code = FindVerb(verb)->run(args, out_stream, err_stream);
  } catch (const VxError& error) {
    err_stream << error.what();
  }
  out = out_stream.str();
  err = err_stream.str();
  return code;
}

struct ProgramRun {
  int code = kExitError;
  std::string out, err;
};

ProgramRun RunProgram(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ProgramRun run;
  run.code = RunCli(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name is fixed, so SetUp clears anything a previous test left there.
    folder_ = std::filesystem::temp_directory_path() / "bf_cli_test";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    recgen::SyntheticParameters params;
    params.seconds = 6;
    rec_ = recgen::MakeSyntheticRecording(params);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
  recgen::SyntheticRecording rec_;
};

TEST_F(CliTest, InfoPrintsHeaderAndFileInfoRows) {
  const auto written = recgen::WriteAcq(rec_, folder_ / "rec.acq");
  std::string out, err;
  EXPECT_EQ(RunVerb("info", {written.path.string()}, out, err), kExitOk) << err;
  EXPECT_NE(out.find("format: acq (an AcqKnowledge\xE2\x84\xA2 (ver.<4.0) format)"), std::string::npos) << out;
  EXPECT_NE(out.find("  File version (ACQ): 3.7.x\n"), std::string::npos) << out;
  EXPECT_NE(out.find("  Duration (h:m:s): 00 : 00 : 06.000 | 00 : 00 : 06.000\n"), std::string::npos) << out;
}

TEST_F(CliTest, ConvertFillsTheStoreWithTheGivenChannelsAndGains) {
  const auto written = recgen::WriteWdq(rec_, folder_ / "rec.wdq");
  std::string out, err;
  const auto store_dir = folder_ / "store";
  ASSERT_EQ(
      RunVerb("convert",
              {written.path.string(), "--out", store_dir.string(), "--ecg", "1", "--bp", "2", "--bp-gain", "102.4"},
              out, err),
      kExitOk)
      << err;
  EXPECT_NE(out.find("store sampling frequency: 500 Hz"), std::string::npos);
  EXPECT_NE(out.find("BP calibration: 0.2"), std::string::npos);
  EXPECT_NE(out.find("event markers: 3"), std::string::npos);
  // The BP calibration passed here, 0.2, is the one the convert output printed for --bp-gain
  // 102.4.
  const auto store = LoadRawSampleStore({store_dir}, 0, {1.0, 0.2});
  EXPECT_EQ(store.fs_hz, 500);
  // The stored pressure at sample 100 must match the generator's value within 1.
  EXPECT_NEAR(store.BpMmHg(100), rec_.Bp()[100], 1.0);
}

TEST_F(CliTest, RefusalsAndBadArguments) {
  const auto bogus = folder_ / "bogus.acq";
  { std::ofstream(bogus) << "not a recording at all"; }
  std::string out, err;
  // A file named .acq with other content is refused with kExitRefused and the reader's message.
  EXPECT_EQ(RunVerb("info", {bogus.string()}, out, err), kExitRefused);
  EXPECT_NE(err.find("Selected file is not an AcqKnowledge"), std::string::npos);
  // These usage errors are thrown inside the verb and caught by RunVerb as VxError, hence
  // kExitError and not kExitUsage.
  EXPECT_EQ(RunVerb("info", {bogus.string(), "--ecg-gain", "abc"}, out, err), kExitError);
  EXPECT_NE(err.find("--ecg-gain"), std::string::npos);
  EXPECT_EQ(RunVerb("info", {bogus.string(), "--bogus"}, out, err), kExitError);
  // A file with an unknown extension, which does not exist either, also fails with kExitError.
  EXPECT_EQ(RunVerb("info", {(folder_ / "x.unknown").string()}, out, err), kExitError);
}

TEST_F(CliTest, EveryVerbAnswersHelpWithItsUsage) {
  const ProgramRun program = RunProgram({"--help"});
  EXPECT_EQ(program.code, kExitOk);
  for (const auto& verb : CliVerbs()) {
    SCOPED_TRACE(verb.name);
    EXPECT_NE(program.out.find("  " + std::string(verb.name) + " "), std::string::npos) << program.out;
    const ProgramRun run = RunProgram({std::string(verb.name), "--help"});
    EXPECT_EQ(run.code, kExitOk) << run.err;
    // rfind at position 0 checks that the output begins with the verb's usage line.
    EXPECT_EQ(run.out.rfind("usage: beatforge-cli " + std::string(verb.name) + " ", 0), 0u) << run.out;
    // "--zero-adj PERCENT" is part of the recording options help, so it must appear exactly for
    // verbs with reads_recording.
    EXPECT_EQ(run.out.find("--zero-adj PERCENT") != std::string::npos, verb.reads_recording) << run.out;
  }
  EXPECT_EQ(RunProgram({}).code, kExitUsage);
}

TEST_F(CliTest, NonFiniteOrAbsurdNumbersAreRefusedAsUsageErrors) {
  const std::string text = recgen::WriteText(rec_, folder_ / "rec.txt").path.string();
  const std::string results = (folder_ / "results").string();
  WriteTextLines(folder_ / "beats.RRI", {"1000 800", "1800 800"});
  const std::string beats = (folder_ / "beats.RRI").string();
  // Each case ends with the bad option and its value. The missing-file case shows the number is
  // refused before any file is opened.
  const std::vector<std::vector<std::string>> cases = {
      {"info", text, "--format", "text", "--fs", "nan"},
      {"info", (folder_ / "missing.txt").string(), "--fs", "nan"},
      {"info", text, "--format", "text", "--fs", "inf"},
      {"info", text, "--format", "text", "--fs", "-500"},
      {"info", text, "--format", "text", "--fs", "1e300"},
      {"info", text, "--format", "text", "--ecg-gain", "NaN"},
      {"info", text, "--format", "text", "--zero-adj", "nan"},
      {"info", text, "--format", "text", "--ecg", "-2"},
      {"info", text, "--format", "text", "--offset", "-1"},
      {"pipeline", text, "--format", "text", "--out", results, "--smooth", "2000000000"},
      {"evaluate", beats, beats, "--window", "inf"},
      {"evaluate", beats, beats, "--from", "nan"},
  };
  for (const auto& args : cases) {
    // The option under test is the second-to-last word.
    const std::string& option = args[args.size() - 2];
    SCOPED_TRACE(args.front() + " " + option + " " + args.back());
    const ProgramRun run = RunProgram(args);
    EXPECT_EQ(run.code, kExitUsage) << run.out;
    EXPECT_NE(run.err.find("Option " + option + " needs a"), std::string::npos) << run.err;
    // Nothing reaches out: each refusal comes before any header is printed.
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // RunPipeline reads --smooth before it creates the results folder, so the refused run leaves no
  // folder.
  EXPECT_FALSE(std::filesystem::exists(results));
}

}  // namespace
}  // namespace vx::beatforge::cli
