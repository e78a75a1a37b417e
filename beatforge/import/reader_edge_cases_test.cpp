// The edge cases of the individual readers that a round trip does not reach.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "beatforge/import/delimited_recording.h"
#include "beatforge/import/format_detection.h"
#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

using EdgeCase = TestFolder;

// Tests that compare a result against a second call rely on equal parameters giving the same
// recording.
recgen::SyntheticRecording SmallRecording(double seconds = 6.0) {
  recgen::SyntheticParameters params;
  params.seconds = seconds;
  return recgen::MakeSyntheticRecording(params);
}

// The recording is opened with the format, path and options its writer recorded, in the work
// folder. A refusal, meaning no recording, becomes a VxError so the test sees it as a throw. The
// same options then drive the conversion.
ConversionResult Convert(const recgen::ReadableRecording& written, const WorkFiles& files) {
  auto opened = OpenRecording(written.format, written.path, written.options, files.program_dir);
  if (!opened.recording) throw VxError("refused");
  return opened.recording->Convert(written.options, files);
}

// A stale marker file is planted first. Conversion of channels with unequal lengths must then
// yield no markers, delete the stale file and still give the full frame count.
TEST_F(EdgeCase, AcqChannelsOfDifferentLengthsConvertWithoutMarkers) {
  const auto written =
      recgen::AsReadable(recgen::WriteAcq(SmallRecording(), folder_ / "a.acq", {.unequal_lengths = true}));
  { std::ofstream(files_.Markers()) << "old marker"; }
  const auto result = Convert(written, files_);
  EXPECT_TRUE(result.markers.empty());
  EXPECT_FALSE(std::filesystem::exists(files_.Markers()));  // the old marker file is gone too
  EXPECT_EQ(result.frames, SmallRecording().Frames());
}

// With 256 extra markers written, a count taken modulo 256 wraps back to the recording's own
// number of markers.
TEST_F(EdgeCase, AcqMarkerCountIsTakenModulo256) {
  const auto rec = SmallRecording();
  const auto written = recgen::AsReadable(recgen::WriteAcq(rec, folder_ / "a.acq", {.extra_marker_count = 256}));
  const auto result = Convert(written, files_);
  EXPECT_EQ(result.markers.size(), rec.markers.size());
}

// 40 channels, with ECG at 35 and BP at 40, the last one, since channel numbers start at 1.
TEST_F(EdgeCase, AcqWithMoreThan32ChannelsConverts) {
  recgen::SyntheticParameters params;
  params.seconds = 3;
  params.channel_count = 40;
  params.ecg_channel = 35;
  params.bp_channel = 40;
  const auto rec = recgen::MakeSyntheticRecording(params);
  const auto written = recgen::AsReadable(recgen::WriteAcq(rec, folder_ / "wide.acq"));
  const auto result = Convert(written, files_);
  const auto store = LoadRawSampleStore(files_, 0, result.calibration);
  EXPECT_NEAR(store.BpMmHg(700), rec.Bp()[700], 0.2);
  // The expected ECG sample repeats the store's quantisation. The value is rounded to steps of
  // 0.001, then multiplied by 2048/5 (409.6 per unit), so 1.5 gives 1500 steps and then 614.4
  // before RoundToSample.
  const double raw = std::nearbyint(rec.Ecg()[rec.r_peak_samples[1]] / 0.001);
  EXPECT_EQ(store.ecg[rec.r_peak_samples[1]], RoundToSample(raw * 0.001 * 2048.0 / 5.0));
}

// Channel 9 lies above this recording's channel count, so the preview must match channel 1
// exactly.
TEST_F(EdgeCase, ChannelAboveTheCountIsResetToOne) {
  const auto written = recgen::AsReadable(recgen::WriteAcq(SmallRecording(), folder_ / "a.acq"));
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  ImportOptions first = written.options, beyond = written.options;
  first.ecg_channel = 1;
  beyond.ecg_channel = 9;
  EXPECT_EQ(opened.recording->Preview(beyond).ecg, opened.recording->Preview(first).ecg);
}

