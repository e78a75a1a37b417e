#include "beatforge/detect/qrs_detector.h"
#include "tools/synthetic/synthetic_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace vx::beatforge {
namespace {

using synthetic::MakeSyntheticRecording;
using synthetic::PlanAt;
using synthetic::SyntheticPlan;

// 0-based samples the detector marked (units are 2 x the 1-based sample).
std::vector<int64_t> Marks(std::span<const int16_t> ecg, double fs_hz) {
  QrsDetector detector(fs_hz);
  std::vector<double> units;
  detector.ProcessBlock(ecg, units);
  detector.Finish(units);
  std::vector<int64_t> marks;
  for (double u : units) marks.push_back(static_cast<int64_t>(u / 2) - 1);
  return marks;
}

struct RateCase {
  double fs_hz;
  bool inverted;
};

class QrsRateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(QrsRateTest, MarksEveryRPeakOnItsSample) {
  const auto [fs, inverted] = GetParam();
  SyntheticPlan plan = PlanAt(fs, 0.75, 60);
  auto rec = MakeSyntheticRecording(plan);
  if (inverted)
    for (auto& s : rec.ecg) s = static_cast<int16_t>(-s);
  EXPECT_EQ(Marks(rec.ecg, fs), rec.r_peaks);
}

INSTANTIATE_TEST_SUITE_P(Rates, QrsRateTest,
                         ::testing::Values(RateCase{125, false}, RateCase{250, true}, RateCase{360, false},
                                           RateCase{500, true}, RateCase{1000, false}, RateCase{1000, true}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                           return std::to_string(static_cast<int>(info.param.fs_hz)) + "Hz" +
                                  (info.param.inverted ? "Inverted" : "");
                         });

TEST(QrsDetectorTest, EarlyAndLateBeatsAmplitudeStepAndOffset) {
  // An early beat (60 % of the RR), a late one (170 %), then from 30 s on the
  // R wave shrinks to a quarter, on an offset ECG with a slow baseline wander.
  SyntheticPlan plan = PlanAt(360, 0.8, 60);
  plan.rr_list_s = {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.48, 1.12, 0.8, 0.8, 1.36, 0.8};
  auto rec = MakeSyntheticRecording(plan);
  for (size_t i = 0; i < rec.ecg.size(); ++i) {
    double v = rec.ecg[i];
    if (i >= 30 * 360) v /= 4;
    v += -3000 + 300 * std::sin(2 * 3.14159265 * 0.2 * static_cast<double>(i) / 360);
    rec.ecg[i] = static_cast<int16_t>(std::lround(v));
  }
  const auto marks = Marks(rec.ecg, 360);
  ASSERT_EQ(marks.size(), rec.r_peaks.size());
  for (size_t k = 0; k < marks.size(); ++k) EXPECT_NEAR(marks[k], rec.r_peaks[k], 1) << "beat " << k;
}

TEST(QrsDetectorTest, ASecondDeflectionWithinTheRefractoryPeriodIsTheSameBeat) {
  // Every beat gets a downward wave 160 ms after its R peak, 80 % as deep as
  // the R wave is tall: one mark per beat, on the R peak.
  SyntheticPlan plan = PlanAt(500, 0.9, 30);
  auto rec = MakeSyntheticRecording(plan);
  for (int64_t peak : rec.r_peaks) {
    const int64_t at = peak + 80;
    for (int k = -12; k <= 12; ++k)
      if (at + k < static_cast<int64_t>(rec.ecg.size()))
        rec.ecg[static_cast<size_t>(at + k)] =
            static_cast<int16_t>(rec.ecg[static_cast<size_t>(at + k)] - 800 * (12 - std::abs(k)) / 12);
  }
  EXPECT_EQ(Marks(rec.ecg, 500), rec.r_peaks);
}

TEST(QrsDetectorTest, FlatOrShortInputGivesNoBeats) {
  EXPECT_TRUE(Marks(std::vector<int16_t>(20000, 512), 500).empty());
  EXPECT_TRUE(Marks(std::vector<int16_t>(), 500).empty());
}

TEST(QrsDetectorTest, FarBelowItsRatesTheFilterStaysStable) {
  // Far below the rates it is made for, the filter corners follow the Nyquist
  // frequency and the filter stays stable: the clean R waves are still found.
  const auto slow = MakeSyntheticRecording(PlanAt(30, 1.0, 60));
  EXPECT_EQ(Marks(slow.ecg, 30), slow.r_peaks);
}

TEST(QrsDetectorTest, PiecesGiveWhatTheWholeGives) {
  const auto rec = MakeSyntheticRecording(PlanAt(250, 0.9, 40));
  QrsDetector detector(250);
  std::vector<double> units;
  for (size_t at = 0; at < rec.ecg.size(); at += 777)
    detector.ProcessBlock(std::span(rec.ecg).subspan(at, std::min<size_t>(777, rec.ecg.size() - at)), units);
  detector.Finish(units);
  std::vector<int64_t> marks;
  for (double u : units) marks.push_back(static_cast<int64_t>(u / 2) - 1);
  EXPECT_EQ(marks, Marks(rec.ecg, 250));
}

}  // namespace
}  // namespace vx::beatforge
