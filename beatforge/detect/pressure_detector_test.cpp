/*
 * Tests the pressure detector on hand-made traces: a flat baseline with one tall sample after each
 * R peak. The traces cover window geometry, beat counting, smoothing, clipping at both ends of the
 * samples, and calibration. A final test runs end to end on synthetic recordings, through R-wave
 * detection and the pressure stage, at several sampling rates.
 */
#include "beatforge/detect/pressure_detector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "beatforge/detect/beat_work_file.h"
#include "beatforge/detect/detectable_peaks_for_test.h"
#include "beatforge/detect/detection_stages.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;
using synthetic::SyntheticPlan;

TEST(PressureWindowTest, GeometryFollowsTheSettings) {
  // Default settings at 1000 Hz give one sample per millisecond, so B and W equal the millisecond
  // values.
  const auto at_1000 = ComputePressureWindow({}, 1000);
  EXPECT_EQ(at_1000.begin, 150);
  EXPECT_EQ(at_1000.width, 120);
  EXPECT_EQ(at_1000.length, 300);
  EXPECT_EQ(at_1000.half, 150);
  const auto wide = ComputePressureWindow(PressureSettings{600, 550, 1, 1.0}, 360);
  EXPECT_EQ(wide.begin, 216);
  EXPECT_EQ(wide.width, 198);
  EXPECT_EQ(wide.length, 432);
  // round(1000 x 1000 / 500) = 2000, and div 2 gives sample 1000.
  EXPECT_EQ(RSampleAt(1000, 1000), 1000);
  EXPECT_EQ(RSampleAt(1003, 360), 361);  // round(721.44) div 2
}

// Flat pressure of `base` counts with one tall sample `spike` samples after each R peak.
std::vector<int16_t> SpikedPressure(size_t count, const std::vector<int64_t>& r_samples, int spike, int base) {
  std::vector<int16_t> bp(count, static_cast<int16_t>(base));
  // r is 1-based, so r - 1 + spike is the 0-based index that lies spike samples after the peak.
  for (int64_t r : r_samples) bp[static_cast<size_t>(r - 1 + spike)] = static_cast<int16_t>(base + 100);
  return bp;
}

TEST(PressureDetectorTest, TheLastPeakGetsNoBeatAndLeadingZeroRRIsSkipped) {
  // Lines are {time, RR} pairs: the leading RR-0 line is skipped, and of the three remaining peaks
  // the last gets no beat.
  const std::vector<RRWorkLine> lines{{500, 0}, {1000, 500}, {2000, 1000}, {3000, 1000}};
  const auto bp = SpikedPressure(5000, {1000, 2000, 3000}, 50, 100);
  const auto beats = DetectBeatPressures(bp, lines, 1000, {});
  ASSERT_EQ(beats.size(), 2u);
  EXPECT_EQ(beats[0].r_sample, 1000);
  EXPECT_EQ(beats[0].time_ms, 1000);
  EXPECT_EQ(beats[0].rr_ms, 500);
  EXPECT_EQ(beats[1].time_ms, 2000);
  // The spike is 200 counts and the baseline 100, so SBP is 200 x 1000 / 1024 = 200 / 1.024 mmHg
  // and DBP is 100 / 1.024.
  EXPECT_NEAR(static_cast<double>(beats[0].sbp), 200 / 1.024, 1e-9);
  EXPECT_NEAR(static_cast<double>(beats[0].dbp), 100 / 1.024, 1e-9);
  // MBP is 100 + (200 - 100) / 3 counts, scaled the same way.
  EXPECT_NEAR(static_cast<double>(beats[0].mbp), (100 + 100.0 / 3) / 1.024, 1e-9);
}

TEST(PressureDetectorTest, SmoothingBelowThreeSearchesRawSamples) {
  const std::vector<RRWorkLine> lines{{1000, 800}, {2000, 1000}};
  const auto bp = SpikedPressure(3000, {1000}, 50, 100);
  for (int smooth : {1, 2}) {
    const auto beats = DetectBeatPressures(bp, lines, 1000, PressureSettings{150, 120, smooth, 1.0});
    ASSERT_EQ(beats.size(), 1u);
    EXPECT_NEAR(static_cast<double>(beats[0].sbp), 200 / 1.024, 1e-9) << smooth;
  }
  // Width 5 (half-width 2): weights 0.5, 1, 0.5 around the spike.
  const auto smoothed = DetectBeatPressures(bp, lines, 1000, PressureSettings{150, 120, 5, 1.0});
  ASSERT_EQ(smoothed.size(), 1u);
  // The largest average is at the spike: (0.5 x 100 + 200 + 0.5 x 100) / 2 = 150 counts.
  EXPECT_NEAR(static_cast<double>(smoothed[0].sbp), 150 / 1.024, 1e-9);
}

TEST(PressureDetectorTest, SmoothingEdgesKeepRawValues) {
  // The search runs up to index L - 30 = 270; with "smooth" 99 the average
  // covers only 49..251, beyond it the raw samples count.
  const std::vector<RRWorkLine> lines{{1000, 800}, {2000, 1000}};
  const auto bp = SpikedPressure(3000, {1000}, 115, 100);  // window index 150 + 115 = 265
  const auto beats = DetectBeatPressures(bp, lines, 1000, PressureSettings{150, 120, 99, 1.0});
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_NEAR(static_cast<double>(beats[0].sbp), 200 / 1.024, 1e-9);
  // The flat baseline stays 100 where it is smoothed, so the DBP keeps the raw minimum.
  EXPECT_NEAR(static_cast<double>(beats[0].dbp), 100 / 1.024, 1e-9);
}

