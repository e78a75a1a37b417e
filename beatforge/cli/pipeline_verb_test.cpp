#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "beatforge/cli/cli_verb.h"
#include "beatforge/store/work_files.h"
#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "tools/recgen/format_writers.h"

namespace vx::beatforge::cli {
namespace {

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

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PipelineVerbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / "bf_cli_pipeline_test";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    recgen::SyntheticSpec spec;
    spec.seconds = 40;
    rec_ = recgen::MakeSyntheticRecording(spec);
    source_ = recgen::WriteText(rec_, folder_ / "rec01.txt").path;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::vector<std::string> PipelineArgs(const std::filesystem::path& out) const {
    return {source_.string(), "--format", "text", "--fs", "500", "--offset", "3", "--ecg-gain", "1000",
            "--out",          out.string(),       "--work", (folder_ / "work").string()};
  }
  std::filesystem::path folder_, source_;
  recgen::SyntheticRecording rec_;
};

TEST_F(PipelineVerbTest, WritesTheFilesSaveWrites) {
  std::string out, err;
  const auto results = folder_ / "results";
  ASSERT_EQ(RunVerb("pipeline", PipelineArgs(results), out, err), kExitOk) << err << out;
  const WorkFiles work{folder_ / "work"};
  EXPECT_EQ(Bytes(results / "rec01.BRH"), Bytes(work.BrhWork()));
  EXPECT_EQ(Bytes(results / "rec01.RRI"), Bytes(work.RrWork()));
  const auto brh = ReadTextLines(results / "rec01.BRH").value();
  EXPECT_GT(brh.size(), 35u);
  EXPECT_NE(out.find("BRH file: " + PathToUtf8(results / "rec01.BRH")), std::string::npos) << out;

  // A second run keeps the file unless told to replace it.
  EXPECT_EQ(RunVerb("pipeline", PipelineArgs(results), out, err), kExitError);
  EXPECT_NE(err.find("--overwrite"), std::string::npos);
  auto args = PipelineArgs(results);
  args.push_back("--overwrite");
  EXPECT_EQ(RunVerb("pipeline", args, out, err), kExitOk) << err;
}

TEST_F(PipelineVerbTest, AppliesTheEditsBeforePressureDetection) {
  std::string out, err;
  const auto plain = folder_ / "plain";
  ASSERT_EQ(RunVerb("pipeline", PipelineArgs(plain), out, err), kExitOk) << err;
  const auto beats = ReadTextLines(plain / "rec01.BRH").value();
  // Delete the peak of the 10th BRH line.
  const double deleted_s = std::stod(beats[9].substr(0, beats[9].find(' '))) / 1000.0;
  WriteTextLines(folder_ / "edits.txt", {"# one false beat", "delete " + FloatToStr(deleted_s)});
  auto args = PipelineArgs(folder_ / "edited");
  args.insert(args.end(), {"--edits", (folder_ / "edits.txt").string()});
  ASSERT_EQ(RunVerb("pipeline", args, out, err), kExitOk) << err;
  EXPECT_NE(out.find("edits applied: 1, ignored: 0"), std::string::npos) << out;
  const auto plain_rr = ReadTextLines(plain / "rec01.RRI").value();
  const auto edited_rr = ReadTextLines(folder_ / "edited" / "rec01.RRI").value();
  EXPECT_EQ(edited_rr.size(), plain_rr.size() - 1) << out;
  for (const auto& line : edited_rr) EXPECT_NE(line.substr(0, line.find(' ')), beats[9].substr(0, beats[9].find(' ')));
}

TEST_F(PipelineVerbTest, EvaluateCountsMatchesWithinTheWindow) {
  WriteTextLines(folder_ / "detected.RRI", {"1000 800", "1800 800", "2700 900", "3500 800"});
  WriteTextLines(folder_ / "reference.txt", {"500\t1000.000", "920\t1840.000", "1300\t2600.000", "1500\t3000.000"});
  std::string out, err;
  ASSERT_EQ(RunVerb("evaluate", {(folder_ / "detected.RRI").string(), (folder_ / "reference.txt").string()}, out, err),
            kExitOk)
      << err;
  EXPECT_NE(out.find("TP: 3  FN: 1  FP: 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Se: 75.00 %\n+P: 75.00 %\n"), std::string::npos) << out;
  ASSERT_EQ(RunVerb("evaluate",
                {(folder_ / "detected.RRI").string(), (folder_ / "reference.txt").string(), "--window", "50"}, out,
                err),
            kExitOk);
  EXPECT_NE(out.find("TP: 2  FN: 2  FP: 2\n"), std::string::npos) << out;
  EXPECT_EQ(RunVerb("evaluate", {(folder_ / "detected.RRI").string()}, out, err), kExitError);
}

}  // namespace
}  // namespace vx::beatforge::cli
