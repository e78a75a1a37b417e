#include "beatforge/detect/r_peak_detector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "beatforge/detect/rr_work_file.h"
#include "beatforge/detect/synthetic_recording.h"

namespace vx::beatforge {
namespace {

// Detected beat times (units) converted to 0-based samples of the peak: the
// detector marks the first falling sample, 1-based, i.e. peak + 1 sample.
std::vector<int64_t> PeakSamples(const std::vector<double>& times_units) {
  std::vector<int64_t> peaks;
  for (double units : times_units) peaks.push_back(static_cast<int64_t>(units / 2) - 2);
  return peaks;
}

TEST(EcgInputTableTest, ConditionsClipsAndShifts) {
  const EcgInputTable plain(1.0, {});
  EXPECT_EQ(plain(0), -2048);
  EXPECT_EQ(plain(248), -1800);
  EXPECT_EQ(plain(2047), -1);
  EXPECT_EQ(plain(5000), -1);       // clipped to 2047
  EXPECT_EQ(plain(-5000), -4095);   // clipped to -2047
  EXPECT_EQ(plain(32767), -1);
  EXPECT_EQ(plain(-32768), -4095);

  const EcgInputTable scaled(2.0, EcgConditioning{true, 1.5, 100});
  EXPECT_EQ(scaled(-100), static_cast<int16_t>(100 * 3 + 100 - 2048));
  EXPECT_EQ(scaled(1000), -4095);
  EXPECT_EQ(ZeroOffsetFromPercent(10), 410);  // round(409.6)
}

TEST(RPeakDetectorTest, ShortRecordingsGiveNoBeats) {
  SyntheticPlan plan;
  plan.duration_s = 5;
  const auto rec = MakeSyntheticRecording(plan);
  for (size_t length : {0u, 999u, 1500u, 2047u}) {
    const std::span<const int16_t> part(rec.ecg.data(), length);
    EXPECT_TRUE(DetectRPeakTimes(part, {}, {}).empty()) << length;
  }
  // Slope learning never ends before 1000 samples, whatever follows.
  std::vector<int16_t> learning_only(rec.ecg.begin(), rec.ecg.begin() + 999);
  RPeakDetector detector({}, {});
  std::vector<double> beats;
  learning_only.resize(2048, 0);
  detector.ProcessBlock(learning_only, beats);
  EXPECT_EQ(detector.Phase(), DetectorPhase::kBeatLearning);
}

TEST(RPeakDetectorTest, LastPartialBlockIsNotScanned) {
  SyntheticPlan plan;
  plan.duration_s = 20;
  const auto rec = MakeSyntheticRecording(plan);
  const auto all = DetectRPeakTimes(rec.ecg, {}, {});
  ASSERT_FALSE(all.empty());
  const double last_whole_block_units = 2.0 * (rec.ecg.size() / kDetectorBlockSamples * kDetectorBlockSamples);
  EXPECT_LE(all.back(), last_whole_block_units);
  EXPECT_LT(rec.r_peaks.back() + 2, static_cast<int64_t>(rec.ecg.size()));
  EXPECT_GT(2.0 * (rec.r_peaks.back() + 2), last_whole_block_units);  // its beat lies in the cut block
}

class SyntheticRateTest : public ::testing::TestWithParam<SyntheticPlan> {};

TEST_P(SyntheticRateTest, FindsEveryBeatAfterSlopeLearning) {
  const auto rec = MakeSyntheticRecording(GetParam());
  RPeakDetector detector({}, {});
  std::vector<double> times;
  const size_t whole = rec.ecg.size() / kDetectorBlockSamples * kDetectorBlockSamples;
  for (size_t at = 0; at < whole; at += kDetectorBlockSamples)
    detector.ProcessBlock(std::span(rec.ecg).subspan(at, kDetectorBlockSamples), times);
  EXPECT_EQ(detector.Phase(), DetectorPhase::kTracking);
  EXPECT_EQ(PeakSamples(times), DetectablePeaks(rec));
}

INSTANTIATE_TEST_SUITE_P(Rates, SyntheticRateTest,
                         ::testing::Values(PlanAt(1000, 0.8, 120), PlanAt(500, 0.6, 120), PlanAt(250, 1.0, 120),
                                           PlanAt(360, 0.75, 120)));

TEST(RPeakDetectorTest, ConstRRejectsLowPeaks) {
  SyntheticPlan plan;
  plan.duration_s = 30;
  plan.noise_counts = 0;
  for (auto [amplitude, scale, expect_beats] :
       {std::tuple{240, 1.0, false}, {480, 0.5, false}, {300, 1.0, true}, {150, 2.0, true}}) {
    plan.r_amplitude = amplitude;
    const auto rec = MakeSyntheticRecording(plan);
    RWaveSettings settings;
    settings.scale = scale;
    EXPECT_EQ(!DetectRPeakTimes(rec.ecg, settings, {}).empty(), expect_beats) << amplitude << " x " << scale;
  }
}

TEST(RPeakDetectorTest, InvertedRecordingNeedsTheInvertOption) {
  SyntheticPlan plan;
  plan.duration_s = 30;
  auto rec = MakeSyntheticRecording(plan);
  const auto upright = DetectRPeakTimes(rec.ecg, {}, {});
  for (auto& sample : rec.ecg) sample = static_cast<int16_t>(-sample);
  EXPECT_EQ(DetectRPeakTimes(rec.ecg, {}, EcgConditioning{true, 1.0, 0}), upright);
}

TEST(RPeakDetectorTest, ABudgetJustAboveTheRunLengthStillWorks) {
  // Falls of about 6 samples at 250 Hz leave a budget of 4 from "Const No2" 10.
  SyntheticPlan plan;
  plan.fs_hz = 250;
  plan.duration_s = 60;
  const auto rec = MakeSyntheticRecording(plan);
  RWaveSettings settings;
  settings.constev = settings.constevnn + 1;
  const auto with_short_budget = DetectRPeakTimes(rec.ecg, settings, {});
  EXPECT_GT(with_short_budget.size(), 55u);  // of 66 with the defaults
  settings.constev = 3;  // every run uses its budget up: no beat, and no endless wait
  EXPECT_TRUE(DetectRPeakTimes(rec.ecg, settings, {}).empty());
}

TEST(DetectorLineFormatterTest, WritesFixedWidthLines) {
  DetectorLineFormatter at_1000(1000);
  EXPECT_EQ(at_1000.Line(3000), "        1500     0");  // first beat: RR 0
  EXPECT_EQ(at_1000.Line(4600), "        2300   800");
  EXPECT_EQ(at_1000.Line(4600 + 32768), "       18684     0");  // gap over 32767 units

  DetectorLineFormatter at_500(500);
  at_500.Line(1000);
  EXPECT_EQ(at_500.Line(1812), "        1812   812");  // units are ms at 500 Hz

  // At 360 Hz beats 289 samples apart are 802.78 ms apart: the RR is the
  // difference of the rounded times (803, 802, 803 ...), never a rounded
  // 803 every time, so the RR values add up to the times.
  DetectorLineFormatter at_360(360);
  EXPECT_EQ(at_360.Line(2 * 289), "         803     0");
  EXPECT_EQ(at_360.Line(4 * 289), "        1606   803");
  EXPECT_EQ(at_360.Line(6 * 289), "        2408   802");
}

TEST(DetectorLineFormatterTest, KeepsABlankBeforeAWideRR) {
  DetectorLineFormatter at_100(100);  // 1 ms = 0.2 units
  at_100.Line(1000);
  EXPECT_EQ(at_100.Line(1000 + 32000), "      165000 160000");
  EXPECT_EQ(at_100.Line(33000 + 1999), "      174995  9995");
}

}  // namespace
}  // namespace vx::beatforge
