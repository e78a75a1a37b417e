/*
 * Golden-file checks of the spectrum and Poincare result files. FFT and AR passes run on a
 * synthetic record, and ExpectMatchesGolden writes their lines the way saving does, then compares
 * the bytes and each line with a stored file. Further cases check the number of density lines, the
 * frequency range written and where constant channels turn into "n/a".
 */
#include "varlab/spectral/poincare_result_file.h"
#include "varlab/spectral/spectrum_result_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "common/text_file.h"
#include "varlab/spectral/spectral_test_support.h"

namespace vx::spectral {
namespace {

constexpr double kPi = std::numbers::pi;

// VX_SPECTRAL_TESTDATA must be defined at build time as the directory of the golden files.
std::filesystem::path TestData(const std::string& name) { return std::filesystem::path(VX_SPECTRAL_TESTDATA) / name; }

std::string ReadBytes(const std::filesystem::path& path) {
  // Binary mode keeps the CR LF line ends, so the byte comparison sees them.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Writes the lines as the Save As does (CR LF) and compares the bytes with a
// golden file; VX_UPDATE_GOLDEN=1 rewrites the golden file instead.
void ExpectMatchesGolden(const std::vector<std::string>& lines, const std::string& name) {
  const auto written = std::filesystem::temp_directory_path() / ("vx_spectral_" + name);
  WriteTextLines(written, lines);
  // The golden file is overwritten before it is read, so an update run then compares equal.
  if (const char* update = std::getenv("VX_UPDATE_GOLDEN"); update && std::string(update) == "1")
    std::filesystem::copy_file(written, TestData(name), std::filesystem::copy_options::overwrite_existing);
  const auto golden = ReadTextLines(TestData(name));
  ASSERT_TRUE(golden) << "missing golden file " << name;
  EXPECT_EQ(ReadBytes(written), ReadBytes(TestData(name))) << name;
  // Lines are compared up to the shorter length first, so a differing count still reports which
  // lines differ.
  const size_t shared = std::min(golden->size(), lines.size());
  for (size_t i = 0; i < shared; ++i) EXPECT_EQ(lines[i], (*golden)[i]) << name << " line " << i + 1;
  EXPECT_EQ(lines.size(), golden->size()) << name;
  std::filesystem::remove(written);
}

// The standard bands without ULF.
BandLimits StandardBands() {
  BandLimits bands = test_support::StandardBands();
  bands.BandEnabled[kUlf] = false;
  return bands;
}

// A short record: RRI and MBP with a 0.1 Hz and a 0.3 Hz wave.
struct Record {
  std::vector<float> rri, mbp;
};
Record ShortRecord(int count) {
  Record r;
  for (int i = 0; i < count; ++i) {
    // Samples every 0.1 s, giving 10 Hz: waves at 0.1 and 0.3 Hz plus a sinusoid of 7.1 rad/s in
    // RRI and 5.3 rad/s in MBP.
    const double t = i * 0.1;
    r.rri.push_back(static_cast<float>(850 + 25 * std::sin(2 * kPi * 0.1 * t) + 12 * std::sin(2 * kPi * 0.3 * t + 1) +
                                       3 * std::sin(7.1 * t)));
    r.mbp.push_back(static_cast<float>(95 + 4 * std::sin(2 * kPi * 0.1 * t + 0.5) + 1.5 * std::sin(2 * kPi * 0.3 * t) +
                                       0.7 * std::sin(5.3 * t)));
  }
  return r;
}

const SpectrumFileInfo kInfo{"rec01.BRH", 12.5, 2};

FftPassResult FftOfShortRecord(const FftState& state) {
  const Record r = ShortRecord(700);
  FftSpectrumEngine engine;
  // With 0.1 s steps and N = 512, lines are 10 / 512 = 0.01953125 Hz apart, the spacing the
  // density-line case relies on.
  engine.LoadSamples(r.rri, r.mbp, 5, 600, 0.1, true);  // N = 512
  return engine.DrawingPass(state, 850.0, 95.0);
}

TEST(SpectrumResultFiles, FftFilesMatchGolden) {
  FftState state;
  state.SpectrumKind = 3;
  state.WindowIndex = 1;
  state.Bands = StandardBands();
  state.NuLowFreq = 0.04;
  state.FrequencyAxis = {false, 0.0, 0.5};  // keeps the density file short
  const FftPassResult result = FftOfShortRecord(state);
  ExpectMatchesGolden(FftResultFileLines(result, state, kInfo, SpectrumFileKind::kDensity), "fft_density.txt");
  ExpectMatchesGolden(FftResultFileLines(result, state, kInfo, SpectrumFileKind::kAreaTable), "fft_area.txt");
  ExpectMatchesGolden(FftResultFileLines(result, state, kInfo, SpectrumFileKind::kAreaTableNoHeader),
                      "fft_area_noheader.txt");
  // The result depends on the state, so a second pass is run with the changed settings.
  state.NormalizedUnits = true;
  state.SpectrumKind = 1;
  state.AreaSource = 1;
  state.SmoothIndex = 2;
  const FftPassResult nu = FftOfShortRecord(state);
  ExpectMatchesGolden(FftResultFileLines(nu, state, kInfo, SpectrumFileKind::kAreaTable), "fft_area_nu_smoothed.txt");
}

TEST(SpectrumResultFiles, FftDensityLinesFollowTheFrequencyAxis) {
  FftState state;
  state.Bands = StandardBands();
  state.FrequencyAxis = {false, 0.5, 1.0};
  const FftPassResult result = FftOfShortRecord(state);
  const auto lines = FftResultFileLines(result, state, kInfo, SpectrumFileKind::kDensity);
  // Lines 0.01953125 Hz apart: from 0.50781 (line 26) to 0.97656 (line 50,
  // the last whose successor, 0.99609, still lies within the axis).
  ASSERT_EQ(lines.size(), 6u + 25u);
  EXPECT_EQ(lines[6].substr(0, 7), "0.50781");
  EXPECT_EQ(lines.back().substr(0, 7), "0.97656");
}

TEST(SpectrumResultFiles, FftFlatChannelLeavesRatiosAndBandLinesOut) {
  const Record r = ShortRecord(700);
  const std::vector<float> flat(700, 95.0f);
  FftSpectrumEngine engine;
  engine.LoadSamples(r.rri, flat, 5, 600, 0.1, true);
  FftState state;
  state.Bands = StandardBands();
  state.NormalizedUnits = true;
  const FftPassResult result = engine.DrawingPass(state, 850.0, 95.0);
  const auto lines = FftResultFileLines(result, state, kInfo, SpectrumFileKind::kAreaTable);
  // After the channel name: " ", no ratio block, " ", header, " ", no band lines.
  const auto at = std::find(lines.begin(), lines.end(), "MBP");
  ASSERT_NE(at, lines.end());
  // From the name to the end: the name, three blank lines and the header.
  EXPECT_EQ(lines.end() - at, 5);
  const auto density = FftResultFileLines(result, state, kInfo, SpectrumFileKind::kDensity);
  // The last field of the flat channel's data line is "n/a".
  EXPECT_EQ(density[7].substr(density[7].size() - 3), "n/a");
}

TEST(SpectrumResultFiles, ArFilesMatchGolden) {
  const Record r = ShortRecord(300);
  ArState state;
  state.ModelOrder = 8;
  state.Bands = StandardBands();
  state.NuLowFreq = 0.04;
  const ArPassResult result = ComputeArPass(r.rri, r.mbp, 10, 270, 0.1, state, 850.0, 95.0);
  const auto density = ArResultFileLines(result, state, kInfo, SpectrumFileKind::kDensity);
  // Always 5000 data lines; the golden file holds the head and the last line.
  ASSERT_EQ(density.size(), 6u + 5000u);
  // Keeping the first 26 lines and the last one holds the golden file small while still covering
  // both ends.
  std::vector<std::string> head(density.begin(), density.begin() + 26);
  head.push_back(density.back());
  ExpectMatchesGolden(head, "ar_density_head.txt");
  ExpectMatchesGolden(ArResultFileLines(result, state, kInfo, SpectrumFileKind::kAreaTable), "ar_area.txt");
  ExpectMatchesGolden(ArResultFileLines(result, state, kInfo, SpectrumFileKind::kAreaTableNoHeader),
                      "ar_area_noheader.txt");
  // With 0.5 s steps the grid has exactly the 5000 points written.
  const ArPassResult coarse = ComputeArPass(r.rri, r.mbp, 10, 270, 0.5, state, 850.0, 95.0);
  EXPECT_EQ(ArResultFileLines(coarse, state, kInfo, SpectrumFileKind::kDensity).size(), 5006u);
}

TEST(SpectrumResultFiles, ArConstantChannelIsWrittenAsUnavailable) {
  const Record r = ShortRecord(300);
  const std::vector<float> flat(300, 95.0f);
  ArState state;
  state.Bands = StandardBands();
  const ArPassResult result = ComputeArPass(r.rri, flat, 0, 256, 0.1, state, 850.0, 95.0);
  const auto density = ArResultFileLines(result, state, kInfo, SpectrumFileKind::kDensity);
  // The constant channel's field ends in "n/a" right-aligned, while the frequency field is still
  // written.
  EXPECT_EQ(density[6].substr(density[6].size() - 5), "  n/a");
  EXPECT_EQ(density[6].substr(0, 9), "0.00020  ");
}

TEST(PoincareResultFile, MatchesGoldenAndWritesUndefinedAsUnavailable) {
  const std::vector<float> rri = {812, 790, 845, 830, 801, 822, 860, 815, 799, 808};
  const std::vector<float> sbp = {121, 118, 125, 123, 119, 122, 127, 120, 117, 121};
  const std::vector<float> mbp = {93, 91, 95, 94, 92, 93, 97, 92, 90, 93};
  const std::vector<float> dbp = {75, 74, 78, 76, 74, 75, 79, 75, 73, 75};
  std::vector<float> pp;
  // PP is SBP minus DBP beat by beat.
  for (size_t i = 0; i < sbp.size(); ++i) pp.push_back(sbp[i] - dbp[i]);
  const BeatSeries beats{rri, sbp, mbp, dbp, pp};
  const PoincareFileInfo info{"rec01.BRH", 3.5, 11.25, 3};
  // Window 1..9 gives eight pairs per series.
  ExpectMatchesGolden(PoincareResultFileLines(ComputePoincareAll(beats, 1, 9), info), "poincare.txt");
  // Two pairs: SEE undefined; written "n/a" in the 14-wide field.
  const auto short_window = PoincareResultFileLines(ComputePoincareAll(beats, 1, 3), info);
  std::string expected = "  SEE               = ";
  // Each 14-wide field is 11 spaces followed by "n/a".
  for (int series = 0; series < 5; ++series) expected += std::string(11, ' ') + "n/a";
  EXPECT_EQ(short_window.back(), expected);
}

}  // namespace
}  // namespace vx::spectral
