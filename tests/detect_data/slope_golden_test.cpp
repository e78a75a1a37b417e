// Pins the slope detector's behaviour on the first 60 s of two real records:
// the beat sample positions must stay those in golden/ (written by this
// program with VX_WRITE_GOLDEN=1, after a change that is meant to move them).
// The recordings are read from the data folder; without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/detect/detector_preset.h"
#include "beatforge/detect/r_peak_detector.h"
#include "common/number_format.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tests/detect_data/text_recording.h"

namespace vx::beatforge {
namespace {

struct GoldenCase {
  const char* record;
  int fs_hz;
};

std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("VX_DETECT_DATA")) return PathFromUtf8(env);
  return PathFromUtf8(VX_DETECT_DATA_DIR);
}

class SlopeGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(SlopeGoldenTest, BeatSamplesOfTheFirstMinuteStay) {
  const auto [record, fs] = GetParam();
  const auto text = DataFolder() / "text" / (std::string(record) + ".txt");
  if (!std::filesystem::exists(text)) GTEST_SKIP() << "no recording " << PathToUtf8(text);
  TextRecording rec = ReadTextRecording(text, 1000);
  rec.ecg.resize(static_cast<size_t>(60 * fs));
  const DetectorSettings settings = PresetDetectorSettings(DetectorPreset::kHuman);
  std::vector<std::string> samples;  // 1-based sample of each beat
  for (double units : DetectRPeakTimes(rec.ecg, settings.r_wave, {})) samples.push_back(FormatFixed(units / 2, 0));

  const auto golden = PathFromUtf8(VX_GOLDEN_DIR) / (std::string(record) + "_slope_60s.txt");
  if (std::getenv("VX_WRITE_GOLDEN")) WriteTextLines(golden, samples);
  const auto expected = ReadTextLines(golden);
  ASSERT_TRUE(expected) << PathToUtf8(golden);
  ASSERT_GT(expected->size(), 50u);
  EXPECT_EQ(samples, *expected);
}

INSTANTIATE_TEST_SUITE_P(Records, SlopeGoldenTest,
                         ::testing::Values(GoldenCase{"100", 360}, GoldenCase{"cinc2014_setp_101", 250}));

}  // namespace
}  // namespace vx::beatforge
