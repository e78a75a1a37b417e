#include "beatforge/edit/rr_edit_history.h"

#include <gtest/gtest.h>

#include <random>

#include "beatforge/edit/beat_pipeline.h"

namespace vx::beatforge {
namespace {

// Peaks at 1, 2, 2.25, 2.5, 4 and 5.1 s: 2.25 is a false peak.
RRList Detected() {
  RRList list;
  list.RPeakTime = {1.0, 2.0, 2.25, 2.5, 4.0, 5.1};
  list.RRValue = {900, 1000, 250, 250, 1500, 1100};
  return list;
}

void ExpectSameList(const RRList& a, const RRList& b) {
  EXPECT_EQ(a.RPeakTime, b.RPeakTime);
  EXPECT_EQ(a.RRValue, b.RRValue);  // bit for bit, not within a tolerance
}

RRList Replayed(std::span<const BeatEdit> edits) {
  RRList list = Detected();
  const EditCounts counts = ApplyBeatEdits(list, edits);
  EXPECT_EQ(counts.ignored, 0);
  return list;
}

// Every step of a sequence is undone back to the list as it was before it,
// and at every point the noted edits, written as an edit file and read back,
// replay to the list on screen.
TEST(RrEditHistoryTest, UndoRestoresEachStepAndTheEditsReplay) {
  RRList list = Detected();
  RrEditHistory history;
  std::vector<RRList> before;
  const struct {
    bool add;
    double time_s;
    bool changes;
  } steps[] = {
      {false, 2.125, true},  // halfway between 2.0 and 2.25: the later goes
      {true, 3.3, true},     // splits 2.5..4.0
      {true, 0.5, false},    // before the first peak: ignored, not noted
      {false, 4.8, false},   // 0.3 s and more from every peak: ignored
      {false, 3.35, true},   // the peak just added
      {true, 4.55, true},   {false, 2.45, true},
  };
  for (const auto& step : steps) {
    before.push_back(list);
    const bool changed = step.add ? history.Add(list, step.time_s) : history.Delete(list, step.time_s);
    EXPECT_EQ(changed, step.changes) << step.time_s;
    if (!changed) {
      ExpectSameList(list, before.back());
      before.pop_back();
    }
    const auto lines = FormatBeatEdits(history.Edits());
    const auto parsed = ParseBeatEdits(lines);
    EXPECT_TRUE(std::equal(parsed.begin(), parsed.end(), history.Edits().begin(), history.Edits().end()));
    ExpectSameList(Replayed(parsed), list);
  }
  EXPECT_EQ(history.Edits().size(), 5u);
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 4.0, 4.55, 5.1}));
  while (!before.empty()) {
    ASSERT_TRUE(history.Undo(list));
    ExpectSameList(list, before.back());
    ExpectSameList(Replayed(history.Edits()), list);
    before.pop_back();
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Undo(list));
  ExpectSameList(list, Detected());
}

// The shown range can make a click delete another peak than a replay with
// every peak shown would: the edit then names the deleted peak itself.
TEST(RrEditHistoryTest, DeleteChosenByTheShownRangeReplaysTheSamePeak) {
  RRList list = Detected();
  RrEditHistory history;
  ASSERT_TRUE(history.Delete(list, 2.1, ShownRange{2.2, 6.0}));
  EXPECT_EQ(list.RPeakTime, (std::vector<double>{1.0, 2.0, 2.5, 4.0, 5.1}));
  ASSERT_EQ(history.Edits().size(), 1u);
  EXPECT_EQ(history.Edits()[0], (BeatEdit{BeatEdit::Kind::kDelete, 2.25}));
  ExpectSameList(Replayed(ParseBeatEdits(FormatBeatEdits(history.Edits()))), list);
  ASSERT_TRUE(history.Delete(list, 2.1));  // now 2.0 is shown and nearest
  EXPECT_EQ(history.Edits()[1], (BeatEdit{BeatEdit::Kind::kDelete, 2.1}));
}

// Many random edits on a long list: undoing all of them gives back the
// detected list bit for bit, although the float RR sums do not invert.
TEST(RrEditHistoryTest, LongRandomSessionUndoesToTheDetectedList) {
  RRList detected;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> rr(0.4, 1.3);
  double t = 0.5;
  for (int i = 0; i < 2000; ++i) {
    t += rr(random);
    detected.RPeakTime.push_back(t);
    detected.RRValue.push_back(static_cast<float>(i == 0 ? 0.0 : (t - detected.RPeakTime[i - 1]) * 1000.0));
  }
  RRList list = detected;
  RrEditHistory history;
  std::uniform_real_distribution<double> at(0.0, t + 1.0);
  int changed = 0;
  for (int i = 0; i < 600; ++i) changed += (i % 3 ? history.Delete(list, at(random)) : history.Add(list, at(random)));
  EXPECT_GT(changed, 200);
  RRList replayed = detected;
  ApplyBeatEdits(replayed, ParseBeatEdits(FormatBeatEdits(history.Edits())));
  ExpectSameList(replayed, list);
  while (history.Undo(list)) {
  }
  ExpectSameList(list, detected);
}

}  // namespace
}  // namespace vx::beatforge
