/*
 * Tests CorrectPressureArtefacts on beat lists whose SBP rises on a straight line, so a spline
 * bridge must land back on that line. A dropout pulls a beat's pulse pressure down to 4 mmHg. The
 * cases cover clean and short lists, a single bridged beat, the nine-mark limit, the drop near the
 * end and the exact one-third threshold.
 */
#include "beatforge/detect/artefact_correction.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

// Beats 1 s apart with SBP rising 0.1 mmHg per beat, DBP 80, PP about 40.
std::vector<BeatLine> SteadyBeats(int count) {
  std::vector<BeatLine> beats;
  for (int i = 0; i < count; ++i) {
    const float sbp = 120.0f + 0.1f * static_cast<float>(i);
    // MBP lies a third of the way from DBP to SBP; e.g. beat 0 has SBP 120, MBP 93.33, DBP 80.
    beats.push_back({1000.0 * (i + 1), 1000, sbp, 80 + (sbp - 80) / 3, 80});
  }
  return beats;
}

void Dropout(BeatLine& beat) {
  // Pulse pressure 84 - 80 = 4, far below a third of the history mean, which is about 13 at beat
  // 20.
  beat.sbp = 84;
  beat.mbp = 82;
}

TEST(ArtefactCorrectionTest, CleanListsPassUnchanged) {
  // 0, 14 and 15 hit the edges: an empty list, history only, and a first tested beat.
  for (int count : {0, 5, 14, 15, 60}) {
    const auto beats = SteadyBeats(count);
    const auto result = CorrectPressureArtefacts(beats);
    ASSERT_EQ(result.beats.size(), beats.size());
    for (size_t i = 0; i < beats.size(); ++i) EXPECT_EQ(result.beats[i].sbp, beats[i].sbp);
  }
}

TEST(ArtefactCorrectionTest, ShortListsAreCopiedEvenWithADropout) {
  auto beats = SteadyBeats(14);
  Dropout(beats[10]);
  const auto result = CorrectPressureArtefacts(beats);
  ASSERT_EQ(result.beats.size(), 14u);
  EXPECT_EQ(result.beats[10].sbp, 84);
}

TEST(ArtefactCorrectionTest, ADropoutIsBridgedBySplines) {
  auto beats = SteadyBeats(60);
  Dropout(beats[20]);
  const auto result = CorrectPressureArtefacts(beats);
  ASSERT_EQ(result.beats.size(), 60u);
  EXPECT_EQ(result.corrected, 1);
  // Beat 20 lies on 120 + 0.1 × 20 = 122, with MBP 80 + 42/3.
  EXPECT_NEAR(result.beats[20].sbp, 122.0, 0.01);  // on the straight line of its neighbours
  EXPECT_NEAR(result.beats[20].dbp, 80.0, 0.01);
  EXPECT_NEAR(result.beats[20].mbp, 80 + 42.0 / 3, 0.01);
  EXPECT_EQ(result.beats[21].sbp, beats[21].sbp);
  EXPECT_EQ(result.beats[20].time_ms, 21000);
}

TEST(ArtefactCorrectionTest, MoreThanNineMarksAreLeftUncorrected) {
  for (auto [marks, corrected] : {std::pair{9, true}, {10, false}}) {
    auto beats = SteadyBeats(60);
    // Beat 20 is the artefact; beats 21 onward are read-ahead beats below half the mean, so there
    // are 9 or 10 marks in all.
    for (int i = 0; i < marks; ++i) Dropout(beats[20 + i]);
    const auto result = CorrectPressureArtefacts(beats);
    ASSERT_EQ(result.beats.size(), 60u) << marks;
    EXPECT_EQ(result.corrected, corrected ? 1 : 0) << marks;
    EXPECT_EQ(result.uncorrected, corrected ? 0 : 1) << marks;
    // Beat 24 is inside the dropout run, so an SBP above 100 shows that bridging happened.
    EXPECT_EQ(result.beats[24].sbp > 100, corrected) << marks;
  }
}

TEST(ArtefactCorrectionTest, ADropoutInTheLastSixteenBeatsIsRemoved) {
  auto removed = SteadyBeats(40);
  Dropout(removed[24]);  // beat 25 of 40: 15 follow
  const auto dropped = CorrectPressureArtefacts(removed);
  // With k = 24, 24 + 16 is not below 40: the beat is removed and later beats move down one, so
  // index 24 holds beat 26.
  EXPECT_EQ(dropped.beats.size(), 39u);
  EXPECT_EQ(dropped.dropped, 1);
  EXPECT_EQ(dropped.beats[24].time_ms, 26000);

  auto kept = SteadyBeats(40);
  Dropout(kept[23]);  // beat 24 of 40: 16 follow
  const auto corrected = CorrectPressureArtefacts(kept);
  EXPECT_EQ(corrected.beats.size(), 40u);
  EXPECT_EQ(corrected.corrected, 1);
}

TEST(ArtefactCorrectionTest, APulsePressureOfExactlyAThirdOfTheMeanIsKept) {
  // History PP 45: mean 14 x 45 / 15 = 42, a third of it 14.
  std::vector<BeatLine> beats;
  // Times start at 0 here, unlike SteadyBeats.
  for (int i = 0; i < 40; ++i) beats.push_back({1000.0 * i, 1000, 125, 95, 80});
  beats[20].sbp = 94;
  auto result = CorrectPressureArtefacts(beats);
  ASSERT_EQ(result.beats.size(), 40u);
  EXPECT_EQ(result.beats[20].sbp, 94);
  // Pulse pressure 13.9 is just under the threshold of 14.
  beats[20].sbp = 93.9f;
  result = CorrectPressureArtefacts(beats);
  EXPECT_EQ(result.corrected, 1);
}

}  // namespace
}  // namespace vx::beatforge
