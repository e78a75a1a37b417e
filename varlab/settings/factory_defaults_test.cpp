/*
 * Tests pin the factory defaults in four ways: the shipped factory folder must hold exactly what
 * FactoryFiles generates, the system file must begin with its section and save policy and carry
 * the band limits, each settings entry may be edited by at most one preference control, and
 * Presentation must differ from Standard as the header describes. Every file-producing check uses
 * one edition row, so a change to that row's data changes the expected files too.
 */
#include "varlab/settings/factory_defaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/text_file.h"
#include "varlab/settings/factory_restore.h"
#include "varlab/settings/main_appearance.h"
#include "varlab/settings/preference_pages.h"
#include "varlab/settings/scheme_table.h"

namespace vx::varlab {
namespace {

// The edition row behind FactoryFiles and FactorySystemFileLines in these tests.
const EditionRow& kRow = EditionFor('h');

// The installer ships varlab/settings/factory: each file and its ".cxc" copy
// must be what the program would write itself. VX_WRITE_FACTORY=1 rewrites
// the folder after a change of the defaults.
TEST(FactoryFilesTest, ShippedFolderHoldsTheBuiltInDefaultsAndTheirCopies) {
  // The folder comes from the VX_FACTORY_DIR macro.
  const std::filesystem::path folder = VX_FACTORY_DIR;
  const char* rewrite = std::getenv("VX_WRITE_FACTORY");
  for (const FactoryFile& file : FactoryFiles(kRow)) {
    const std::filesystem::path path = folder / file.name;
    // Only the exact value "1" rewrites. Any other value, or no variable at all, leaves the folder
    // alone, and the checks compare against what is on disk.
    if (rewrite && std::string(rewrite) == "1") {
      WriteTextLines(path, file.lines);
      // The file and its factory copy get identical lines, which is what the second expectation
      // demands.
      WriteTextLines(FactoryCopyPath(path), file.lines);
    }
    EXPECT_EQ(ReadTextLines(path), file.lines) << file.name;
    EXPECT_EQ(ReadTextLines(FactoryCopyPath(path)), file.lines) << file.name;
  }
}

TEST(FactoryFilesTest, SystemFileStartsWithThePolicyAndHoldsTheTaskForceBands) {
  const std::vector<std::string> lines = FactorySystemFileLines(kRow);
  // Stops before lines[0] and lines[1] are read from a shorter result.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[settings]");
  EXPECT_EQ(lines[1], "savesett.=0");
  // Past the first two lines only presence matters, so order and duplicates are ignored.
  const std::set<std::string> have(lines.begin(), lines.end());
  // By the 1 / (2 * step) rule, a VHF maximum of 5 Hz means a step of 0.1 s. The two extension
  // spellings are the Finometer and Text importer keys, and both factory values are TXT.
  for (const char* line :
       {"f-ulf-min=0", "f-ulf-max=0.003", "ulf-enable=0", "f-vlf-max=0.04", "f-lf-max=0.15", "f-hf-max=0.4",
        "f-vhf-min=0.4", "f-vhf-max=5", "vhf-enable=1", "screen=1", "file exstension=TXT", "file extension=TXT"})
    EXPECT_TRUE(have.count(line)) << line;
  // A step of 0.5 s gives 1 / (2 * 0.5) = 1 Hz. Index 4 is the fifth band, VHF, after ULF, VLF, LF
  // and HF.
  EXPECT_DOUBLE_EQ(FactoryBands(0.5).max_hz[4], 1.0);
}

TEST(PreferencePagesTest, NoEntryIsEditedByTwoControls) {
  // One set spans all pages, so an entry reused on a different page also fails.
  std::set<int> seen;
  size_t controls = 0;
  for (const PreferencePage& page : PreferencePages()) {
    auto add = [&](int entry) {
      EXPECT_TRUE(entry >= 1 && entry <= kSettingsRowEntries) << page.title;
      EXPECT_TRUE(seen.insert(entry).second) << page.title << " entry " << entry;
      ++controls;
    };
    for (const auto& c : page.colors) add(c.entry);
    for (const auto& c : page.checks) add(c.entry);
    for (const auto& c : page.combos) add(c.entry);
  }
  // 15+4+13+11+16+12+13+12 colours, 3+3+6+4+3+3+5 check boxes, 1+1+2+6+1+6+1 combo boxes.
  EXPECT_EQ(controls, 96u + 27u + 18u);
  EXPECT_TRUE(PreferencePageFor(kSystemPage).colors.empty());
}

TEST(FactorySchemesTest, EveryControlHasAValueAndPresentationIsBolder) {
  const SettingsRow standard = FactoryStandardScheme(), presentation = FactoryPresentationScheme();
  // Custom must equal Standard entry for entry.
  EXPECT_EQ(FactoryCustomScheme(), standard);
  for (const PreferencePage& page : PreferencePages())
    for (const ColorControl& control : page.colors) {
      // Plain colours only: no system colour that looks different elsewhere.
      EXPECT_EQ(standard[control.entry] & ~0xFFFFFF, 0) << control.entry;
      // A series never disappears into its own plot background.
      const bool background = control.role == ColorRole::kPlotBack || control.role == ColorRole::kPanel ||
                              control.role == ColorRole::kGradientStart || control.role == ColorRole::kTablePanel;
      // Background roles may share the back wall's colour, so only series and overlay roles are
      // compared against it.
      if (!background) {
        EXPECT_NE(presentation[control.entry], presentation[kMainBackWallColor]) << control.caption;
      }
    }
  // ComputeMainAppearance turns 0 into one-pixel lines and 1 into two-pixel lines.
  EXPECT_EQ(standard[kMainWiderPen], 0);
  EXPECT_EQ(presentation[kMainWiderPen], 1);
  EXPECT_EQ(presentation[kMainGradientVisible], 0);
  EXPECT_EQ(presentation[kMainAxisColor], WinColor(0, 0, 0));
}

}  // namespace
}  // namespace vx::varlab
