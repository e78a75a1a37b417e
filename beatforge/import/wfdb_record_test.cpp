/*
 * Checks header parsing with its defaults, the headers it refuses, and decoding of formats 212, 16
 * and 80, including frames past the end of the bytes.
 */
#include "beatforge/import/wfdb_record.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace vx::beatforge {
namespace {

TEST(WfdbRecordTest, ReadsFieldsAndTheirDefaults) {
  // Signal 0 gives no baseline, so it takes its ADC zero of 1024. Signal 2 gives gain 0 and format
  // "16+24", so it gets gain 200, offset 24 and the 16-bit default resolution. The two rec.dat
  // lines share a file, making the second one column 1 of 2.
  const WfdbHeader h = ParseWfdbHeader(
      {"# comment first", "rec 3 360/10(0) 1000 8:39:12.811 13/12/2026", "rec.dat 212 200 11 1024 995 -22131 0 MLII",
       "", "rec.dat 212 12.08(-1307)/mmHg 12 0 -395 -22915 0 ART line", "other.dat 16+24 0", "# 69 M"});
  EXPECT_EQ(h.record_name, "rec");
  EXPECT_EQ(h.fs_hz, 360);
  EXPECT_EQ(h.samples, 1000);
  EXPECT_EQ(h.base_time, "8:39:12.811");
  EXPECT_EQ(h.base_date, "13/12/2026");
  ASSERT_EQ(h.signals.size(), 3u);
  EXPECT_EQ(h.signals[0].baseline, 1024);  // no baseline given: the ADC zero
  EXPECT_EQ(h.signals[0].adc_resolution, 11);
  EXPECT_EQ(h.signals[0].units, "mV");
  EXPECT_EQ(h.signals[1].baseline, -1307);
  EXPECT_EQ(h.signals[1].gain, 12.08);
  EXPECT_EQ(h.signals[1].units, "mmHg");
  EXPECT_EQ(h.signals[1].description, "ART line");
  EXPECT_EQ(h.signals[1].column, 1);
  EXPECT_EQ(h.signals[1].file_signals, 2);
  EXPECT_EQ(h.signals[2].gain, 200);  // 0: uncalibrated
  EXPECT_EQ(h.signals[2].byte_offset, 24);
  EXPECT_EQ(h.signals[2].adc_resolution, 16);
  EXPECT_EQ(h.signals[2].file_signals, 1);
  EXPECT_EQ(h.comments, (std::vector<std::string>{"comment first", "69 M"}));
  // Description lookup ignores case, and "4" lies past the three signals.
  EXPECT_EQ(WfdbSignalNumber(h, "art LINE"), 2);
  EXPECT_EQ(WfdbSignalNumber(h, "3"), 3);
  EXPECT_EQ(WfdbSignalNumber(h, "4"), std::nullopt);
}

TEST(WfdbRecordTest, RefusesWhatItCannotRead) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"rec/2 2 360"},                               // multi-segment
      {"rec 2 360", "rec.dat 212"},                  // one signal line missing
      {"rec 1 360", "rec.dat 310"},                  // another format
      {"rec 1 360", "rec.dat 16x2"},                 // two samples per frame
      {"rec 1 360", "rec.dat 16 200(x)"},            // baseline
      {"rec 1 -5", "rec.dat 16"},                    // rate
      {"rec 1 360", "../up.dat 16"},                 // a file outside the record's folder
      {"rec 1 360", std::string("a\0b.dat 16", 9)},  // a name the file system cannot hold
      {"rec 1 360", ".. 16"},
      {"rec 1 360", "rec.dat 16", "rec 1 360"},
  };
  // Every case except the last must throw, and << i names the case that failed.
  for (size_t i = 0; i + 1 < bad.size(); ++i) EXPECT_THROW(ParseWfdbHeader(bad[i]), VxError) << i;
  EXPECT_NO_THROW(ParseWfdbHeader(bad.back()));  // lines after the signals are not signals
}

TEST(WfdbRecordTest, DecodesEachFormatAndPadsPastTheEnd) {
  const WfdbHeader h = ParseWfdbHeader({"r 2 100", "a.dat 212", "a.dat 212"});
  // 212: frames (0x123, -1), (-2048 invalid, 2047), then a lone sample 5
  // that makes no whole frame of two signals.
  const std::vector<uint8_t> packed = {0x23, 0xF1, 0xFF, 0x00, 0x78, 0xFF, 0x05, 0x00};
  std::vector<int> first(3), second(3);
  // The 8 bytes hold 5 samples, so two signals get only 2 whole frames and each third output is
  // padding. Signal 0's second sample, 0x800, already decodes to the invalid -2048.
  DecodeWfdbSignal(packed, h.signals[0], 0, first);
  DecodeWfdbSignal(packed, h.signals[1], 0, second);
  EXPECT_EQ(first, (std::vector<int>{0x123, -2048, -2048}));  // past the end: invalid
  EXPECT_EQ(second, (std::vector<int>{-1, 2047, -2048}));
  const WfdbHeader one = ParseWfdbHeader({"r 1 100", "a.dat 212"});
  std::vector<int> all(5);
  // Read as one signal, the same bytes give all 5 samples, including the lone 5 from the last two
  // bytes.
  DecodeWfdbSignal(packed, one.signals[0], 0, all);
  EXPECT_EQ(all, (std::vector<int>{0x123, -1, -2048, 2047, 5}));

  const WfdbHeader h16 = ParseWfdbHeader({"r 1 100", "b.dat 16"});
  std::vector<int> words(2);
  // Little-endian words: 0x8000 is -32768 and 0x7FFE is 32766.
  DecodeWfdbSignal(std::vector<uint8_t>{0x00, 0x80, 0xFE, 0x7F}, h16.signals[0], 0, words);
  EXPECT_EQ(words, (std::vector<int>{-32768, 32766}));

  const WfdbHeader h80 = ParseWfdbHeader({"r 1 100", "c.dat 80"});
  std::vector<int> bytes(3);
  // Starting at frame 1 skips byte 0. Bytes 128 and 255 give 0 and 127, and the third output lies
  // past the end.
  DecodeWfdbSignal(std::vector<uint8_t>{0, 128, 255}, h80.signals[0], 1, bytes);
  EXPECT_EQ(bytes, (std::vector<int>{0, 127, -128}));
}

}  // namespace
}  // namespace vx::beatforge
