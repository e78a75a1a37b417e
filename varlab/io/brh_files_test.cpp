// The ten-line check, Save As, and the companion files of a beat file.
#include <gtest/gtest.h>

#include <memory>

#include "common/text_file.h"
#include "varlab/io/brh_check.h"
#include "varlab/io/brh_loader.h"
#include "varlab/io/brh_save_as.h"
#include "varlab/io/companion_files.h"
#include "varlab/io/patient_record_file.h"
#include "varlab/io/rejected_file_message.h"
#include "varlab/io/test_beat_files.h"

namespace vx::varlab {
namespace {

using testing::BrhText;
using testing::ConstantBeats;
using testing::FreshDir;
using testing::WriteFile;

// Each line ends in "\r\n", so `count` equals the number of lines the reader sees.
std::string Lines(int count, const std::string& line) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

TEST(BrhCheck, TenthLineDecides) {
  const auto dir = FreshDir("check");
  struct Case {
    std::string text;
    bool passes;
  };
  // Each case writes one file and checks it. Only the tenth line decides; the first nine may be
  // anything, even "x".
  const Case cases[] = {
      {Lines(10, "1000 800 120.5 90 80"), true},
      {Lines(10, "  1000   800  120,5 90 80  "), true},  // runs of blanks, decimal comma
      {Lines(9, "1000 800 120 90 80"), false},           // nine lines
      {Lines(9, "x") + "1000 800 120 90\r\n", false},    // four fields
      {Lines(9, "x") + "a b c d e\r\n", false},          // nothing numeric left
      {Lines(9, "x") + "1000 800 120 90 80 7\r\n", false},
      {"", false},
      {std::string(100000, 'z'), false},  // one huge line
      {std::string("\x00\x01\x02\r\n", 5) + Lines(9, "\x7f\xff"), false},
  };
  for (const auto& c : cases) {
    WriteFile(dir / "f.BRH", c.text);
    EXPECT_EQ(PassesBrhCheck(dir / "f.BRH"), c.passes) << c.text.substr(0, 40);
  }
  // A missing file fails without throwing.
  EXPECT_FALSE(PassesBrhCheck(dir / "missing.BRH"));
}

// The companion paths replace the last three characters: "BRH" becomes "ema", "BR2" becomes "rec",
// and blanks in folder or file names are kept.
TEST(CompanionFiles, LastThreeCharactersReplaced) {
  EXPECT_EQ(EmaPathFor("/data/rec01.BRH"), std::filesystem::path("/data/rec01.ema"));
  EXPECT_EQ(RecPathFor("/my data/x y.BR2"), std::filesystem::path("/my data/x y.rec"));
  // For a file outside the results folder, JeCD is expected to report no move and return the path
  // unchanged.
  const auto moved = JeCD("/tmp/rec01.rec", "/results");
  EXPECT_FALSE(moved.moved);
  EXPECT_EQ(moved.path, std::filesystem::path("/tmp/rec01.rec"));
}

TEST(PatientRecord, WriteAndReadTwelveLines) {
  const auto dir = FreshDir("rec");
  PatientRecordLines record;
  record[0] = "Jane Doe";
  record[11] = "last note";
  WriteRecFile(dir / "a.rec", record);
  // ReadRecFile returns an optional: it is equal to the written lines after a round trip and empty
  // for a missing file.
  EXPECT_EQ(ReadRecFile(dir / "a.rec"), record);
  EXPECT_FALSE(ReadRecFile(dir / "none.rec"));
}

// Every test gets a fresh folder and an empty store. Loads and saves use a sample step of 0.1 s,
// with no marker or record file.
class SaveAsTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = FreshDir("saveas");
  std::unique_ptr<BeatSeriesStore> store_ = std::make_unique<BeatSeriesStore>();

