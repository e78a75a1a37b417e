// The ECG zero offset and inversion of the scaling readers: the offset moves
// the stored ECG by "zero adj." % of each format's span (in store counts), and
// inversion mirrors the samples.
#include <gtest/gtest.h>

#include <cmath>

#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

// One reader and the number of store counts one percent of "zero adj." should add. 20.48 is 1 % of
// 2048 and 40.96 is 1 % of 4096.
struct ScalingCase {
  InputFormat format;
  double counts_per_percent;  // store counts that 1 % of "zero adj." adds
};

class EcgScaling : public TestFolder, public ::testing::WithParamInterface<ScalingCase> {};

// Opens the written file with the given options, converts it into the work files and copies out
// the ECG of store 0 as int16 samples.
std::vector<int16_t> ConvertEcg(const recgen::ReadableRecording& written, ImportOptions options,
                                const WorkFiles& files) {
  auto opened = OpenRecording(written.format, written.path, options, files.program_dir);
  opened.recording->Convert(options, files);
  const auto store = LoadRawSampleStore(files, 0);
  const auto signal = store.EcgSignal();
  return {signal.begin(), signal.end()};
}

TEST_P(EcgScaling, ZeroOffsetShiftsAndInvertMirrors) {
  recgen::SyntheticParameters params;
  params.seconds = 21;
  const auto rec = recgen::MakeSyntheticRecording(params);
  // The same written file is converted three times: with its own options, with a 10 % zero
  // adjustment, and inverted.
  const auto written = recgen::WriteRecording(GetParam().format, rec, folder_, "scale");
  const auto plain = ConvertEcg(written, written.options, files_);

  ImportOptions shifted = written.options;
  shifted.zero_adj_percent = 10;
  const auto moved = ConvertEcg(written, shifted, files_);
  ImportOptions inverted = written.options;
  inverted.invert = true;
  const auto mirrored = ConvertEcg(written, inverted, files_);

  ASSERT_EQ(moved.size(), plain.size());
  // The expected shift is 10 % times the counts per percent, for example 409.6 counts for EDF and
  // 204.8 for DSI.
  const double shift = 10 * GetParam().counts_per_percent;
  // Only the R-peak samples are compared, each within one count to allow for rounding in the
  // store.
  for (int64_t r : rec.r_peak_samples) {
    EXPECT_NEAR(moved[r] - plain[r], shift, 1.0) << r;
    EXPECT_NEAR(mirrored[r], -plain[r], 1.0) << r;
  }
}

// Each instance is named after the reader of its format.
INSTANTIATE_TEST_SUITE_P(
    ScalingReaders, EcgScaling,
    ::testing::Values(ScalingCase{InputFormat::kAcqKnowledge, 20.48}, ScalingCase{InputFormat::kWinDaq, 40.96},
                      ScalingCase{InputFormat::kVagus, 20.48}, ScalingCase{InputFormat::kSon, 40.96},
                      ScalingCase{InputFormat::kPoly5, 40.96}, ScalingCase{InputFormat::kDataquest, 40.96},
                      ScalingCase{InputFormat::kDsiPonemah, 20.48}, ScalingCase{InputFormat::kEdf, 40.96},
                      ScalingCase{InputFormat::kText, 40.96}, ScalingCase{InputFormat::kCsv, 40.96}),
    [](const auto& info) { return std::string(ReaderFor(info.param.format).name); });

}  // namespace
}  // namespace vx::beatforge