// Each case sits on one side of the limit: 9999 lines are refused with the path-prefixed kTooShort
// message, and 10000 lines are accepted.
TEST_F(EdgeCase, TextNeedsTenThousandLines) {
  const struct {
    double seconds;  // at 500 Hz, no header lines
    bool accepted;
  } cases[] = {{9999 / 500.0, false}, {10000 / 500.0, true}};
  for (const auto& c : cases) {
    // The last argument writes no header lines, so the line count equals the sample count.
    const auto written = recgen::AsReadable(recgen::WriteText(SmallRecording(c.seconds), folder_ / "t.txt", 0));
    if (c.accepted) {
      EXPECT_NO_THROW(OpenRecording(written.format, written.path, written.options, files_.program_dir));
    } else {
      try {
        OpenRecording(written.format, written.path, written.options, files_.program_dir);
        // This is reached only when the short file was opened without a throw.
        ADD_FAILURE() << "9999 lines accepted";
      } catch (const VxError& error) {
        EXPECT_EQ(std::string(error.what()), PathToUtf8(written.path) + ": " + std::string(kTooShort));
      }
    }
  }
}

// A 24 s file gives 12000 lines. Each row pairs a bad option set with the exact message it must
// raise: the same column for ECG and BP, an empty column 6, offset 10001, and offset 0.
TEST_F(EdgeCase, TextColumnChecks) {
  const auto written = recgen::AsReadable(recgen::WriteText(SmallRecording(24), folder_ / "t.txt"));
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  const struct {
    int ecg, bp, offset;
    std::string_view message;
  } cases[] = {
      {2, 2, 3, kSameColumn}, {1, 6, 3, kColumnEmpty}, {1, 2, 10001, kOffsetInvalid}, {1, 2, 0, kParametersWrong}};
  for (const auto& c : cases) {
    ImportOptions options = written.options;
    options.ecg_channel = c.ecg;
    options.bp_channel = c.bp;
    options.offset = c.offset;
    try {
      opened.recording->Convert(options, files_);
      ADD_FAILURE() << c.message;
    } catch (const VxError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // A refused conversion must not leave an ECG store behind.
    EXPECT_FALSE(std::filesystem::exists(files_.EcgStore()));
  }
}

// Leading blanks decide kBlank even with a tab present, a tab alone gives kTab, and neither gives
// kNone. TrimTabEdges strips the non-numeric text at both ends. In the text dialect, edge tabs are
// dropped, an empty field between two tabs is kept, and decimal commas become points. In the CSV
// dialect, a semicolon line keeps its decimal commas as decimals, while a plain comma line splits
// on the comma.
TEST(TextLinesTest, SeparatorsAndTabEdges) {
  EXPECT_EQ(DetectSeparator(PrepareTextLine("  1.5\t2 3")), TextSeparator::kBlank);
  EXPECT_EQ(DetectSeparator(PrepareTextLine("1,5\t2")), TextSeparator::kTab);
  EXPECT_EQ(DetectSeparator(PrepareTextLine("12:30;")), TextSeparator::kNone);
  EXPECT_EQ(TrimTabEdges("\tx-1.5\t2.5\tend\t"), "-1.5\t2.5");
  const auto fields = SplitDelimitedLine("\t1,5\t\t-2\t", DelimitedDialect::kText, TextSeparator::kTab);
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0], "1.5");
  EXPECT_EQ(fields[1], "");
  const auto csv = SplitDelimitedLine(" 1,5;2,25", DelimitedDialect::kCsv, TextSeparator::kNone);
  ASSERT_EQ(csv.size(), 2u);
  EXPECT_EQ(csv[1], "2.25");
  EXPECT_EQ(SplitDelimitedLine("1.5,2", DelimitedDialect::kCsv, TextSeparator::kNone).size(), 2u);
}

// The fast sample parser must match ParseRealLenient on whether a value is found, on the sign bit
// (so "-0.000" stays negative zero) and on the exact double, including digit strings longer than a
// double holds.
TEST(TextLinesTest, SampleValuesReadExactlyAsTheGeneralParser) {
  for (const char* text : {"0.000",
                           "-0.000",
                           "83.000",
                           "+1.5",
                           ".5",
                           "-.25",
                           "5.",
                           "1e3",
                           "1,5",
                           "12.5.1",
                           "-",
                           "",
                           "0.1",
                           "0.3",
                           "123456789012345",
                           "1234567890123456",
                           "9007199254740993",
                           "0.000000000000000000000012",
                           "0.1234567890123456789",
                           "abc",
                           "1.2x"}) {
    const auto fast = ParseSampleValue(text);
    const auto general = ParseRealLenient(text);
    ASSERT_EQ(fast.has_value(), general.has_value()) << text;
    if (fast) {
      EXPECT_EQ(std::signbit(*fast), std::signbit(*general)) << text;
      EXPECT_EQ(*fast, *general) << text;
    }
  }
  // Decimals as recorders write them: every one must be the same double.
  uint64_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const int decimals = static_cast<int>(state >> 60) % 8;
    const long long units = static_cast<long long>((state >> 20) % 100000000000ULL) - 50000000000LL;
    std::string text = std::to_string(units);
    if (decimals > 0) {
      const bool negative = units < 0;
      std::string digits = negative ? text.substr(1) : text;
      // Zeros are padded in so at least one digit stays before the point. For units -7 with 3
      // decimals, "7" becomes "0007", then "0.007", then "-0.007".
      if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
      digits.insert(digits.size() - decimals, ".");
      text = (negative ? "-" : "") + digits;
    }
    ASSERT_EQ(ParseSampleValue(text), ParseRealLenient(text)) << text;
  }
}