  void LoadSource(const std::string& text) {
    WriteFile(dir_ / "src.BRH", text);
    LoadBrhFile({dir_ / "src.BRH", {}, {}, 0.1}, *store_);
  }
  std::vector<std::string> Save(int32_t first, int32_t last) {
    SaveWindowAsBrh(dir_ / "src.BRH", dir_ / "out.BRH", {first, last, store_->SampleCount, 0.1});
    // The optional is dereferenced unchecked, so a save that wrote nothing ends the test.
    return *ReadTextLines(dir_ / "out.BRH");
  }
};

TEST_F(SaveAsTest, WholeRecordWritesEveryLine) {
  // ConstantBeats(120, 800, ...) gives 120 identical beats with an 800 ms interval.
  const auto beats = ConstantBeats(120, 800, 120.25, 90, 80.5);
  LoadSource(BrhText(beats));
  // With the window covering the whole record, every beat line must come back, with the time, SBP,
  // MBP and DBP written to three decimals.
  const auto lines = Save(store_->WinFirstSample, store_->WinLastSample);
  ASSERT_EQ(lines.size(), beats.size());
  EXPECT_EQ(lines[0], "800.000 800 120.250 90.000 80.500");
}

TEST_F(SaveAsTest, WindowKeepsLinesInsideItAndRoundTrips) {
  // Each beat is 1000 ms, so the window of samples 100 to 199 covers ten lines.
  LoadSource(BrhText(ConstantBeats(120, 1000, 120, 90, 80)));
  // Samples 100..199 lie 10..19.9 s after the first line (at 1 s).
  const auto lines = Save(100, 199);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.front(), "11000.000 1000 120.000 90.000 80.000");
  EXPECT_EQ(lines.back(), "20000.000 1000 120.000 90.000 80.000");
  // The saved file opens again.
  EXPECT_TRUE(PassesBrhCheck(dir_ / "out.BRH"));
}

// The time and the interval carry decimals, and SBP uses a decimal comma. The interval is written
// back as read ("812.25"), while the other columns are written as "120.500".
TEST_F(SaveAsTest, DecimalIntervalsAreKept) {
  std::string text;
  for (int i = 1; i <= 60; ++i) text += std::to_string(i * 812) + ".50 812.25 120,5 90 80\r\n";
  LoadSource(text);
  const auto lines = Save(store_->WinFirstSample, store_->WinLastSample);
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines[0], "812.500 812.25 120.500 90.000 80.000");
}

}  // namespace
}  // namespace vx::varlab

namespace vx::varlab {
namespace {

// Without the example file on disk, the message ends its sentences with periods and shows the
// download link.
TEST(RejectedFileMessage, TextsWithAndWithoutTheExampleFile) {
  const auto dir = testing::FreshDir("rejected");
  RejectedFileRequest request{kBrhFormatDescription, kBrhExampleFile, "", false, dir};
  auto message = BuildRejectedFileMessage(request);
  EXPECT_EQ(message.labels[0], "Selected file is not a Corvantis BRH format compatible file.");
  EXPECT_EQ(message.labels[2], "The file format should be identical to the format of the example file.");
  EXPECT_EQ(message.labels[4], "To download this sample file ");
  EXPECT_TRUE(message.show_link);

  // Once the example file exists under BRHsamples, the label names its full path and the link is
  // hidden. The extra line goes into labels[1].
  std::filesystem::create_directories(dir / "BRHsamples");
  testing::WriteFile(dir / "BRHsamples" / kBrhExampleFile, "x");
  request.extra_line = "The tenth line must hold five numbers.";
  message = BuildRejectedFileMessage(request);
  EXPECT_EQ(message.labels[0], "Selected file is not a Corvantis BRH format compatible file");
  EXPECT_EQ(message.labels[1], request.extra_line);
  EXPECT_EQ(message.labels[2], "The file format should be identical to the format of the example file:");
  EXPECT_EQ(message.labels[3], (dir / "BRHsamples" / kBrhExampleFile).string() + ".");
  EXPECT_FALSE(message.show_link);

  // A name whose stem ends in "NOTE" counts as a note file.
  EXPECT_TRUE(IsNoteFile("/x/exampleNOTE.BRH"));
  EXPECT_FALSE(IsNoteFile("/x/example.BRH"));
}

}  // namespace
}  // namespace vx::varlab
