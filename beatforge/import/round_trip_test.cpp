// Generator -> reader -> store for every format: the samples, the pressures in
// mmHg through the calibration, the rate, the trailer and the markers must
// come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "beatforge/import/import_session.h"
#include "common/ini_file.h"
#include "common/text_file.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

// Each format number gets its own temporary folder, so instances never share files. The "work"
// subfolder acts as the program folder, apart from the source folder.
class RoundTrip : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("bf_round_trip_" + std::to_string(GetParam()));
    // Leftovers from an interrupted earlier run are cleared first.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "work");
    files_.program_dir = folder_ / "work";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  WorkFiles files_;
};

recgen::SyntheticRecording TestRecording() {
  recgen::SyntheticParameters params;
  params.seconds = 24.0;   // 12000 lines: enough for the text formats
  params.ecg_channel = 3;  // ECG and BP away from the defaults catch channel mix-ups
  params.bp_channel = 2;
  return recgen::MakeSyntheticRecording(params);
}

// For these formats the ECG store carries no trailer.
bool WithoutTrailer(InputFormat format) {
  return format == InputFormat::kMultichannelBinary || format == InputFormat::kTwoFileBinary;
}

// For these formats the BP store gets four trailer words after the samples.
bool BpTrailer(InputFormat format) {
  return format == InputFormat::kText || format == InputFormat::kCsv || format == InputFormat::kDataTranslationRaw ||
         format == InputFormat::kGrassGamma;
}

TEST_P(RoundTrip, RecoversSamplesPressuresRateAndMarkers) {
  const auto format = static_cast<InputFormat>(GetParam());
  const auto rec = TestRecording();
  const auto written = recgen::WriteRecording(format, rec, folder_, "rec01");
  auto opened = OpenRecording(format, written.path, written.options, files_.program_dir);
  ASSERT_FALSE(opened.refusal) << opened.refusal->lines[1];
  ASSERT_TRUE(opened.recording);
  const auto preview = opened.recording->Preview(written.options);
  // 4000 frames; every second one for AcqKnowledge; 10000 BP values for Grass.
  const size_t preview_points = format == InputFormat::kAcqKnowledge ? 2000
                                : format == InputFormat::kGrassGamma ? 10000
                                                                     : 4000;
  EXPECT_EQ(preview.bp.size(), preview_points);
  EXPECT_EQ(preview.time_s.size(), preview_points);

  IniFile settings;
  const auto outcome =
      ConvertRecording(format, *opened.recording, written.path, written.options, files_, &settings, {});
  ASSERT_FALSE(outcome.refusal);
  EXPECT_FALSE(outcome.source_deleted);
  EXPECT_TRUE(std::filesystem::exists(written.path));
  EXPECT_EQ(outcome.result.fs_hz, written.store_fs_hz);
  // The source folder is remembered in the format's settings section; the multichannel format uses
  // a different key for it.
  EXPECT_EQ(settings.ReadString(SettingsSection(format),
                                format == InputFormat::kMultichannelBinary ? "ADC directory" : "source directory"),
            PathToUtf8(folder_));

  const auto store = LoadRawSampleStore(files_, outcome.result.fs_hz, outcome.result.calibration);
  EXPECT_EQ(store.fs_hz, written.store_fs_hz);
  const int64_t frames = rec.Frames();

  // A format that writes no ECG (Grass) must instead leave an RR work file whose first line is the
  // first RR interval in ms, written twice.
  if (written.writes_ecg) {
    EXPECT_EQ(store.ecg_has_trailer, !WithoutTrailer(format));
    const auto ecg = store.EcgSignal();
    ASSERT_EQ(static_cast<int64_t>(ecg.size()), frames);
    for (int64_t r : rec.r_peak_samples) {
      // The 13-sample window runs from r-6 to r+6, so the store's maximum must sit within one
      // sample of the true peak and stand more than 20 above the sample 40 later.
      const auto window = ecg.subspan(static_cast<size_t>(r - 6), 13);
      const auto peak = std::max_element(window.begin(), window.end()) - window.begin() + r - 6;
      EXPECT_NEAR(peak, r, 1) << "R peak at sample " << r;
      EXPECT_GT(ecg[r], ecg[r + 40] + 20);
    }
  } else {
    EXPECT_FALSE(std::filesystem::exists(files_.EcgStore()));
    EXPECT_TRUE(outcome.result.rr_work_written);
    const auto lines = ReadTextLines(files_.RrWork());
    ASSERT_TRUE(lines);
    EXPECT_GE(lines->size(), rec.r_peak_samples.size() - 3);
    // R peaks at 0.40 s and 1.25 s would give "850 850".
    const std::string first_rr = std::to_string(std::llround((rec.r_peak_s[1] - rec.r_peak_s[0]) * 1000));
    EXPECT_EQ((*lines)[0], first_rr + " " + first_rr);
  }

  ASSERT_GE(static_cast<int64_t>(store.bp.size()), frames);
  double worst = 0.0;
  // Every seventh sample is checked against the tolerance of its format.
  for (int64_t k = 0; k < frames; k += 7) worst = std::max(worst, std::fabs(store.BpMmHg(k) - rec.Bp()[k]));
  EXPECT_LE(worst, written.bp_tolerance_mmhg);
  // The trailer puts the store rate at bp[frames] and 111 at bp[frames + 3], making the store
  // frames + 4 long.
  if (BpTrailer(format)) {
    ASSERT_EQ(static_cast<int64_t>(store.bp.size()), frames + 4);
    EXPECT_EQ(store.bp[frames], written.store_fs_hz);
    EXPECT_EQ(store.bp[frames + 3], 111);
  } else {
    EXPECT_EQ(static_cast<int64_t>(store.bp.size()), frames);
  }

  const auto markers = ReadMarkerFile(files_.Markers());
  ASSERT_EQ(markers.size(), written.marker_times_ms.size());
  for (size_t m = 0; m < markers.size(); ++m) {
    EXPECT_EQ(markers[m].time_ms, written.marker_times_ms[m]);
    if (m < written.marker_labels.size()) {
      EXPECT_EQ(markers[m].label, written.marker_labels[m]);
    }
  }
  // The marker copy must be line-for-line identical to the marker file.
  EXPECT_EQ(ReadTextLines(files_.Markers()), ReadTextLines(files_.MarkerCopy()));
}

// The range covers each format number once, and each instance is named after its reader's short
// name.
INSTANTIATE_TEST_SUITE_P(EveryFormat, RoundTrip, ::testing::Range(1, kInputFormatCount + 1), [](const auto& info) {
  return std::string(ReaderFor(static_cast<InputFormat>(info.param)).name);
});

}  // namespace
}  // namespace vx::beatforge