TEST_F(EdgeCase, DataquestMissingRecordMarkerEndsTheData) {
  // With the record marker missing, conversion stops after the two full records, so 2000 frames
  // come back. The ECG axis tops out at 32767/1000 = 32.767.
  const auto rec = SmallRecording(5.5);  // 2750 samples: records of 1000, 1000, 750
  const auto written = recgen::AsReadable(recgen::WriteDataquest(rec, folder_ / "d.10A", ".20A", true));
  const auto result = Convert(written, files_);
  EXPECT_EQ(result.frames, 2000);
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  const auto preview = opened.recording->Preview(written.options);
  EXPECT_EQ(preview.ecg_axis_title, "ECG  [mV]");
  EXPECT_EQ(preview.bp_axis_title, "Pressure  [mmHg]");
  EXPECT_DOUBLE_EQ(preview.ecg_axis_max, 32767.0 / 1000.0);
}

TEST_F(EdgeCase, DataquestBpFileMustDifferFromTheEcgFile) {
  auto written = recgen::AsReadable(recgen::WriteDataquest(SmallRecording(), folder_ / "d.10A", ".20A"));
  // Pointing the BP file at the ECG file itself must be refused with the in-use message.
  written.options.bp_file = written.path;
  try {
    Convert(written, files_);
    ADD_FAILURE();
  } catch (const VxError& error) {
    EXPECT_EQ(std::string(error.what()), "Selected file cannot be opened. It is already in use as an ECG file.");
  }
}

// A divide of zero gives zero ticks per sample, so the reader falls back to the channel's ideal
// rate, 500 Hz.
TEST_F(EdgeCase, SonDivideZeroTakesTheIdealRate) {
  const auto written = recgen::AsReadable(recgen::WriteSon(SmallRecording(), folder_ / "s.smr", true));
  EXPECT_EQ(Convert(written, files_).fs_hz, 500);
}

TEST_F(EdgeCase, Tms32PairsConvert) {
  const auto rec = SmallRecording();
  const auto written = recgen::AsReadable(recgen::WritePoly5(rec, folder_ / "p.S00", true));
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  EXPECT_EQ(opened.recording->FileInfo(written.options)[2].values[0], "TMS32 (32 bit)");
  const auto result = opened.recording->Convert(written.options, files_);
  const auto store = LoadRawSampleStore(files_, 0, result.calibration);
  EXPECT_NEAR(store.BpMmHg(100), rec.Bp()[100], 0.6);
}

// The rate is 256 Hz and the three tests become markers. Each label reads code, name, a tab and a
// size; a code missing from the table keeps an empty name. File Info reports the patient, the
// rate, the event file and the event record count.
TEST_F(EdgeCase, VagusTestsBecomeMarkerLines) {
  const auto written = recgen::AsReadable(recgen::WriteCva(SmallRecording(), folder_ / "v.cva"));
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  const auto result = opened.recording->Convert(written.options, files_);
  EXPECT_EQ(result.fs_hz, 256);
  ASSERT_EQ(result.markers.size(), 3u);
  EXPECT_EQ(result.markers[0].label, "AFT110  Active Orthostatic Test\tSize= 3.906 s");
  EXPECT_EQ(result.markers[2].label, "AFT999  \tSize= 3.906 s");  // a code outside the table has no name
  const auto info = opened.recording->FileInfo(written.options);
  EXPECT_EQ(info[0].values[0], "Doe John");
  EXPECT_EQ(info[5].values[0], "256 Hz");
  EXPECT_EQ(info[8].values[0], "v.evn");
  EXPECT_EQ(info[9].values[4], "1");  // one event record of the first test
}

