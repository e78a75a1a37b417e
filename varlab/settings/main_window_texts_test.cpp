#include "varlab/settings/main_window_texts.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace vx::varlab {
namespace {

const EditionRow& kH = EditionFor('h');

TEST(EditionTest, RowHIsInForce) {
  const EditionRow& row = EditionFor(kEdition);
  EXPECT_EQ(row.program_name, "VX-ZAR");
  EXPECT_EQ(row.program_title, "Zentra ZAR Analysis");
  EXPECT_EQ(row.system_file, "vxBPVsys.cfg");
  EXPECT_DOUBLE_EQ(row.sample_step_s, 0.1);
  EXPECT_FALSE(row.patient_record_shown);
  EXPECT_EQ(EditionFor('c').zur_program, "ZUR.EXE");
}

TEST(JoinCommandLineTest, JoinsWithSingleBlanks) {
  EXPECT_EQ(JoinCommandLine({"/data/my", "records/rec", "01.BRH"}), "/data/my records/rec 01.BRH");
  EXPECT_EQ(JoinCommandLine({"/data/a.BRH"}), "/data/a.BRH");
  EXPECT_EQ(JoinCommandLine({}), "");
  EXPECT_EQ(JoinCommandLine({"", "x"}), "");
}

TEST(MainWindowTextsTest, IntroAndMessages) {
  EXPECT_EQ(VersionText("0.1.0"), "Ver. 0.1.0");
  EXPECT_EQ(VersionText(""), "Ver. No version info");
  EXPECT_EQ(VersionText("1.2.3.4567890123456789"), "Ver. 1.2.3.456789012");
  EXPECT_EQ(FormatPhysicalMemory(16318512), "16,318,512 kB");
  EXPECT_EQ(FormatMemoryLoad(37), "37 %");
  EXPECT_EQ(HintLines(kH)[0],
            "This is the correct VX-ZAR module if you use lists of R-to-R intervals and SBP/DBP values.");
  EXPECT_EQ(ZurNotInstalledMessage(kH), "Corvantis VX-ZUR is NOT installed on this computer!");
  EXPECT_EQ(ZurNotInstalledMessage(EditionFor('c')), "Corvantis ZUR is NOT installed on this computer!");
  EXPECT_EQ(HelpNotInstalledMessage(kH), "Corvantis VX-ZAR Help file is NOT installed on this computer!");
  EXPECT_EQ(MainCaption(kH, "rec 01.BRH"), "Zentra ZAR Analysis - rec 01.BRH");
  EXPECT_EQ(CorvantisKey("VX-ZUR"), "\\Software\\Corvantis\\VX-ZUR");
}

TEST(MainWindowTextsTest, OpenDialogOffersSixFiltersInFormatOrder) {
  const auto filters = OpenDialogFilters("IBI", "TXT");
  ASSERT_EQ(filters.size(), 6u);
  EXPECT_EQ(filters[0].description, "Corvantis™  BRH Format (*.BR*)");
  EXPECT_EQ(filters[0].pattern, "*.BR*");
  EXPECT_EQ(filters[2].description, "Finometer™ Format - Beatscope™ files (*.IBI)");
  EXPECT_EQ(filters[2].pattern, "*.IBI");
  EXPECT_EQ(filters[3].description, "MS-Excel™ files(*.CSV)");
  EXPECT_EQ(filters[5].description, "Text Format - (*.TXT)");
  const auto captions = DefaultFormatCaptions("IBI", "TXT");
  ASSERT_EQ(captions.size(), 6u);
  EXPECT_EQ(captions[2].rfind("Finometer", 0), 0u);
  EXPECT_EQ(captions[3].rfind("MS-Excel", 0), 0u);
}

class RejectedFileNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "vx_notice_test";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  RejectedFileRequest Request() const {
    return {std::string(kBrhFormatDescription), std::string(kBrhExampleFile), "", false, dir_};
  }
  std::filesystem::path dir_;
};

TEST_F(RejectedFileNoticeTest, MissingExampleOffersTheWebPage) {
  const RejectedFileNotice notice = BuildRejectedFileNotice(Request());
  EXPECT_EQ(notice.labels[0], "Selected file is not a Corvantis BRH format compatible file.");
  EXPECT_EQ(notice.labels[1], "");
  EXPECT_EQ(notice.labels[2], "The file format should be identical to the format of the example file.");
  EXPECT_EQ(notice.labels[3], "For technical reasons the full example file is not included in the downloaded package.");
  EXPECT_EQ(notice.labels[4], "To download this sample file ");
  EXPECT_TRUE(notice.link_visible);
  EXPECT_EQ(notice.link_url, "https://www.corvantis.example/examples/VX ZAR-Corvantis_example.BRH");
}

TEST_F(RejectedFileNoticeTest, PresentExampleIsNamedWithItsPath) {
  std::filesystem::create_directories(dir_ / "BRHsamples");
  WriteTextLines(dir_ / "BRHsamples" / "VX ZAR-Corvantis_example.BRH", {"1 2 3 4 5"});
  RejectedFileRequest request = Request();
  request.extra_line = "Line 10 has three columns.";
  const RejectedFileNotice notice = BuildRejectedFileNotice(request);
  EXPECT_EQ(notice.labels[0], "Selected file is not a Corvantis BRH format compatible file");
  EXPECT_EQ(notice.labels[1], "Line 10 has three columns.");
  EXPECT_EQ(notice.labels[2], "The file format should be identical to the format of the example file:");
  EXPECT_EQ(notice.labels[3], PathToUtf8(dir_ / "BRHsamples" / "VX ZAR-Corvantis_example.BRH") + ".");
  EXPECT_FALSE(notice.link_visible);
}

TEST_F(RejectedFileNoticeTest, NoteFileKeepsItsBoldLine) {
  RejectedFileRequest request = Request();
  request.note_file = true;
  const RejectedFileNotice notice = BuildRejectedFileNotice(request);
  EXPECT_EQ(notice.labels[0], "");
  EXPECT_EQ(notice.labels[2], "The example file is not included in the downloaded package.");
  EXPECT_TRUE(notice.label3_bold);
  EXPECT_TRUE(notice.link_visible);
  EXPECT_TRUE(IsNoteFile("/x/VX ZAR-Corvantis_example NOTE.BRH"));
  EXPECT_FALSE(IsNoteFile("/x/rec01.BRH"));
  EXPECT_FALSE(IsNoteFile("/x/note.BRH"));
}

}  // namespace
}  // namespace vx::varlab
