#include "varlab/io/brh_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/error.h"
#include "varlab/io/resampler.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab {
namespace {

using testing::BrhText;
using testing::ConstantBeats;
using testing::FreshDir;
using testing::WriteFile;

class BrhLoaderTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = FreshDir("loader");
  std::unique_ptr<BeatSeriesStore> store_ = std::make_unique<BeatSeriesStore>();

  LoadedRecording Load(const std::string& text, const std::string& name = "rec.BRH") {
    WriteFile(dir_ / name, text);
    LoadRequest request;
    request.brh_path = dir_ / name;
    request.ema_path = dir_ / "rec.ema";
    request.rec_path = dir_ / "rec.rec";
    return LoadBrhFile(request, *store_);
  }
};

TEST_F(BrhLoaderTest, LoadsBeatListAndResampledSeries) {
  auto lines = ConstantBeats(300, 800, 120, 90, 80);
  lines[10].sbp = 130;
  Load(BrhText(lines));
  const auto& s = *store_;
  EXPECT_EQ(s.BeatCount(), 300);
  EXPECT_EQ(s.BeatTime[0], 0.0f);
  EXPECT_FLOAT_EQ(s.BeatTime[1], 0.8f);
  EXPECT_EQ(s.BeatPP[10], 130.0f - 80.0f);
  EXPECT_GT(s.SampleCount, 2300);
  EXPECT_DOUBLE_EQ(s.RecordDuration, s.SampleCount * 0.1);
  EXPECT_EQ(s.Tmin, 0);
  EXPECT_EQ(s.Tmax, s.RecordDuration);
  EXPECT_EQ(s.WinSampleCount, s.SampleCount);
  EXPECT_EQ(s.SampRRI[100], 800.0f);
  EXPECT_EQ(s.SampDBP[2000], 80.0f);
  for (int i = 0; i < s.SampleCount; ++i) ASSERT_EQ(s.SampPP[i], s.SampSBP[i] - s.SampDBP[i]);
}

TEST_F(BrhLoaderTest, LeadingNonPositiveIntervalsAreSkippedInTheBeatList) {
  auto lines = ConstantBeats(100, 800, 120, 90, 80);
  lines[0].rri_ms = 0;
  lines[1].rri_ms = -5;
  Load(BrhText(lines));
  EXPECT_EQ(store_->BeatCount(), 98);
  EXPECT_EQ(store_->BeatTime[0], 0.0f);
  EXPECT_EQ(store_->BeatRRI[0], 800.0f);
}

TEST_F(BrhLoaderTest, ZeroPressureFileLoadsWithZeroPressures) {
  Load(BrhText(ConstantBeats(100, 800, 0, 0, 0)));
  EXPECT_GT(store_->SampleCount, 700);
  EXPECT_EQ(store_->SampSBP[300], 0.0f);
  EXPECT_EQ(store_->SampRRI[300], 800.0f);
}

TEST_F(BrhLoaderTest, ZeroPressureRunDoesNotShiftPressureAgainstRri) {
  auto with_gap = ConstantBeats(400, 800, 120, 90, 80);
  for (int i = 100; i < 160; ++i) with_gap[i].sbp = with_gap[i].mbp = with_gap[i].dbp = 0;
  // Later beats carry a recognisable pressure ramp.
  for (int i = 200; i < 400; ++i) with_gap[i].sbp = 100 + i * 0.1;
  auto reference = with_gap;
  for (int i = 100; i < 160; ++i) reference[i].sbp = reference[i].mbp = reference[i].dbp = 50;

  // The run really drops pressure lines, so a merge by position would shift.
  ASSERT_LT(ResampleQuantity(with_gap, BrhQuantity::kSbp, 0.1).value.size(),
            ResampleQuantity(with_gap, BrhQuantity::kRri, 0.1).value.size());
  Load(BrhText(with_gap), "gap.BRH");
  std::vector<float> gap_sbp(store_->SampSBP.begin(), store_->SampSBP.begin() + store_->SampleCount);
  Load(BrhText(reference), "ref.BRH");
  ASSERT_EQ(static_cast<int>(gap_sbp.size()), store_->SampleCount);
  // From 200 beats (160 s) on, both files resample to the same samples.
  for (int i = 1700; i < store_->SampleCount; ++i) ASSERT_EQ(gap_sbp[i], store_->SampSBP[i]) << i;
}

TEST_F(BrhLoaderTest, MarkersAndPatientRecord) {
  WriteFile(dir_ / "rec.ema", "12500\tInfusion start\r\n30000\r\n\r\n");
  WriteFile(dir_ / "rec.rec", "Jane Doe\r\nID7\r\n");
  Load(BrhText(ConstantBeats(100, 800, 120, 90, 80)));
  ASSERT_EQ(store_->MarkerCount(), 2);
  EXPECT_DOUBLE_EQ(store_->Markers[0].time_s, 12.5);
  EXPECT_EQ(store_->Markers[0].text, "Infusion start");
  EXPECT_EQ(store_->Markers[1].text, "");
  EXPECT_EQ(store_->PatientRecord[0], "Jane Doe");
  EXPECT_EQ(store_->PatientRecord[11], "");
}

