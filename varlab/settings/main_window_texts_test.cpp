/*
 * Checks the main window texts against fixed strings: the edition row in force, command-line
 * joining, the version, memory and message texts for editions 'h' and 'c', registry key building,
 * and the six open-dialog filters and default-format captions in input-format order.
 */
#include "varlab/settings/main_window_texts.h"

#include <gtest/gtest.h>

namespace vx::varlab {
namespace {

// Row 'h' is fetched once and passed to every text builder below that takes an edition.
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
  // Arguments split at blanks are joined back with single blanks, so the path with blanks comes
  // out whole.
  EXPECT_EQ(JoinCommandLine({"/data/my", "records/rec", "01.BRH"}), "/data/my records/rec 01.BRH");
  EXPECT_EQ(JoinCommandLine({"/data/a.BRH"}), "/data/a.BRH");
  EXPECT_EQ(JoinCommandLine({}), "");
  // An empty first argument empties the whole line, whatever follows it.
  EXPECT_EQ(JoinCommandLine({"", "x"}), "");
}

TEST(MainWindowTextsTest, IntroAndMessages) {
  EXPECT_EQ(VersionText("0.1.0"), "Ver. 0.1.0");
  // The result is capped at 20 characters, so 'Ver. ' leaves room for only 15 characters of the
  // no-version text.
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
  // rfind at position 0 serves as a starts-with check.
  EXPECT_EQ(captions[2].rfind("Finometer", 0), 0u);
  EXPECT_EQ(captions[3].rfind("MS-Excel", 0), 0u);
}

}  // namespace
}  // namespace vx::varlab
