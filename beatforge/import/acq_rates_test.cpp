// AcqKnowledge files whose channels run at different rates: each channel read
// at its own rate, the pressure brought onto the ECG instants; equal-rate
// files unchanged. Real files are read from the shared data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "beatforge/import/acq_reader.h"
#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "common/mapped_file.h"
#include "tools/recgen/byte_writer.h"

namespace vx::beatforge {
namespace {

struct FixtureChannel {
  const char* comment;
  int divider;
  int count;
  bool float64;
};

// Base rate 2000 Hz. At base tick t channel c holds a sample when t is a
// multiple of its divider; integer samples are `value(channel, tick)`.
std::filesystem::path WriteMixedRateAcq(const std::filesystem::path& path, const std::vector<FixtureChannel>& channels,
                                        int ticks, int16_t (*value)(int channel, int tick)) {
  constexpr int kExtendedHeader = 32, kChannelHeader = 252;
  recgen::ByteWriter out;
  out.I16(0);
  out.I32(45);
  out.I32(kExtendedHeader);
  out.I16(static_cast<int16_t>(channels.size()));
  out.PadTo(16);
  out.F64(0.5);
  out.PadTo(kExtendedHeader);
  for (size_t c = 0; c < channels.size(); ++c) {
    const size_t start = out.size();
    out.I32(kChannelHeader);
    out.I16(static_cast<int16_t>(c + 1));
    out.Text(channels[c].comment, 40);
    out.PadTo(start + 52);
    out.F64(0.0);
    out.F64(1024.0);  // range 2048: one count per store word
    out.Text("mV", 20);
    out.I32(channels[c].count);
    out.F64(1.0);
    out.F64(0.0);
    out.PadTo(start + 250);
    out.I16(static_cast<int16_t>(channels[c].divider));
  }
  out.I16(4);
  out.I16(0);
  for (const auto& channel : channels) {
    out.I16(channel.float64 ? 8 : 2);
    out.I16(channel.float64 ? 1 : 2);
  }
  std::vector<int> taken(channels.size(), 0);
  for (int t = 0; t < ticks; ++t)
    for (size_t c = 0; c < channels.size(); ++c) {
      if (t % channels[c].divider != 0 || taken[c] >= channels[c].count) continue;
      ++taken[c];
      if (channels[c].float64)
        out.F64(-1.0e300);  // absurd if read as two int16 words or vice versa
      else
        out.I16(value(static_cast<int>(c), t));
    }
  out.I32(0);
  out.I32(1);  // one marker at base tick 4
  out.I32(4);
  for (int16_t word : {1, 0, 0, 5}) out.I16(word);
  out.Raw("Start");
  out.U8(0);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<std::streamsize>(out.size()));
  return path;
}

class AcqRates : public TestFolder {
 protected:
  ConversionResult Convert(const std::filesystem::path& path, int ecg, int bp) {
    ImportOptions options;
    options.ecg_channel = ecg;
    options.bp_channel = bp;
    auto opened = OpenRecording(InputFormat::kAcqKnowledge, path, options, files_.program_dir);
    if (!opened.recording) throw VxError("refused");
    return opened.recording->Convert(options, files_);
  }
};

TEST_F(AcqRates, EachChannelIsReadAtItsOwnRateAndBpLandsOnEcgInstants) {
  // ECG at 1000 Hz (100, 200, ...), BP at 2000 Hz (10 t + 1), a float channel at 500 Hz between them.
  const auto path =
      WriteMixedRateAcq(folder_ / "mixed.acq", {{"ECG", 2, 6, false}, {"Resp", 4, 3, true}, {"BP", 1, 12, false}}, 12,
                        [](int c, int t) { return static_cast<int16_t>(c == 0 ? 50 * (t + 2) : 10 * t + 1); });
  const auto result = Convert(path, 1, 3);
  EXPECT_EQ(result.fs_hz, 1000);
  ASSERT_EQ(result.frames, 6);
  ASSERT_EQ(result.markers.size(), 1u);
  EXPECT_EQ(result.markers[0].time_ms, 2);  // base tick 4 at 2000 Hz
  const auto store = LoadRawSampleStore(files_, 0, result.calibration);
  const auto ecg = store.EcgSignal();
  const std::vector<int16_t> ecg_values(ecg.begin(), ecg.end());
  EXPECT_EQ(ecg_values, (std::vector<int16_t>{100, 200, 300, 400, 500, 600}));
  EXPECT_EQ(store.bp, (std::vector<int16_t>{1, 21, 41, 61, 81, 101}));
}

TEST_F(AcqRates, SlowerBpIsInterpolatedBetweenItsSamples) {
  // BP at 500 Hz (ticks 0, 4, 8): the ECG instants at ticks 2 and 6 lie half way.
  const auto path = WriteMixedRateAcq(folder_ / "slow_bp.acq", {{"ECG", 1, 9, false}, {"BP", 4, 3, false}}, 9,
                                      [](int c, int t) { return static_cast<int16_t>(c == 0 ? t : 100 + 10 * t); });
  const auto result = Convert(path, 1, 2);
  EXPECT_EQ(result.fs_hz, 2000);
  const auto store = LoadRawSampleStore(files_, 0, result.calibration);
  EXPECT_EQ(store.bp, (std::vector<int16_t>{100, 110, 120, 130, 140, 150, 160, 170, 180, 180}.size() == 10
                           ? std::vector<int16_t>{100, 110, 120, 130, 140, 150, 160, 170, 180}
                           : std::vector<int16_t>{}));
}

TEST_F(AcqRates, ShortDataNamesWhatTheHeaderDeclares) {
  const auto path = WriteMixedRateAcq(folder_ / "short.acq", {{"ECG", 1, 50, false}, {"BP", 1, 50, false}}, 10,
                                      [](int, int t) { return static_cast<int16_t>(t); });
  ImportOptions options;
  auto opened = OpenRecording(InputFormat::kAcqKnowledge, path, options, files_.program_dir);
  ASSERT_TRUE(opened.recording);
  // The preview stops at the end of the file instead of reading past it: 10
  // frames and the 26 marker bytes read as 6 more, every second one plotted.
  EXPECT_EQ(opened.recording->Preview(options).ecg.size(), 8u);
  try {
    Convert(path, 1, 2);
    FAIL() << "converted a file whose data is cut short";
  } catch (const VxError& error) {
    EXPECT_NE(std::string(error.what()).find("shorter than the header declares"), std::string::npos) << error.what();
  }
}

TEST_F(AcqRates, RealFileWithMixedRatesGivesTheEcgAtItsRate) {
  const auto path = SharedFormatFile("physio-3.9.1.acq");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "shared data file missing: " << path;
  // Channel 2 "EKG" runs at 1000 Hz of the 2000 Hz base; channel 1 is a float64 EDA channel.
  const auto result = Convert(path, 2, 1);
  EXPECT_EQ(result.fs_hz, 1000);
  EXPECT_EQ(result.frames, 61893);
  ASSERT_EQ(result.markers.size(), 10u);
  EXPECT_EQ(result.markers[1].label, "Breathe In");
  // Its first raw counts, decoded by hand from the tick pattern.
  const MappedFile file(path);
  const auto header = ParseAcqHeader(ByteView(file.Bytes()));
  const auto& ekg = header.channels[1];
  const auto store = LoadRawSampleStore(files_, 0, result.calibration);
  const int raw[] = {5724, 5543, 5318, 4915, 4526, 4244, 3818, 4077};
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(store.ecg[i], RoundToSample((raw[i] * ekg.amplitude_scale + ekg.amplitude_offset) * 2048.0 / ekg.Range()))
        << "sample " << i;
  // The EDA channel read as float64 at 2000 Hz stays in its plausible range.
  for (size_t k = 0; k < store.bp.size(); k += 997)
    EXPECT_NEAR(store.bp[k] * result.calibration.bp, -112.0, 14.0) << "BP sample " << k;
}

TEST_F(AcqRates, RealFileWithEqualRatesKeepsFramesAndMarkers) {
  const auto path = SharedFormatFile("r42_test.acq");
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "shared data file missing: " << path;
  const auto result = Convert(path, 1, 2);
  EXPECT_EQ(result.fs_hz, 1000);
  EXPECT_EQ(result.frames, 7901);
  ASSERT_EQ(result.markers.size(), 2u);
  EXPECT_EQ(result.markers[1].label, "Segment 2");
}

}  // namespace
}  // namespace vx::beatforge