TEST_F(BrhLoaderTest, TooManyMarkersKeepsTheFirst255) {
  std::string ema;
  for (int i = 0; i < 300; ++i) ema += std::to_string(i * 100) + "\tm" + std::to_string(i) + "\r\n";
  WriteFile(dir_ / "rec.ema", ema);
  const auto recording = Load(BrhText(ConstantBeats(100, 800, 120, 90, 80)));
  EXPECT_TRUE(recording.markers_truncated);
  EXPECT_EQ(store_->MarkerCount(), 255);
  EXPECT_EQ(store_->Markers[254].text, "m254");
}

TEST_F(BrhLoaderTest, RefusedFilesKeepThePreviousRecording) {
  Load(BrhText(ConstantBeats(100, 800, 120, 90, 80)));
  const int32_t samples = store_->SampleCount;
  const std::string refused[] = {
      "",                                               // empty
      std::string("\x00\x01\x02\xff\xfe", 5),           // binary
      "1000 800 120 90 80\r\n2000 abc 120 90 80\r\n",   // not a number
      "1000 800 120 90\r\n",                            // four columns
      "1000 800 1e300 90 80\r\n",                       // out of range
      "1000 800 nan 90 80\r\n",                         // not finite
      "1000 800 120 90 80\r\n",                         // a single beat: no samples
      BrhText(ConstantBeats(2000, 9000, 120, 90, 80)),  // longer than the store holds
  };
  for (const auto& text : refused) {
    EXPECT_THROW(Load(text, "bad.BRH"), VxError);
    EXPECT_EQ(store_->SampleCount, samples);
    EXPECT_EQ(store_->SampRRI[10], 800.0f);
  }
}

TEST_F(BrhLoaderTest, MaximumRecordFillsTheStore) {
  // 17 500 s of 875 ms beats: as long as the store holds.
  Load(BrhText(ConstantBeats(20000, 875, 120, 90, 80)));
  EXPECT_LE(store_->SampleCount, kStoreCapacity);
  EXPECT_GT(store_->SampleCount, 174000);
  EXPECT_EQ(store_->SampRRI[store_->SampleCount - 1], 875.0f);
}

// 29 167 beats of 0.6 s and a last one of 0.5 s (T = 17 500.7 s) fill the
// store with exactly 175 001 samples. A running float sum of the intervals
// landed above T, wrote one sample more, and the store refused the file.
TEST_F(BrhLoaderTest, RecordOfExactlyTheStoreCapacityLoads) {
  auto lines = ConstantBeats(29167, 600, 120, 90, 80);
  lines.push_back({lines.back().time_ms + 500, 500, 120, 90, 80});
  Load(BrhText(lines));
  EXPECT_EQ(store_->SampleCount, kStoreCapacity);
}

// A beat listed twice (R-R 0 at the same time) is passed over and counted;
// the load is then exactly that of the file without it.
TEST_F(BrhLoaderTest, ZeroIntervalBeatInsideTheRecordIsPassedOver) {
  auto lines = ConstantBeats(300, 800, 120, 90, 80);
  for (size_t i = 0; i < lines.size(); ++i) {
    lines[i].rri_ms = 760 + 10 * static_cast<double>(i % 9);
    lines[i].time_ms = (i == 0 ? 0 : lines[i - 1].time_ms) + lines[i].rri_ms;
    lines[i].sbp = 110 + static_cast<double>(i % 7) * 3;
  }
  Load(BrhText(lines), "clean.BRH");
  const std::vector<float> clean_rri(store_->SampRRI.begin(), store_->SampRRI.begin() + store_->SampleCount);
  const std::vector<float> clean_sbp(store_->SampSBP.begin(), store_->SampSBP.begin() + store_->SampleCount);
  const int32_t clean_beats = store_->BeatCount();

  auto doubled = lines;
  for (size_t at : {200, 100}) {
    BrhLine copy = doubled[at];
    copy.rri_ms = 0;
    doubled.insert(doubled.begin() + static_cast<std::ptrdiff_t>(at) + 1, copy);
  }
  const LoadedRecording recording = Load(BrhText(doubled), "doubled.BRH");
  EXPECT_EQ(recording.zero_interval_lines, 2);
  EXPECT_EQ(store_->BeatCount(), clean_beats);
  ASSERT_EQ(store_->SampleCount, static_cast<int32_t>(clean_rri.size()));
  EXPECT_TRUE(std::equal(clean_rri.begin(), clean_rri.end(), store_->SampRRI.begin()));
  EXPECT_TRUE(std::equal(clean_sbp.begin(), clean_sbp.end(), store_->SampSBP.begin()));
}

// Zero-filled first lines, as some exports begin, no longer give pressures of
// 10^6 mmHg; they are the usual start of such files and are not counted.
TEST_F(BrhLoaderTest, ZeroFilledFirstLinesLeaveTheSeriesClean) {
  auto lines = ConstantBeats(200, 800, 120, 90, 80);
  lines.insert(lines.begin(), 3, BrhLine{0, 0, 0, 0, 0});
  const LoadedRecording recording = Load(BrhText(lines));
  EXPECT_EQ(recording.zero_interval_lines, 0);
  ASSERT_GT(store_->SampleCount, 1000);
  for (int32_t i = 0; i < store_->SampleCount; ++i) {
    ASSERT_EQ(store_->SampRRI[i], 800.0f) << i;
    ASSERT_EQ(store_->SampSBP[i], 120.0f) << i;
  }
}

}  // namespace
}  // namespace vx::varlab
