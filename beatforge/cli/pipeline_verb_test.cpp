/*
 * Runs the pipeline and evaluate verbs directly through Call, which captures the exit code and
 * both streams; refusals that throw are checked with EXPECT_THROW. Each test gets its own
 * temporary root named after it. Pipeline results are compared byte for byte with the work files
 * and scored against the generator's true R-peak times through evaluate. Further tests exercise
 * edits, overwrite, source deletion, Grass and WFDB input, presets, detectors and an inverted
 * lead. Evaluate is also run on hand-written beat lists and a hand-built WFDB annotation file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "beatforge/cli/cli_verbs.h"
#include "beatforge/store/work_files.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "tools/recgen/format_writers.h"

namespace vx::beatforge::cli {
namespace {

// What a verb printed and returned; refusals that throw are checked with EXPECT_THROW.
struct VerbRun {
  int code = kExitError;
  std::string out, err;
};

VerbRun Call(int (*verb)(std::span<const std::string>, std::ostream&, std::ostream&),
             const std::vector<std::string>& args) {
  std::ostringstream out, err;
  VerbRun run;
  // Call bypasses RunCli, so a usage error escapes as an exception instead of becoming kExitUsage.
  run.code = verb(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The whole file is read in binary mode; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PipelineVerbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the root after the running test keeps the tests of this fixture out of each other's
    // folders.
    root_ = std::filesystem::temp_directory_path() /
            ("bf_pipeline_verb_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  // A 40 s text recording of the project's generator (ECG in uV, so gain 1
  // gives an R wave of 1500 counts), written once per test.
  std::filesystem::path TextRecording() {
    recgen::SyntheticParameters params;
    params.seconds = 40;
    recording_ = recgen::MakeSyntheticRecording(params);
    return recgen::WriteText(recording_, root_ / "rec01.txt").path;
  }
  // Text format at 500 Hz with offset 3 and ECG gain 1. The work files go to root/work, so they
  // survive the run and can be compared.
  std::vector<std::string> PipelineArgs(const std::filesystem::path& source, const std::filesystem::path& out) const {
    return {source.string(),
            "--format",
            "text",
            "--fs",
            "500",
            "--offset",
            "3",
            "--ecg-gain",
            "1",
            "--out",
            out.string(),
            "--work",
            (root_ / "work").string()};
  }
  std::filesystem::path root_;
  recgen::SyntheticRecording recording_;
};

TEST_F(PipelineVerbTest, WritesTheFilesSaveWrites) {
  const auto source = TextRecording();
  const auto results = root_ / "results";
  const VerbRun first = Call(&RunPipeline, PipelineArgs(source, results));
  ASSERT_EQ(first.code, kExitOk) << first.err << first.out;
  const WorkFiles work{root_ / "work"};
  // Save copies the BRH and RRI work files, so the results must match them byte for byte.
  EXPECT_EQ(Bytes(results / "rec01.BRH"), Bytes(work.BrhWork()));
  EXPECT_EQ(Bytes(results / "rec01.RRI"), Bytes(work.RrWork()));
  // Every beat after the 2 s of slope learning, but the last two and those in the cut last block.
  const size_t brh_lines = ReadTextLines(results / "rec01.BRH")->size();
  // Between 2 and 9 of the generator's beats may be missing from the BRH file.
  EXPECT_LE(brh_lines + 2, recording_.r_peak_s.size());
  EXPECT_GE(brh_lines + 9, recording_.r_peak_s.size());
  std::vector<std::string> reference;
  for (size_t i = 0; i < recording_.r_peak_s.size(); ++i)
    reference.push_back(std::to_string(i) + "\t" + FormatFixed(recording_.r_peak_s[i] * 1000.0, 3));
  WriteTextLines(root_ / "reference.txt", reference);
  // The detected peak times come from column 1 of the RRI file.
  const VerbRun evaluated = Call(&RunEvaluate, {(results / "rec01.RRI").string(), (root_ / "reference.txt").string()});
  // Only false positives must be zero; missed beats are tolerated.
  EXPECT_NE(evaluated.out.find("  FP: 0\n"), std::string::npos) << evaluated.out;
  EXPECT_NE(first.out.find("BRH file: " + PathToUtf8(results / "rec01.BRH")), std::string::npos) << first.out;

  // A second run keeps the file unless told to replace it.
  const VerbRun kept = Call(&RunPipeline, PipelineArgs(source, results));
  EXPECT_EQ(kept.code, kExitError);
  EXPECT_NE(kept.err.find("--overwrite"), std::string::npos);
  auto args = PipelineArgs(source, results);
  args.push_back("--overwrite");
  EXPECT_EQ(Call(&RunPipeline, args).code, kExitOk);
}

TEST_F(PipelineVerbTest, AppliesTheEditsBeforePressureDetection) {
  const auto source = TextRecording();
  const auto plain = root_ / "plain";
  ASSERT_EQ(Call(&RunPipeline, PipelineArgs(source, plain)).code, kExitOk);
  const auto beats = ReadTextLines(plain / "rec01.BRH").value();
  // Delete the peak of the 10th BRH line.
  const std::string deleted_ms = beats[9].substr(0, beats[9].find(' '));
  // Edits take the time in seconds, hence the division by 1000. The expected "ignored: 0" shows
  // the "#" line is not counted as an edit.
  WriteTextLines(root_ / "edits.txt", {"# one false beat", "delete " + FloatToStr(std::stod(deleted_ms) / 1000.0)});
  auto args = PipelineArgs(source, root_ / "edited");
  args.insert(args.end(), {"--edits", (root_ / "edits.txt").string()});
  const VerbRun edited = Call(&RunPipeline, args);
  ASSERT_EQ(edited.code, kExitOk) << edited.err;
  EXPECT_NE(edited.out.find("edits applied: 1, ignored: 0"), std::string::npos) << edited.out;
  const auto plain_rr = ReadTextLines(plain / "rec01.RRI").value();
  const auto edited_rr = ReadTextLines(root_ / "edited" / "rec01.RRI").value();
  // The edited RRI has exactly one line fewer, and no line starts at the deleted time.
  EXPECT_EQ(edited_rr.size(), plain_rr.size() - 1);
  for (const auto& line : edited_rr) EXPECT_NE(line.substr(0, line.find(' ')), deleted_ms);
}

TEST_F(PipelineVerbTest, DeletesTheSourceOnlyAfterItsFilesAreSaved) {
  const auto source = TextRecording();
  const auto results = root_ / "results";
  std::filesystem::create_directories(results);
  // A BRH file already in the results folder makes the save refuse unless --overwrite is given.
  WriteTextLines(results / "rec01.BRH", {"1000 800 120.00 93.33 80.00"});
  auto args = PipelineArgs(source, results);
  args.insert(args.end(), {"--delete", "yes"});
  // The existing BRH file is kept, so nothing is saved and the recording stays.
  const VerbRun refused = Call(&RunPipeline, args);
  EXPECT_EQ(refused.code, kExitError);
  // The source survives the refused save even though --delete yes was given.
  EXPECT_TRUE(std::filesystem::exists(source));

  args.push_back("--overwrite");
  const VerbRun saved = Call(&RunPipeline, args);
  ASSERT_EQ(saved.code, kExitOk) << saved.err;
  EXPECT_NE(saved.out.find("source deleted"), std::string::npos) << saved.out;
  EXPECT_FALSE(std::filesystem::exists(source));
  // After the overwrite, the single placeholder line has been replaced by the full beat list.
  EXPECT_GT(ReadTextLines(results / "rec01.BRH")->size(), 30u);
}

TEST_F(PipelineVerbTest, NeverWritesOverTheRPeakFileOfAGrassRecording) {
  recgen::SyntheticParameters params;
  params.seconds = 20;
  const auto written = recgen::WriteGrass(recgen::MakeSyntheticRecording(params), root_ / "rec01.txt");
  // The Grass writer leaves rec01.rri beside the source; renamed to rec01.RRI, it has the
  // pipeline's RRI output name in the same folder.
  std::filesystem::rename(root_ / "rec01.rri", root_ / "rec01.RRI");
  const std::string rri_before = Bytes(root_ / "rec01.RRI");
  // With --out at the source's own folder the pipeline throws, leaving that file untouched and
  // writing no BRH file.
  EXPECT_THROW(Call(&RunPipeline, {written.path.string(), "--format", "grass", "--out", root_.string()}), VxError);
  EXPECT_EQ(Bytes(root_ / "rec01.RRI"), rri_before);
  EXPECT_FALSE(std::filesystem::exists(root_ / "rec01.BRH"));
  // Another folder takes the results.
  const VerbRun elsewhere =
      Call(&RunPipeline, {written.path.string(), "--format", "grass", "--out", (root_ / "out").string()});
  EXPECT_EQ(elsewhere.code, kExitOk) << elsewhere.err;
}

TEST_F(PipelineVerbTest, EvaluateCountsMatchesWithinTheWindow) {
  const auto detected = (root_ / "detected.RRI").string(), reference = (root_ / "reference.txt").string();
  WriteTextLines(detected, {"1000 800", "1800 800", "2700 900", "3500 800"});
  // Against the detected times 1000, 1800, 2700 and 3500 ms and the default 150 ms window, the
  // references 1000, 1840 and 2600 match (off by 0, 40 and 100 ms) and 3000 does not. That gives
  // TP 3, FN 1, FP 1, and Se = +P = 3/4 = 75 %.
  WriteTextLines(reference, {"500\t1000.000", "920\t1840.000", "1300\t2600.000", "1500\t3000.000"});
  const VerbRun standard = Call(&RunEvaluate, {detected, reference});
  ASSERT_EQ(standard.code, kExitOk);
  EXPECT_NE(standard.out.find("TP: 3  FN: 1  FP: 1\n"), std::string::npos) << standard.out;
  EXPECT_NE(standard.out.find("Se: 75.00 %\n+P: 75.00 %\n"), std::string::npos) << standard.out;
  // At 50 ms the 100 ms gap no longer matches: only 1000 and 1840 remain, giving TP 2, FN 2, FP 2.
  const VerbRun narrow = Call(&RunEvaluate, {detected, reference, "--window", "50"});
  EXPECT_NE(narrow.out.find("TP: 2  FN: 2  FP: 2\n"), std::string::npos) << narrow.out;
  // One positional file throws the usage error straight out, as Call bypasses RunCli.
  EXPECT_THROW(Call(&RunEvaluate, {detected}), VxError);
}

TEST_F(PipelineVerbTest, WfdbRecordWithTheHumanPresetAndTheQrsDetector) {
  recgen::SyntheticParameters params;
  params.seconds = 40;
  params.ecg_channel = 3;
  params.bp_channel = 1;
  // ECG on channel 3 and BP on channel 1; the run below picks them by the names "ecg" and "ART".
  recording_ = recgen::MakeSyntheticRecording(params);
  const auto header = recgen::WriteWfdb(recording_, root_ / "rec01.hea").path;
  const auto results = root_ / "results";
  const VerbRun run = Call(&RunPipeline, {header.string(), "--ecg", "ecg", "--bp", "ART", "--preset", "human",
                                          "--detector", "qrs", "--out", results.string()});
  ASSERT_EQ(run.code, kExitOk) << run.err << run.out;
  EXPECT_NE(run.out.find("detector: Human preset, qrs\n"), std::string::npos) << run.out;
  // The QRS detector needs no learning: every beat has pressures but the first
  // (RR 0), the last one and those in the last, partial block of 2048 samples.
  const auto beats = ReadTextLines(results / "rec01.BRH").value();
  // The BRH file may hold at most 5 beats fewer than the generator made.
  EXPECT_GE(beats.size() + 5, recording_.r_peak_s.size());
  std::vector<std::string> reference;
  for (size_t i = 0; i < recording_.r_peak_s.size(); ++i)
    reference.push_back(std::to_string(i) + "\t" + FormatFixed(recording_.r_peak_s[i] * 1000.0, 3));
  WriteTextLines(root_ / "reference.txt", reference);
  const VerbRun evaluated =
      Call(&RunEvaluate, {(results / "rec01.RRI").string(), (root_ / "reference.txt").string(), "--window", "10"});
  EXPECT_NE(evaluated.out.find("  FP: 0\n"), std::string::npos) << evaluated.out;

  // An unknown preset, detector or channel name each makes the pipeline throw.
  EXPECT_THROW(Call(&RunPipeline, {header.string(), "--preset", "adult", "--out", results.string()}), VxError);
  EXPECT_THROW(Call(&RunPipeline, {header.string(), "--detector", "fast", "--out", results.string()}), VxError);
  EXPECT_THROW(Call(&RunPipeline, {header.string(), "--ecg", "V9", "--out", results.string()}), VxError);
}

TEST_F(PipelineVerbTest, AnInvertedLeadNamesTheInvertOptionAndTheQrsDetector) {
  const auto source = TextRecording();
  auto args = PipelineArgs(source, root_ / "inverted");
  // With --invert the default detector finds no peaks, and the error must name both the option and
  // the QRS detector.
  args.push_back("--invert");
  try {
    Call(&RunPipeline, args);
    ADD_FAILURE() << "beats found on an inverted lead";
  } catch (const VxError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("No R peaks were detected."), std::string::npos) << message;
    EXPECT_NE(message.find("\"invert\" option (--invert)"), std::string::npos) << message;
    EXPECT_NE(message.find("--detector qrs"), std::string::npos) << message;
  }
  // The QRS detector takes the lead as it is.
  args.insert(args.end(), {"--detector", "qrs"});
  const VerbRun qrs = Call(&RunPipeline, args);
  EXPECT_EQ(qrs.code, kExitOk) << qrs.err;
}

TEST_F(PipelineVerbTest, EvaluateReadsBeatAnnotationsOfAWfdbFile) {
  const auto detected = (root_ / "detected.RRI").string();
  WriteTextLines(detected, {"1000 800", "1800 800", "2700 900", "3500 800"});
  // Beats (code 1) at samples 500, 920 and 1300, a rhythm note (28) with a
  // text, and a skip of 200 samples before the last beat at 1500.
  const std::vector<uint16_t> words = {1 << 10 | 500,
                                       1 << 10 | 420,
                                       1 << 10 | 380,
                                       28 << 10 | 0,
                                       63 << 10 | 3,
                                       '(' | 'N' << 8,
                                       0,
                                       59 << 10,
                                       0,
                                       200,
                                       1 << 10 | 0,
                                       0};
  std::string bytes;
  // Each 16-bit word is written low byte first.
  for (uint16_t w : words) bytes += {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)};
  std::ofstream(root_ / "rec.atr", std::ios::binary) << bytes;
  // At 500 Hz the beats at samples 500, 920, 1300 and 1500 are 1000, 1840, 2600 and 3000 ms, the
  // same reference as the plain-text evaluate test, so the counts agree.
  const VerbRun run = Call(&RunEvaluate, {detected, (root_ / "rec.atr").string(), "--fs", "500"});
  ASSERT_EQ(run.code, kExitOk);
  // The rhythm note and the skip are not counted: 4 reference beats remain.
  EXPECT_NE(run.out.find("reference beats: 4\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("TP: 3  FN: 1  FP: 1\n"), std::string::npos) << run.out;
  // Without --fs the rate comes from the record's header, which is missing here.
  EXPECT_THROW(Call(&RunEvaluate, {detected, (root_ / "rec.atr").string()}), VxError);
}

}  // namespace
}  // namespace vx::beatforge::cli
