/*
 * Checks StoreSampleFile on raw word files written into a scratch program folder: a trailer is
 * recognised and kept out of windows, windows are clipped at both ends, and a missing file is
 * refused. It also checks the ECG and BP value conversions.
 */
#include "beatforge/display/source_samples.h"

#include <gtest/gtest.h>

#include <fstream>

#include "beatforge/detect/scratch_folder_for_test.h"
#include "common/error.h"

namespace vx::beatforge {
namespace {

// Writes each word low byte first, the order WordAt reads.
void WriteWords(const std::filesystem::path& path, const std::vector<int16_t>& words) {
  std::ofstream out(path, std::ios::binary);
  for (int16_t w : words) {
    const auto bits = static_cast<uint16_t>(w);
    out.put(static_cast<char>(bits & 0xFF)).put(static_cast<char>(bits >> 8));
  }
}

class SourceSamplesTest : public ScratchFolderTest {};

std::vector<int16_t> Ramp(int n) {
  std::vector<int16_t> words(n);
  // Sample i holds i - 500, so each value shows which sample was read.
  for (int i = 0; i < n; ++i) words[i] = static_cast<int16_t>(i - 500);
  return words;
}

// The last window of a recording holds its last samples, never the trailer.
TEST_F(SourceSamplesTest, TrailerNeverAppearsInAWindow) {
  std::vector<int16_t> words = Ramp(3000);
  // These four words are appended after the 3000 samples, and the expectations below require them
  // to be recognised as a trailer for 1000 Hz.
  words.insert(words.end(), {1000, 1000, 11, 111});
  WriteWords(files_.program_dir / "Temp1.tmp", words);
  StoreSampleFile ecg(files_.program_dir / "Temp1.tmp", true);
  EXPECT_EQ(ecg.SampleCount(), 3000);
  EXPECT_EQ(ecg.TrailerFs(), 1000);
  // The cursor lies far past the end, so first is pulled back to 3000 - 1000 - 1 = 1999, giving
  // samples 1999..2999.
  const SourceWindow last = SourceWindowAround(1e6, 1000, 1, ecg.SampleCount());
  const std::vector<int16_t> samples = ecg.Read(last);
  ASSERT_EQ(samples.size(), 1001u);
  EXPECT_EQ(samples.front(), 1999 - 500);
  EXPECT_EQ(samples.back(), 2999 - 500);

  // Words that only look like a trailer stay samples, and the BP file is
  // never searched for one.
  words.back() = 112;
  WriteWords(files_.program_dir / "Temp1.tmp", words);
  // With the last word changed the trailer is not recognised, so all 3004 words count.
  EXPECT_EQ(StoreSampleFile(files_.program_dir / "Temp1.tmp", true).SampleCount(), 3004);
  words.back() = 111;
  WriteWords(files_.program_dir / "Temp6.tmp", words);
  StoreSampleFile bp(files_.program_dir / "Temp6.tmp", false);
  EXPECT_EQ(bp.SampleCount(), 3004);
  // Window {3000, 10} is clipped at 3004 words, so samples 3000..3003 are read and the last is the
  // word 111.
  EXPECT_EQ(bp.Read({3000, 10}).back(), 111);
}

TEST_F(SourceSamplesTest, ReadsTheFirstWindowAndRefusesAMissingFile) {
  WriteWords(files_.program_dir / "Temp1.tmp", Ramp(5000));
  StoreSampleFile ecg(files_.program_dir / "Temp1.tmp", true);
  // Cursor 0 with 2 s: first = 0 - 1000, raised to 0, so samples 0..2000 start at -500.
  const std::vector<int16_t> first = ecg.Read(SourceWindowAround(0, 1000, 2, ecg.SampleCount()));
  ASSERT_EQ(first.size(), 2001u);
  EXPECT_EQ(first.front(), -500);
  EXPECT_THROW(StoreSampleFile(files_.program_dir / "missing.tmp", true), VxError);
}

TEST(SourceValuesTest, EcgScaling) {
  struct Case {
    int16_t x;
    EcgConditioning conditioning;
    double scale, value;
  } cases[] = {
      {100, {false, 1.0, 0}, 1.0, 100},  {100, {false, 1.5, 0}, 2.0, 300},
      {100, {true, 1.5, 205}, 2.0, -95},  // negated before the zero offset
      {3, {false, 0.5, 0}, 1.0, 2},       // 1.5 rounds to even
      {-3, {false, 0.5, 0}, 1.0, -2},    {5, {false, 0.5, 0}, 1.0, 2},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(EcgDisplayValue(c.x, c.conditioning, c.scale), c.value) << c.x;
}

TEST(SourceValuesTest, BpSmoothingInMmHg) {
  const std::vector<int16_t> counts = {0, 0, 1024, 0, 0, 2048};
  // 2 x calibration x count x 1000 / 2048
  const std::vector<double> raw = SmoothedBpValues(counts, 1, 1.0);
  // Count 1024 at calibration 1: 2 x 1 x 1024 x 1000 / 2048 = 1000.
  EXPECT_EQ(raw, (std::vector<double>{0, 0, 1000, 0, 0, 2000}));
  // Smooth 2 gives half-width 0, so the values stay raw.
  EXPECT_EQ(SmoothedBpValues(counts, 2, 1.0), raw);
  // smooth 5: half-width 2, weights 1/2, 1, 1/2, 0 over i-1 .. i+2.
  const std::vector<double> smoothed = SmoothedBpValues(counts, 5, 0.5);
  // At calibration 0.5 the raw values are 0, 0, 500, 0, 0, 1000. Divided by the weight sum 2,
  // index 2 gives 500 / 2 = 250 and index 3 gives 500 x 1/2 / 2 = 125. Indexes 0, 1, 4 and 5 keep
  // their value.
  EXPECT_EQ(smoothed, (std::vector<double>{0, 0, 250, 125, 0, 1000}));
}

}  // namespace
}  // namespace vx::beatforge
