/*
 * Checks the headless pipeline against the editor: edit lines are parsed, and on a synthetic
 * recording the replayed edits and Save give the same bytes as detecting, clicking and saving by
 * hand. Before each fixture test a 60 s, 500 Hz synthetic ECG and BP are written into the raw
 * sample store, so both paths read the same samples. A flat recording shows the refusal when no R
 * peak is found.
 */
#include "beatforge/edit/beat_pipeline.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "beatforge/detect/scratch_folder_for_test.h"
#include "common/error.h"
#include "common/text_file.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::SyntheticPlan;
using synthetic::SyntheticRecording;

// The whole file as one string, so that saved outputs can be compared byte for byte.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(BeatEditsTest, ParsesAddAndDelete) {
  // Six lines give four edits: the comment and the blank line are skipped, and "DELETE" in
  // capitals is read as a delete.
  const auto edits = ParseBeatEdits({"# edits", "add 12.5", "", "- 3", "+ 4.25", "DELETE 7"});
  ASSERT_EQ(edits.size(), 4u);
  EXPECT_EQ(edits[0].kind, BeatEdit::Kind::kAdd);
  EXPECT_EQ(edits[0].time_s, 12.5);
  EXPECT_EQ(edits[1].kind, BeatEdit::Kind::kDelete);
  EXPECT_EQ(edits[3].kind, BeatEdit::Kind::kDelete);
  EXPECT_THROW(ParseBeatEdits({"move 3"}), VxError);
  EXPECT_THROW(ParseBeatEdits({"add x"}), VxError);
}

class BeatPipelineTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    SyntheticPlan plan;
    plan.fs_hz = 500;
    plan.duration_s = 60;
    recording_ = MakeSyntheticRecording(plan);
    RawSampleStoreWriter writer(files_, StoreLayout{});
    writer.AppendEcg(recording_.ecg);
    writer.AppendBp(recording_.bp);
    // Committed at the same 500 Hz that settings_.fs_hz hands to the pipeline.
    writer.Commit(500);
    settings_.fs_hz = 500;
  }
  SaveTargets Targets(const std::string& folder) {
    const auto dir = files_.program_dir / folder;
    std::filesystem::create_directories(dir);
    return SaveTargets{dir, "rec01.", dir, {}};
  }
  SyntheticRecording recording_;
  PipelineSettings settings_;
};

TEST_F(BeatPipelineTest, WritesWhatTheEditorAndSaveWrite) {
  // In the editor: detect, delete the 10th detected peak, add one halfway in the 20th interval, detect pressures, save.
  const RPeakRun run = Data2RR(files_, files_.RrWork(), 500, {}, {});
  RRList list = run.list;
  // 0.01 s after peak 10, so the delete falls on that peak.
  const double deleted_s = list.RPeakTime[10] + 0.01;
  // Taken from the list before the delete, so the pipeline replays exactly the clicks made by
  // hand, in the same order.
  const double added_s = (list.RPeakTime[19] + list.RPeakTime[20]) / 2;
  ASSERT_TRUE(ZbrisiNajblizjega(list, deleted_s));
  ASSERT_TRUE(DodajNovega(list, added_s));
  DATA2BPD(files_, list, 500, {});
  const SaveResult by_hand = SaveBeatFiles(files_, Targets("editor"), {});

  const std::vector<BeatEdit> edits{
      {BeatEdit::Kind::kDelete, deleted_s}, {BeatEdit::Kind::kAdd, added_s}, {BeatEdit::Kind::kAdd, 1e6}};
  const PipelineResult result = RunBeatPipeline(files_, settings_, edits, Targets("pipeline"), {});
  EXPECT_EQ(result.edits.applied, 2);
  EXPECT_EQ(result.edits.ignored, 1);
  // One peak deleted and one added leave the detected count.
  EXPECT_EQ(result.list.RRCount(), run.list.RRCount());
  ASSERT_TRUE(result.save.saved);
  EXPECT_EQ(Bytes(result.save.brh_path), Bytes(by_hand.brh_path));
  EXPECT_EQ(Bytes(result.save.rri_path), Bytes(by_hand.rri_path));
  // The saved files also match the work files byte for byte.
  EXPECT_EQ(Bytes(result.save.brh_path), Bytes(files_.BrhWork()));
  EXPECT_EQ(Bytes(result.save.rri_path), Bytes(files_.RrWork()));
  // One BRH line per RR interval, one fewer than the peaks.
  EXPECT_EQ(ReadTextLines(result.save.brh_path)->size(), result.list.RRCount() - 1);
}

TEST_F(BeatPipelineTest, AFlatEcgIsRefused) {
  RawSampleStoreWriter writer(files_, StoreLayout{});
  // An all-zero ECG holds no R peak, so the run throws before pressure detection.
  writer.AppendEcg(std::vector<int16_t>(20000, 0));
  writer.AppendBp(std::vector<int16_t>(20000, 100));
  writer.Commit(500);
  EXPECT_THROW(RunBeatPipeline(files_, settings_, {}, Targets("out"), {}), VxError);
}

}  // namespace
}  // namespace vx::beatforge