// Equal ECG and BP channels must make the raw conversion throw.
TEST_F(EdgeCase, RawRefusesEqualChannels) {
  auto written = recgen::AsReadable(recgen::WriteRaw(SmallRecording(), folder_ / "r.raw"));
  written.options.bp_channel = written.options.ecg_channel;
  EXPECT_THROW(Convert(written, files_), VxError);
}

// With invert set, the split files m.C1..m.C4 land in the work folder and none in the source
// folder. The ECG sample at the first R peak equals the value times 1000, rounded, negated and
// integer-divided by 16, so 1.2 gives -1200/16 = -75.
TEST_F(EdgeCase, MultichannelSplitWritesEveryChannelFileIntoTheWorkFolder) {
  auto written = recgen::AsReadable(recgen::WriteMultichannel(SmallRecording(), folder_ / "m.CH4"));
  written.options.invert = true;
  Convert(written, files_);
  // Channel folders left empty mean the work folder, never the source's.
  ASSERT_NE(files_.program_dir, folder_);
  for (int c = 1; c <= 4; ++c) {
    EXPECT_TRUE(std::filesystem::exists(files_.program_dir / ("m.C" + std::to_string(c))));
    EXPECT_FALSE(std::filesystem::exists(folder_ / ("m.C" + std::to_string(c))));
  }
  const auto store = LoadRawSampleStore(files_, 500);
  const auto rec = SmallRecording();
  EXPECT_EQ(store.ecg[rec.r_peak_samples[0]],
            -static_cast<int>(std::lround(rec.Ecg()[rec.r_peak_samples[0]] * 1000)) / 16);
}

// Without the .BPD file the open yields a two-line refusal rather than a throw, and its second
// line names the missing pressure file.
TEST_F(EdgeCase, TwoFileRefusalNamesTheMissingBpFile) {
  auto written = recgen::AsReadable(recgen::WriteTwoFile(SmallRecording(), folder_ / "b.ECG"));
  std::filesystem::remove(folder_ / "b.BPD");
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  ASSERT_TRUE(opened.refusal);
  EXPECT_EQ(opened.refusal->lines[0], "Selected file is not a two channel binary format compatible file");
  EXPECT_EQ(opened.refusal->lines[1], "Blood Pressure File not found!");
}

// Every SON channel must report the full frame count. WinDaq channel n, stored at index n-1, is
// labelled "ECG<n>" or "BP<n>".
TEST_F(EdgeCase, HeaderSummaryGivesSonSampleCountsAndWinDaqLabels) {
  const auto rec = SmallRecording();
  const auto son = recgen::AsReadable(recgen::WriteSon(rec, folder_ / "s.smr"));
  auto opened = OpenRecording(son.format, son.path, son.options, files_.program_dir);
  ASSERT_TRUE(opened.recording);
  for (const auto& channel : opened.recording->Summary().channels)
    EXPECT_EQ(channel.sample_count, rec.Frames()) << channel.label;

  const auto wdq = recgen::AsReadable(recgen::WriteWdq(rec, folder_ / "w.wdq"));
  opened = OpenRecording(wdq.format, wdq.path, wdq.options, files_.program_dir);
  ASSERT_TRUE(opened.recording);
  const auto& channels = opened.recording->Summary().channels;
  EXPECT_EQ(channels[rec.ecg_channel - 1].label, "ECG" + std::to_string(rec.ecg_channel));
  EXPECT_EQ(channels[rec.bp_channel - 1].label, "BP" + std::to_string(rec.bp_channel));
  // The markers' own labels still follow the channel labels.
  const auto result = Convert(wdq, files_);
  ASSERT_FALSE(result.markers.empty());
  EXPECT_EQ(result.markers[0].label, wdq.marker_labels[0]);
}

// Detection goes by content and not by extension: the same .WDH extension without the signature
// word is not WinDaq.
TEST_F(EdgeCase, HighResolutionWinDaqIsRecognisedByItsSignature) {
  const auto written = recgen::AsReadable(recgen::WriteWdq(SmallRecording(), folder_ / "w.WDH"));
  EXPECT_EQ(DetectFormat(written.path), InputFormat::kWinDaq);
  const auto other = recgen::AsReadable(recgen::WriteDsi(SmallRecording(), folder_ / "d.WDH"));  // no signature word
  EXPECT_NE(DetectFormat(other.path), InputFormat::kWinDaq);
}

}  // namespace
}  // namespace vx::beatforge
