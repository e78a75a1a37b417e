// Readers against files assembled byte by byte here from the published
// layouts, for the formats without a real file in the shared data folder: a
// layout mistake made alike in a reader and in recgen's writer shows here.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "tools/recgen/byte_writer.h"

namespace vx::beatforge {
namespace {

class HandAssembledFiles : public TestFolder {
 protected:
  ConversionResult Convert(InputFormat format, const std::filesystem::path& path, const ImportOptions& options) {
    auto opened = OpenRecording(format, path, options, files_.program_dir);
    if (!opened.recording) throw VxError("refused");
    return opened.recording->Convert(options, files_);
  }
  std::vector<int16_t> StoredEcg(const ConversionResult& result) {
    const auto store = LoadRawSampleStore(files_, 0, result.calibration);
    const auto ecg = store.EcgSignal();
    return {ecg.begin(), ecg.end()};
  }
  std::vector<int16_t> StoredBp(const ConversionResult& result) {
    return LoadRawSampleStore(files_, 0, result.calibration).bp;
  }
};

TEST_F(HandAssembledFiles, VagusFramesFromByte629At256Hz) {
  recgen::ByteWriter out;
  out.U8(0);
  out.Raw("VAGMS210    ");  // product identification at 1
  out.PadTo(18);
  out.Raw("Doe|Jane");  // patient at 18
  out.PadTo(114);
  out.U8(2);  // channels
  out.PadTo(123);
  out.Raw("Battery");
  out.PadTo(173);
  out.I32(1);    // one test ...
  out.I32(100);  // ... "Rest Quick Test" at 177
  out.PadTo(241);
  out.I32(6);  // its length: 3 frames x 2 channels
  out.PadTo(320);
  out.Raw("ECG");
  out.PadTo(320 + 39);
  out.Raw("BP");
  out.PadTo(629);
  for (int16_t word : {100, 50, -200, 120, 300, 80}) out.I16(word);
  const auto path = folder_ / "rest.cva";
  out.Save(path);

  const ConversionResult result = Convert(InputFormat::kVagus, path, {});
  EXPECT_EQ(result.fs_hz, 256);
  EXPECT_EQ(StoredEcg(result), (std::vector<int16_t>{100, -200, 300}));
  // Pressure counts x 1.024: 51.2, 122.88, 81.92.
  EXPECT_EQ(StoredBp(result), (std::vector<int16_t>{51, 123, 82}));
  ASSERT_EQ(result.markers.size(), 1u);
  EXPECT_EQ(result.markers[0].time_ms, 0);
  EXPECT_EQ(result.markers[0].label.rfind("AFT100  Rest Quick Test", 0), 0u) << result.markers[0].label;
}

TEST_F(HandAssembledFiles, WinDaqCountsThroughTheRangeCodesAndMarkersFromTheTrailer) {
  constexpr int kEntry = 36, kHeader = 184;
  const std::vector<int16_t> frames = {1600, 6554, -3200, 3277, 808, 8192};
  recgen::ByteWriter out;
  out.U16(0x40 | 2);  // 2 channels in the low 5 bits
  out.U16(0);
  out.U8(110);
  out.U8(kEntry);
  out.I16(kHeader);
  out.I32(static_cast<int32_t>(2 * frames.size()));  // data bytes
  out.I32(16);                                       // event-marker bytes
  out.I16(7);                                        // annotation bytes: "ECG\0BP\0"
  out.PadTo(28);
  out.F64(0.001);  // 1000 Hz
  // Codes: ECG full scale 2048 (high 3), gain 1 (low 0); BP full scale 5000, gain 1.
  out.PadTo(110 + 33);
  out.U8(0x30);
  out.PadTo(110 + kEntry + 33);
  out.U8(0x00);
  out.PadTo(kHeader - 2);
  out.U16(0x8001);
  for (int16_t x : frames) out.I16(x);
  // 0 is no marker, nor is -3 (not above -samples); 1 and 3 are samples 1 and 3.
  for (int32_t e : {0, 1, -3, 3}) out.I32(e);
  for (std::string_view text : {"ECG", "BP", "first", "second"}) {
    out.Raw(text);
    out.U8(0);
  }
  const auto path = folder_ / "codes.wdq";
  out.Save(path);

  ImportOptions options;
  options.bp_gain = 100;
  const ConversionResult result = Convert(InputFormat::kWinDaq, path, options);
  EXPECT_EQ(result.fs_hz, 1000);
  // ECG v = x x 2048 / 32768000 V on a 4.096 V span: round(x / 16), halves to even.
  EXPECT_EQ(StoredEcg(result), (std::vector<int16_t>{100, -200, 50}));
  // BP: 5 x round(x x 5000 / 32768000 x 100).
  EXPECT_EQ(StoredBp(result), (std::vector<int16_t>{500, 250, 625}));
  ASSERT_EQ(result.markers.size(), 2u);
  EXPECT_EQ(result.markers[0].time_ms, 1);
  EXPECT_EQ(result.markers[0].label, "first");
  EXPECT_EQ(result.markers[1].time_ms, 3);
  EXPECT_EQ(result.markers[1].label, "second");
}

// A Poly5 signal description: name, unit and the four limits.
void PutPoly5Signal(recgen::ByteWriter& out, int k, std::string_view name, std::string_view unit, float unit_low,
                    float unit_high, float adc_low, float adc_high) {
  const size_t at = 81 + 136 * static_cast<size_t>(k);
  out.PadTo(at + 136);
  out.bytes()[at] = static_cast<uint8_t>(name.size());
  std::memcpy(&out.bytes()[at + 1], name.data(), name.size());
  out.bytes()[at + 45] = static_cast<uint8_t>(unit.size());
  std::memcpy(&out.bytes()[at + 46], unit.data(), unit.size());
  for (int i = 0; const float limit : {unit_low, unit_high, adc_low, adc_high})
    std::memcpy(&out.bytes()[at + 56 + 4 * i++], &limit, 4);
}

TEST_F(HandAssembledFiles, Poly5SamplesThroughTheLimitsAcrossBlocks) {
  constexpr int kSignals = 2, kPeriodsPerBlock = 2, kBlockData = kPeriodsPerBlock * kSignals * 2;
  recgen::ByteWriter out;
  out.Text("POLY SAMPLE FILE version 2.03", 31);
  out.I16(203);
  out.LengthText("hand made", 80);
  out.I16(500);  // sample rate at 114
  out.I16(500);  // storage rate
  out.U8(0);
  out.I16(kSignals);  // at 119
  out.I32(4);         // sample periods
  out.PadTo(143);
  out.I32(2);  // blocks
  out.I16(kPeriodsPerBlock);
  out.I16(kBlockData);
  out.I16(0);  // not compressed
  // ECG: v = x / 1000 mV, axis M = -2 + (32768 + 2000) x 4 / 4000 = 32.768, so
  // the sample is round(v x 4096 / 65.536) = round(x / 16). BP: v = x / 10.
  PutPoly5Signal(out, 1, "ECG", "mV", -2, 2, -2000, 2000);
  PutPoly5Signal(out, 2, "BP", "mmHg", 0, 300, 0, 3000);
  const std::vector<std::vector<int16_t>> blocks = {{1600, 1200, -3200, 1205}, {808, 995, 16, 1000}};
  for (const auto& block : blocks) {
    out.PadTo(out.size() + 86);  // block header
    for (int16_t x : block) out.I16(x);
  }
  const auto path = folder_ / "limits.S00";
  out.Save(path);

  const ConversionResult result = Convert(InputFormat::kPoly5, path, {});
  EXPECT_EQ(result.fs_hz, 500);
  // Halves (50.5, 120.5, 99.5) round to even.
  EXPECT_EQ(StoredEcg(result), (std::vector<int16_t>{100, -200, 50, 1}));
  EXPECT_EQ(StoredBp(result), (std::vector<int16_t>{120, 120, 100, 100}));
}

// One Dataquest file: header, then records of `samples_per_record` samples.
std::filesystem::path WriteDataquest(const std::filesystem::path& path, uint16_t fs_hz, float scale,
                                     const std::vector<std::vector<int16_t>>& records, bool last_marker_broken) {
  recgen::ByteWriter out;
  out.Raw("WD");
  out.U16(3);   // version
  out.U16(2);   // generator
  out.U32(15);  // X: the header goes on at X + 1 = 16
  out.PadTo(16);
  out.U32(0);  // record size
  out.U16(0);
  out.U32(3600);  // start time 01:00:00
  out.U32(0);
  for (std::string_view text : {"Rat 7", "Lab"}) {
    out.U8(static_cast<uint8_t>(text.size()));
    out.Raw(text);
  }
  out.U8(1);   // bins
  out.U32(1);  // channel mask
  for (std::string_view text : {"Pressure", "mmHg"}) {
    out.U8(static_cast<uint8_t>(text.size()));
    out.Raw(text);
  }
  for (size_t r = 0; r < records.size(); ++r) {
    out.Text("", 8);
    out.U8(last_marker_broken && r + 1 == records.size() ? 30 : 31);
    out.U32(0);
    out.U16(0);
    out.U32(0);
    out.U8(0);  // burst state
    out.U16(fs_hz);
    out.U32(static_cast<uint32_t>(records[r].size()));
    out.U32(0);
    out.U8(0);  // no compression
    out.F32(scale);
    for (int16_t x : records[r]) out.I16(x);
  }
  out.Save(path);
  return path;
}

TEST_F(HandAssembledFiles, DataquestRecordsUntilTheMarkerBreaks) {
  // ECG: round(x / scale x 2048 / (32768 / scale)) = round(x / 16); BP: round(x / scale).
  const auto ecg = WriteDataquest(folder_ / "rat.10A", 1000, 4.0f, {{1600, -3200}, {808, 24}, {5000, 5000}}, true);
  const auto bp = WriteDataquest(folder_ / "rat.20A", 1000, 10.0f, {{1200, 1205}, {1000, 995}, {1, 1}}, true);
  ImportOptions options;
  options.bp_file = bp;
  const ConversionResult result = Convert(InputFormat::kDataquest, ecg, options);
  EXPECT_EQ(result.fs_hz, 1000);
  // The third record lacks the marker 31: its samples are not read. Halves
  // (50.5, 120.5) round to even.
  EXPECT_EQ(StoredEcg(result), (std::vector<int16_t>{100, -200, 50, 2}));
  EXPECT_EQ(StoredBp(result), (std::vector<int16_t>{120, 120, 100, 100}));
}

// A SON channel header at 512 + 140 x index.
void PutSonChannel(recgen::ByteWriter& out, int index, int32_t first_block, int32_t last_block, int16_t blocks,
                   float ideal_rate_hz, float scale, int16_t divide) {
  const size_t at = 512 + 140 * static_cast<size_t>(index);
  out.PadTo(at + 140);
  out.PutI32(at + 6, first_block);
  out.PutI32(at + 10, last_block);
  out.PutI16(at + 14, blocks);
  out.PutI16(at + 122, 1);  // waveform
  std::memcpy(&out.bytes()[at + 118], &ideal_rate_hz, 4);
  std::memcpy(&out.bytes()[at + 124], &scale, 4);
  out.PutI16(at + 138, divide);
}

// A SON data block: previous, next, start and end time, channel, count, samples.
void PutSonBlock(recgen::ByteWriter& out, size_t at, int32_t previous, int32_t next, int16_t channel,
                 const std::vector<int16_t>& samples) {
  out.PadTo(at + 20 + 2 * samples.size());
  out.PutI32(at, previous);
  out.PutI32(at + 4, next);
  out.PutI16(at + 16, channel);
  out.PutI16(at + 18, static_cast<int16_t>(samples.size()));
  for (size_t k = 0; k < samples.size(); ++k) out.PutI16(at + 20 + 2 * k, samples[k]);
}

TEST_F(HandAssembledFiles, SonChannelsFollowTheirBlockChainsAtTheirRate) {
  struct Case {
    int16_t divide;
    float ideal_rate_hz;
    int expected_fs_hz;
  };
  // 10 us time unit x 1 unit per tick x divide 100 = 1000 Hz; divide 0 takes the ideal rate.
  for (const Case c : {Case{100, 250.0f, 1000}, Case{0, 500.0f, 500}}) {
    recgen::ByteWriter out;
    out.PadTo(2);
    out.Raw("(C) CED 87");
    out.PadTo(20);
    out.U16(10);  // time unit (us)
    out.U16(1);   // time units per ADC tick
    out.PadTo(30);
    out.I16(2);  // channel headers
    // ECG: scale 1, offset 0, so sample = round(x x 10 / 65535 x 4096 / 10); its
    // chain starts at 1100 and goes on at 1024, before it in the file.
    PutSonChannel(out, 0, 1100, 1024, 2, c.ideal_rate_hz, 1.0f, c.divide);
    // BP: scale 6553.5, so that x x scale x 10 / 65535 = x.
    PutSonChannel(out, 1, 1200, 1200, 1, c.ideal_rate_hz, 6553.5f, c.divide);
    PutSonBlock(out, 1024, 1100, -1, 1, {3277, 0});
    PutSonBlock(out, 1100, -1, 1024, 1, {16000, -8000, 1});
    PutSonBlock(out, 1200, -1, -1, 2, {80, 81, 120, 119, 95});
    const auto path = folder_ / "chain.smr";
    out.Save(path);

    const ConversionResult result = Convert(InputFormat::kSon, path, {});
    EXPECT_EQ(result.fs_hz, c.expected_fs_hz);
    // 16000 -> 1000.02, -8000 -> -500.01, 1 -> 0.06, 3277 -> 204.8.
    EXPECT_EQ(StoredEcg(result), (std::vector<int16_t>{1000, -500, 0, 205, 0}));
    EXPECT_EQ(StoredBp(result), (std::vector<int16_t>{80, 81, 120, 119, 95}));
  }
}

}  // namespace
}  // namespace vx::beatforge
