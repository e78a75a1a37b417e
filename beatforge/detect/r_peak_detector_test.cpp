#include "beatforge/detect/r_peak_detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "beatforge/detect/detectable_peaks_for_test.h"
#include "beatforge/detect/rr_work_file.h"
#include "tools/synthetic/synthetic_recording.h"

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;
using synthetic::SyntheticPlan;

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
  EXPECT_EQ(plain(5000), -1);      // clipped to 2047
  EXPECT_EQ(plain(-5000), -4095);  // clipped to -2047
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
  EXPECT_EQ(PeakSamples(times), DetectablePeaks(rec.r_peaks, rec.ecg.size()));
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
  settings.constev = 3;                      // every run uses its budget up: no beat, and no endless wait
  EXPECT_TRUE(DetectRPeakTimes(rec.ecg, settings, {}).empty());
}

// Synthetic recordings at 500 Hz that each test one rule of the detector
// with its factory settings.
struct SlopeCase {
  const char* name;
  std::vector<double> rr_list_s;  // an early or late beat
  double step_s = 1e9;            // from here on the ECG is scaled by
  double amplitude = 1.0;
  int offset = 0;              // baseline offset, counts
  double spike_after_r_s = 0;  // a spike as tall as the R wave this long after the 30th R peak
  bool no_beats = false;
};

class SlopeCaseTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(SlopeCaseTest, FindsEveryBeatOnItsPeak) {
  const SlopeCase& c = GetParam();
  SyntheticPlan plan = PlanAt(500, 0.8, 60);
  plan.rr_list_s = c.rr_list_s;
  auto rec = MakeSyntheticRecording(plan);
  for (size_t i = 0; i < rec.ecg.size(); ++i)
    rec.ecg[i] = static_cast<int16_t>(
        std::lround((static_cast<double>(i) >= c.step_s * 500 ? c.amplitude : 1.0) * rec.ecg[i]) + c.offset);
  if (c.spike_after_r_s > 0) {
    const auto at = rec.r_peaks[30] + static_cast<int64_t>(c.spike_after_r_s * 500);
    for (int k = -5; k <= 5; ++k)
      rec.ecg[static_cast<size_t>(at + k)] =
          static_cast<int16_t>(rec.ecg[static_cast<size_t>(at + k)] + 200 * (5 - std::abs(k)));
  }
  // Past slope learning and the first beat, where the rules under test act.
  const auto after_learning = [](std::vector<int64_t> peaks) {
    std::erase_if(peaks, [](int64_t p) { return p < 1100; });
    return peaks;
  };
  const auto found = after_learning(PeakSamples(DetectRPeakTimes(rec.ecg, {}, {})));
  if (c.no_beats) {
    EXPECT_TRUE(found.empty()) << c.name;
    return;
  }
  // Within a sample: an early beat rides on the previous beat's T wave.
  const auto expected = after_learning(DetectablePeaks(rec.r_peaks, rec.ecg.size()));
  ASSERT_EQ(found.size(), expected.size()) << c.name;
  for (size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k], expected[k], 1) << c.name << " beat " << k;
}

std::vector<double> RRWith(size_t at, double rr_s) {
  std::vector<double> rr(at + 1, 0.8);
  rr[at] = rr_s;
  return rr;
}

INSTANTIATE_TEST_SUITE_P(Cases, SlopeCaseTest,
                         ::testing::Values(
                             // A beat 220 ms after the previous one is free of the blanking after it.
                             SlopeCase{"early", RRWith(20, 0.22)}, SlopeCase{"late", RRWith(20, 1.4)},
                             // The first beat after a drop to 45 % is missed by the 20 % tolerance of the
                             // first comparison after a beat; then 75 % of the reference with twice the
                             // tolerance lets the smaller beats in.
                             SlopeCase{"smaller after learning", {}, 30, 0.45},
                             // Beats learnt after slope learning must be steep: at 55 % of the first two
                             // seconds' R waves they are, at 40 % they are not and no beat is learnt.
                             SlopeCase{"smaller after slope learning", {}, 2.05, 0.55},
                             SlopeCase{"too small to learn", {}, 2.05, 0.4, 0, 0, true},
                             SlopeCase{"offset", {}, 1e9, 1.0, -600},
                             // A spike 170 ms after an R peak falls in the blanking after the beat.
                             SlopeCase{"spike in the blanking", {}, 1e9, 1.0, 0, 0.17}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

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
