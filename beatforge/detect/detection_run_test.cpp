/*
 * Writes synthetic recordings into a scratch store and runs the file stages on them. The tests
 * check that each work file equals the stage output and that beat times of a 24-hour 360 Hz
 * recording stay within half a sample of their beats. They also check that a store shorter than
 * one block gives an empty RR file and that a missing BP store throws.
 */
#include "beatforge/detect/detection_run.h"

#include <gtest/gtest.h>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detectable_peaks_for_test.h"
#include "beatforge/detect/scratch_folder_for_test.h"
#include "common/error.h"
#include "common/text_file.h"
#include "tools/synthetic/synthetic_recording.h"

#include <algorithm>
#include <cmath>

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;
using synthetic::SyntheticPlan;

class DetectionRunTest : public ScratchFolderTest {
 protected:
  // Commit records the rate, which Data2RR later finds in the store's trailer.
  void WriteStore(std::span<const int16_t> ecg, std::span<const int16_t> bp, int fs_hz) {
    RawSampleStoreWriter writer(files_, StoreLayout{});
    writer.AppendEcg(ecg);
    writer.AppendBp(bp);
    writer.Commit(fs_hz);
  }
};

TEST_F(DetectionRunTest, WritesEveryWorkFile) {
  SyntheticPlan plan;
  plan.fs_hz = 500;
  plan.duration_s = 60;
  const auto rec = MakeSyntheticRecording(plan);
  WriteStore(rec.ecg, rec.bp, 500);

  // The trailer's rate wins over the importer's.
  const RPeakRun run = Data2RR(files_, files_.RrWork(), 1000, {}, {});
  EXPECT_EQ(run.fs_hz, 500);
  ASSERT_GT(run.lines, 20u);
  EXPECT_EQ(run.list.RRCount(), run.lines - 1);  // the first beat has RR 0
  const auto detector_lines = *ReadTextLines(files_.RrWork());
  // The first detector line is 18 characters long and ends with a 6-wide RR field holding 0.
  EXPECT_EQ(detector_lines[0].size(), 18u);
  EXPECT_EQ(detector_lines[0].substr(12), "     0");

  const auto out = DATA2BPD(files_, run.list, run.fs_hz, {});
  // Each file read back must equal the stage output line for line, so nothing is lost between the
  // stage output and the file.
  EXPECT_EQ(*ReadTextLines(files_.RrWork()), out.rr_work);
  EXPECT_EQ(*ReadTextLines(files_.BeatWork4()), out.raw_beats);
  EXPECT_EQ(*ReadTextLines(files_.BeatWork5()), out.corrected_beats);
  EXPECT_EQ(*ReadTextLines(files_.BrhWork()), out.brh);
  EXPECT_EQ(out.brh.size(), run.list.RRCount() - 1);

  const auto shown = FileNaloziBP(files_.BrhWork());
  ASSERT_EQ(shown.RPeakTime.size(), out.brh.size());
  // Beat 3 must have SBP within 6 mmHg of 120 and DBP within 3 mmHg of 80.
  EXPECT_NEAR(shown.BeatSBP[3], 120, 6);
  EXPECT_NEAR(shown.BeatDBP[3], 80, 3);
}

TEST_F(DetectionRunTest, BeatTimesOfADayStayOnTheirSamples) {
  // 24 hours at 360 Hz, where a ms is not a whole number of samples: every
  // BRH time must stay within half a sample of its beat's sample, the first
  // falling sample after the R peak (1-based sample p + 2 of the 0-based peak p).
  SyntheticPlan plan = PlanAt(360, 0.8, 24 * 3600.0);
  const auto rec = MakeSyntheticRecording(plan);
  WriteStore(rec.ecg, rec.bp, 360);
  const RPeakRun run = Data2RR(files_, files_.RrWork(), 360, {}, {});
  const auto out = DATA2BPD(files_, run.list, run.fs_hz, {});
  const auto beats = ParseBeatLines(out.brh);
  const auto peaks = DetectablePeaks(rec.r_peaks, rec.ecg.size());
  // Integer arithmetic: with 1000 detectable peaks, more than 990 beats are needed.
  ASSERT_GT(beats.size(), peaks.size() * 99 / 100);
  // Half a sample at 360 Hz is 500/360, about 1.389 ms.
  const double half_sample_ms = 500.0 / 360;
  double worst = 0;
  for (const auto& beat : beats) {
    // Turns a beat time back into a 0-based peak: peak 1000 gives 1-based sample 1002, whose time
    // is 2783.33 ms, and 2783.33 * 360 / 1000 - 2 = 1000.
    const double sample = beat.time_ms * 360 / 1000 - 2;
    // The nearest peak is either the first peak at or after the floored sample or the one before
    // it. Both are compared in ms.
    const auto next = std::lower_bound(peaks.begin(), peaks.end(), static_cast<int64_t>(std::floor(sample)));
    double nearest = 1e9;
    if (next != peaks.end()) nearest = std::abs((static_cast<double>(*next) + 2) * 1000 / 360 - beat.time_ms);
    if (next != peaks.begin())
      nearest = std::min(nearest, std::abs((static_cast<double>(*(next - 1)) + 2) * 1000 / 360 - beat.time_ms));
    // Only the largest error over all beats is tested.
    worst = std::max(worst, nearest);
  }
  EXPECT_LE(worst, half_sample_ms);
}

TEST_F(DetectionRunTest, FewerThanABlockOfSamplesGivesAnEmptyRRFile) {
  SyntheticPlan plan;
  const auto rec = MakeSyntheticRecording(plan);
  // 2044 samples and the four trailer words fill one block, but only 2044 are ECG.
  WriteStore(std::span(rec.ecg).first(2044), std::span(rec.bp).first(2044), 1000);
  const RPeakRun run = Data2RR(files_, files_.RrWork(), 1000, {}, {});
  EXPECT_EQ(run.lines, 0u);
  EXPECT_TRUE(run.list.Empty());
  // The RR file is still written, but it has no lines.
  EXPECT_TRUE(ReadTextLines(files_.RrWork())->empty());
}

TEST_F(DetectionRunTest, MissingBloodPressureStoreIsRefused) {
  SyntheticPlan plan;
  plan.duration_s = 20;
  const auto rec = MakeSyntheticRecording(plan);
  WriteStore(rec.ecg, rec.bp, 1000);
  const RPeakRun run = Data2RR(files_, files_.RrWork(), 1000, {}, {});
  // The store is removed only after the R stage, so the failure comes from DATA2BPD's own check.
  std::filesystem::remove(files_.BpStore());
  EXPECT_THROW(DATA2BPD(files_, run.list, 1000, {}), VxError);
}

}  // namespace
}  // namespace vx::beatforge