TEST(PressureDetectorTest, AWindowBeforeTheFirstSampleRepeatsIt) {
  // B = 50, W = 120, H = 120: the search starts 70 samples before the R peak at sample 30.
  const std::vector<RRWorkLine> lines{{30, 800}, {1000, 970}};
  // The window starts at position -89, so every position up to sample 1 repeats bp[0], and 90
  // becomes the lowest value in the search range.
  auto bp = SpikedPressure(2000, {30}, 20, 100);
  bp[0] = 90;
  const auto beats = DetectBeatPressures(bp, lines, 1000, PressureSettings{50, 120, 1, 1.0});
  ASSERT_EQ(beats.size(), 1u);
  EXPECT_NEAR(static_cast<double>(beats[0].sbp), 200 / 1.024, 1e-9);
  EXPECT_NEAR(static_cast<double>(beats[0].dbp), 90 / 1.024, 1e-9);
}

TEST(PressureDetectorTest, AWindowPastTheEndEndsDetection) {
  const std::vector<RRWorkLine> lines{{1000, 800}, {2000, 1000}, {2900, 900}, {3800, 900}};
  const auto bp = SpikedPressure(3000, {1000, 2000}, 50, 100);
  EXPECT_EQ(DetectBeatPressures(bp, lines, 1000, {}).size(), 2u);  // 2900 + 150 > 3000
  // With only 1100 samples even the first window, which runs to sample 1000 + 150, reaches past
  // the end, so no beat is measured.
  EXPECT_TRUE(DetectBeatPressures(std::span(bp).first(1100), lines, 1000, {}).empty());
}

TEST(PressureDetectorTest, CalibrationScalesThePressures) {
  const std::vector<RRWorkLine> lines{{1000, 800}, {2000, 1000}};
  const auto bp = SpikedPressure(3000, {1000}, 50, 100);
  const auto beats = DetectBeatPressures(bp, lines, 1000, PressureSettings{150, 120, 1, 2.5});
  // Calibration multiplies the count-to-mmHg factor, and with it the SBP, by 2.5.
  EXPECT_NEAR(static_cast<double>(beats[0].sbp), 2.5 * 200 / 1.024, 1e-9);
}

class SyntheticEndToEndTest : public ::testing::TestWithParam<SyntheticPlan> {};

TEST_P(SyntheticEndToEndTest, EveryBeatWithItsPressures) {
  const SyntheticPlan& plan = GetParam();
  const auto rec = MakeSyntheticRecording(plan);
  // R peaks are detected on the synthetic ECG with default settings and turned into the RR list
  // that the pressure stage reads along with the synthetic pressure trace.
  const RRList list = RRListFromLines(DetectRRWorkLines(rec.ecg, plan.fs_hz, {}, {}));
  const auto stage = RunPressureStage(rec.bp, list, plan.fs_hz, {});
  // The test expects no beat to be counted as corrected, uncorrected or dropped, and the stage's
  // brh text to equal its raw_beats.
  EXPECT_EQ(stage.corrected + stage.uncorrected + stage.dropped, 0);
  EXPECT_EQ(stage.brh, stage.raw_beats);
  const auto beats = ParseBeatLines(stage.brh);
  ASSERT_EQ(beats.size(), list.RRCount() - 1);

  // Each beat matches the synthetic beat whose peak is 1 sample before it.
  const double ms_per_sample = 1000.0 / plan.fs_hz;
  size_t matched = 0;
  for (const auto& beat : beats) {
    for (size_t i = 0; i < rec.r_peaks.size(); ++i) {
      // The match tolerance is 0.5 ms plus half a sample, which is 2.5 ms at 250 Hz.
      if (std::fabs((rec.r_peaks[i] + 2) * ms_per_sample - beat.time_ms) > 0.5 + ms_per_sample / 2) continue;
      ++matched;
      // The pressure top at 80 ms falls between samples below 1000 Hz.
      EXPECT_NEAR(beat.sbp, rec.sbp_mmhg[i], plan.fs_hz == 1000 ? 0.006 : 0.2) << beat.time_ms;
      EXPECT_NEAR(beat.dbp, rec.dbp_mmhg[i], 0.006) << beat.time_ms;
      EXPECT_NEAR(beat.mbp, beat.dbp + (beat.sbp - beat.dbp) / 3, 0.011);  // three roundings to 0.01
    }
  }
  EXPECT_EQ(matched, beats.size());
  // All detectable beats but the first (RR 0) and the last (no pressure line).
  EXPECT_EQ(beats.size(), DetectablePeaks(rec.r_peaks, rec.ecg.size()).size() - 2);
}

INSTANTIATE_TEST_SUITE_P(Rates, SyntheticEndToEndTest,
                         ::testing::Values(PlanAt(1000, 0.8, 90), PlanAt(500, 0.9, 90), PlanAt(250, 0.7, 90)));

}  // namespace
}  // namespace vx::beatforge
