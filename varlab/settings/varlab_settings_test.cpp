/*
 * Tests VarLabSettings end to end in a temporary program folder. The tests cover how the start
 * handles missing, damaged, folder-shaped and factory-restored files, the registry installation
 * flag, the start notice, the choice of scheme, and saving or discarding at exit. Install writes
 * the five files and their factory copies from FactoryFiles, so most tests start from a known
 * installation and change one thing. Assertions compare the values read with the factory rows, and
 * the file bytes with those captured before the settings object was built.
 */
#include "varlab/settings/varlab_settings.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/text_file.h"
#include "varlab/settings/factory_defaults.h"
#include "varlab/settings/factory_restore.h"
#include "varlab/settings/settings_test_support.h"

namespace vx::varlab {
namespace {

// Every test uses this one edition row; the file names in the expected notices come from it.
const EditionRow& kRow = EditionFor('h');

class VarLabSettingsTest : public ProgramFolderTest {
 protected:
  std::filesystem::path File(std::string_view name) const { return dir_ / std::string(name); }

  // The five files as a fresh installation has them, with their factory copies.
  void Install() {
    for (const FactoryFile& file : FactoryFiles(kRow)) {
      WriteTextLines(File(file.name), file.lines);
      WriteTextLines(FactoryCopyPath(File(file.name)), file.lines);
    }
  }

  std::vector<std::string> RowLines(std::string_view name) { return ReadTextLines(File(name)).value(); }
};

// Three starts in a row: an empty folder, then a complete folder, then a folder missing one file.
TEST_F(VarLabSettingsTest, MissingFilesAreWrittenWithDefaultsAndReportedOnce) {
  {
    // No file at all: a fresh installation's first start, written silently.
    VarLabSettings settings(kRow);
    const SettingsStartReport report = settings.LoadAtStart(dir_, nullptr);
    EXPECT_EQ(report.defaults_written.size(), 5u);
    EXPECT_TRUE(report.fresh_installation);
    EXPECT_EQ(report.Notice(), "");
    EXPECT_EQ(settings.ActiveScheme(), kStandardScheme);
    // The expected rows, band limits and flags are the factory values for this edition.
    EXPECT_EQ(settings.Schemes().Row(kCustomScheme), FactoryStandardScheme());
    EXPECT_EQ(settings.StartValues().bands.max_hz[4], 5.0);
    EXPECT_FALSE(settings.StartValues().bands.enabled[0]);
  }
  // Each file written at the first start holds exactly its factory lines.
  for (const FactoryFile& file : FactoryFiles(kRow)) EXPECT_EQ(RowLines(file.name), file.lines) << file.name;
  VarLabSettings again(kRow);
  EXPECT_TRUE(again.LoadAtStart(dir_, nullptr).Notice().empty());
  // One file missing from an existing installation is told.
  std::filesystem::remove(File(kRow.system_file));
  VarLabSettings third(kRow);
  const SettingsStartReport report = third.LoadAtStart(dir_, nullptr);
  EXPECT_FALSE(report.fresh_installation);
  EXPECT_EQ(report.Notice(), "vxBPVsys.cfg: settings file missing, written with the default settings.");
}

TEST_F(VarLabSettingsTest, MissingFileIsRestoredFromItsFactoryCopy) {
  Install();
  std::filesystem::remove(File(kRow.common_file));
  std::filesystem::remove(File(kRow.system_file));
  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(dir_, nullptr);
  // The report keeps EnsureFile's order, which puts the common file before the system file.
  EXPECT_EQ(report.restored, (std::vector<std::string>{"vxBPVcom.cfg", "vxBPVsys.cfg"}));
  EXPECT_TRUE(report.defaults_written.empty());
  EXPECT_NE(report.Notice().find("restored from its factory copy"), std::string::npos);
  EXPECT_EQ(Bytes(File(kRow.common_file)), Bytes(FactoryCopyPath(File(kRow.common_file))));
}

TEST_F(VarLabSettingsTest, InstallationFlagRestoresAllFiveAndIsCleared) {
  Install();
  // Both files differ from their factory copies, so the restore shows in the values read.
  WriteTextLines(File(kRow.standard_file), {"1", "2"});
  WriteTextLines(File(kRow.system_file), {"[settings]", "savesett.=1", "[System]", "screen=2"});
  // A copy longer than 250 lines gives its first 250.
  std::vector<std::string> long_copy = SettingsRowLines(FactoryCommonSettings());
  long_copy.push_back("999");
  WriteTextLines(FactoryCopyPath(File(kRow.common_file)), long_copy);
  Registry registry(dir_ / "registry.ini");
  registry.WriteString("\\Software\\Corvantis", "Ainst", "1");

  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(dir_, &registry);
  EXPECT_TRUE(report.installation_restore);
  EXPECT_TRUE(report.Notice().empty());
  EXPECT_EQ(registry.ReadString("\\Software\\Corvantis", "Ainst"), "0");
  EXPECT_EQ(settings.Schemes().Row(kStandardScheme), FactoryStandardScheme());
  EXPECT_EQ(settings.ActiveScheme(), kStandardScheme);
  // kSave shows that the system file read is the factory copy, not the changed one with policy 1.
  EXPECT_EQ(settings.ExitPolicy(), SavePolicy::kSave);
  EXPECT_EQ(RowLines(kRow.common_file).size(), 250u);
}

// A registry that cannot be written keeps "Ainst" at 1: the user's changed
// files must not be replaced at this start or any later one.
TEST_F(VarLabSettingsTest, InstallationFlagThatCannotBeClearedRestoresNothing) {
  Install();
  const std::vector<std::string> changed = {"[settings]", "savesett.=1", "[System]", "screen=3"};
  WriteTextLines(File(kRow.system_file), changed);
  // The registry file's folder is a plain file: nothing can be written there.
  WriteTextLines(dir_ / "not_a_folder", {"x"});
  // Two starts, to show that the stuck flag restores nothing at the next start either.
  for (int start = 0; start < 2; ++start) {
    Registry registry(dir_ / "not_a_folder" / "registry.ini");
    registry.WriteString("\\Software\\Corvantis", "Ainst", "1");
    VarLabSettings settings(kRow);
    const SettingsStartReport report = settings.LoadAtStart(dir_, &registry);
    EXPECT_FALSE(report.installation_restore);
    EXPECT_NE(report.Notice().find("\"Ainst\" cannot be cleared"), std::string::npos) << report.Notice();
    EXPECT_EQ(RowLines(kRow.system_file), changed) << "start " << start;
    // The kept "screen=3" selects the custom set.
    EXPECT_EQ(settings.ActiveScheme(), kCustomScheme);
  }
}

// A system file with a line longer than the reader takes is named in the
// start notice and never written back from the part that was read.
TEST_F(VarLabSettingsTest, OverLongLineInTheSystemFileIsToldAndTheFileKept) {
  Install();
  WriteTextLines(File(kRow.system_file),
                 {"[settings]", "savesett.=0", "Data directory=" + std::string(IniFile::kMaxLineLength + 1, 'x')});
  const std::string before = Bytes(File(kRow.system_file));
  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(dir_, nullptr);
  EXPECT_NE(report.Notice().find("vxBPVsys.cfg, line 3: longer than"), std::string::npos);
  // The refused system file is not written back, so the save reports a failure and the file keeps
  // its bytes.
  EXPECT_THROW(settings.SaveAtExit(true), VxError);
  EXPECT_EQ(Bytes(File(kRow.system_file)), before);
}

TEST_F(VarLabSettingsTest, FoldersInPlaceOfTheSettingsFilesDoNotEndTheStart) {
  // A folder stands in the place of each of the five files.
  for (const FactoryFile& file : FactoryFiles(kRow)) std::filesystem::create_directories(File(file.name));
  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(dir_, nullptr);
  EXPECT_NE(report.Notice().find("vxBPVsys.cfg is a folder, not a file."), std::string::npos) << report.Notice();
  EXPECT_EQ(settings.Schemes().Row(kStandardScheme), FactoryStandardScheme());
  EXPECT_THROW(settings.SaveAtExit(true), VxError);
  // The failed save left every folder in place.
  for (const FactoryFile& file : FactoryFiles(kRow)) EXPECT_TRUE(std::filesystem::is_directory(File(file.name)));
}

TEST_F(VarLabSettingsTest, SaveWritesEveryFileAndUnknownCommonEntriesSurvive) {
  Install();
  std::vector<std::string> common = SettingsRowLines(FactoryCommonSettings());
  common[200 - 1] = "-12345";  // no window uses entry 200
  common[47 - 1] = "1";
  WriteTextLines(File(kRow.common_file), common);
  {
    VarLabSettings settings(kRow);
    settings.LoadAtStart(dir_, nullptr);
    EXPECT_EQ(settings.Common()[47], 0);  // cleared after every read
    EXPECT_EQ(settings.Common()[200], -12345);
    settings.Schemes().Row(kCustomScheme)[kMainRriColor] = WinColor(1, 2, 3);
    settings.Common()[kCommonTseg] = 30;
    settings.SetBPChannel(3);
    // ChooseScheme also sets "screen", so the next start comes up with the custom set.
    settings.ChooseScheme(kCustomScheme);
    settings.WriteClosingKeys("/results/here", FactoryBands(0.1));
    settings.SaveAtExit(true);
  }
  VarLabSettings settings(kRow);
  settings.LoadAtStart(dir_, nullptr);
  EXPECT_EQ(settings.ActiveScheme(), kCustomScheme);
  EXPECT_EQ(settings.ActiveRow()[kMainRriColor], WinColor(1, 2, 3));
  EXPECT_EQ(settings.Common()[kCommonTseg], 30);
  EXPECT_EQ(settings.Common()[200], -12345);
  EXPECT_EQ(settings.BPChannel(), 3);
  EXPECT_EQ(settings.StartValues().results_dir, "/results/here");
  // The saved common file shows entry 47 cleared, not the 1 it was given.
  EXPECT_EQ(RowLines(kRow.common_file)[47 - 1], "0");
}

TEST_F(VarLabSettingsTest, DiscardRestoresTheSystemFileExceptItsSecondLineAndWritesNoList) {
  Install();
  std::vector<std::string> system = FactorySystemFileLines(kRow);
  // Index 1 is the second line, the policy line the discard rewrites.
  system[1] = "savesett.=1";
  WriteTextLines(File(kRow.system_file), system);
  const std::string system_start = Bytes(File(kRow.system_file));
  const std::string custom_start = Bytes(File(kRow.custom_file));
  const std::string common_start = Bytes(File(kRow.common_file));

  VarLabSettings settings(kRow);
  settings.LoadAtStart(dir_, nullptr);
  ASSERT_EQ(settings.ExitPolicy(), SavePolicy::kDiscard);
  settings.System().SetDataDirectory("/elsewhere");
  settings.ChooseScheme(kPresentationScheme);
  settings.Schemes().Row(kCustomScheme)[1] = 0;
  settings.Common()[kCommonTseg] = 10;
  settings.WriteClosingKeys("/new/results", FactoryBands(0.1));
  // The new policy is the only change the discard carries into the file.
  settings.System().SetSaveSettingsPolicy(SavePolicy::kAsk);  // changed on the System page
  settings.SaveAtExit(false);

  std::string expected = system_start;
  // Same length as the old line, so the rest of the bytes line up.
  expected.replace(expected.find("savesett.=1"), 11, "savesett.=2");
  EXPECT_EQ(Bytes(File(kRow.system_file)), expected);
  EXPECT_EQ(Bytes(File(kRow.custom_file)), custom_start);
  EXPECT_EQ(Bytes(File(kRow.common_file)), common_start);
}

// The start file already holds "savesett.=2", so after the discard the file matches its start
// bytes exactly.
TEST_F(VarLabSettingsTest, AskAnsweredNoLeavesTheFilesAsAtStart) {
  Install();
  std::vector<std::string> system = FactorySystemFileLines(kRow);
  system[1] = "savesett.=2";
  WriteTextLines(File(kRow.system_file), system);
  const std::string system_start = Bytes(File(kRow.system_file));
  const std::string standard_start = Bytes(File(kRow.standard_file));
  VarLabSettings settings(kRow);
  settings.LoadAtStart(dir_, nullptr);
  ASSERT_EQ(settings.ExitPolicy(), SavePolicy::kAsk);
  settings.ChooseScheme(kCustomScheme);
  settings.Schemes().Row(kStandardScheme)[3] = 0;
  settings.WriteClosingKeys("/x", FactoryBands(0.1));
  settings.SaveAtExit(false);  // the answer No
  EXPECT_EQ(Bytes(File(kRow.system_file)), system_start);
  EXPECT_EQ(Bytes(File(kRow.standard_file)), standard_start);
}

TEST_F(VarLabSettingsTest, DamagedFilesGiveSafeValuesAndAreNotRewrittenAtStart) {
  Install();
  // Several faults in one file: a policy that is no number, a line without "=", a broken section
  // header, a scheme outside 1..3, a default format that is no number, and an LF band with min >
  // max.
  WriteTextLines(File(kRow.system_file),
                 {"[settings]", "savesett.=x", "garbage without equals", "[System", "[System]", "screen=7",
                  "default format=x", "[Freq. Limits]", "f-lf-min=0.2", "f-lf-max=0.1"});
  std::vector<std::string> common = {"1", "abc", "", "", "-5"};  // Tseg -5, only five lines
  WriteTextLines(File(kRow.common_file), common);
  std::vector<std::string> standard = SettingsRowLines(FactoryStandardScheme());
  standard[kMainRriColor - 1] = "305419896";  // 0x12345678: no colour
  standard[kMainGradientDirection - 1] = "99";
  standard[10] = "99999999999";  // beyond 32 bits
  WriteTextLines(File(kRow.standard_file), standard);
  const std::string common_start = Bytes(File(kRow.common_file));
  const std::string system_start = Bytes(File(kRow.system_file));

  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(dir_, nullptr);
  // Only row files go into `damaged`, in read order: standard before common; the custom and
  // presentation files are intact.
  EXPECT_EQ(report.damaged, (std::vector<std::string>{"vxBPVsta.cfg", "vxBPVcom.cfg"}));
  EXPECT_EQ(settings.ActiveScheme(), kStandardScheme);
  EXPECT_EQ(settings.StartValues().default_format, kFirstInputFormat);
  EXPECT_DOUBLE_EQ(settings.StartValues().bands.min_hz[2], 0.04);
  const MainAppearance look = settings.MainWindowAppearance();
  EXPECT_EQ(look.view.tseg, kDefaultTseg);
  EXPECT_EQ(look.rri, ResolveWinColor(FactoryStandardScheme()[kMainRriColor], {}));
  EXPECT_EQ(look.gradient_direction, 0);
  EXPECT_TRUE(look.view.segments_shown);
  // Entry 100 lies beyond the five lines in the file, so it takes the factory value.
  EXPECT_EQ(settings.Common()[100], FactoryCommonSettings()[100]);  // beyond the short file
  EXPECT_EQ(Bytes(File(kRow.common_file)), common_start);
  EXPECT_EQ(Bytes(File(kRow.system_file)), system_start);
  // An unreadable policy asks; the answer No leaves every file as it was.
  EXPECT_EQ(settings.ExitPolicy(), SavePolicy::kAsk);
  settings.SaveAtExit(false);
  EXPECT_EQ(Bytes(File(kRow.system_file)), system_start);
  EXPECT_EQ(Bytes(File(kRow.common_file)), common_start);
}

// The program folder does not exist, so none of the five files can be written.
TEST_F(VarLabSettingsTest, AFolderThatCannotBeWrittenStillStarts) {
  const std::filesystem::path missing = dir_ / "no" / "such" / "folder";
  VarLabSettings settings(kRow);
  const SettingsStartReport report = settings.LoadAtStart(missing, nullptr);
  EXPECT_EQ(report.not_written.size(), 5u);
  EXPECT_NE(report.Notice().find("could not be written"), std::string::npos);
  EXPECT_EQ(settings.ActiveRow(), FactoryStandardScheme());
  // Every file fails to write, and the save throws.
  EXPECT_THROW(settings.SaveAtExit(true), VxError);
}

// Passing 0 as the fallback (no valid scheme) makes these reads show what "screen" itself holds.
TEST_F(VarLabSettingsTest, SchemeChoiceWritesScreenOnlyFromTheOptionsMenu) {
  Install();
  VarLabSettings settings(kRow);
  settings.LoadAtStart(dir_, nullptr);
  settings.SetActiveScheme(kCustomScheme);
  EXPECT_EQ(settings.System().ActiveScheme(0), kStandardScheme);
  settings.ChooseScheme(kPresentationScheme);
  EXPECT_EQ(settings.System().ActiveScheme(0), kPresentationScheme);
  // 0 and 7 lie outside 1..3, so both calls leave the presentation set in force.
  settings.ChooseScheme(0);
  settings.SetActiveScheme(7);
  EXPECT_EQ(settings.ActiveScheme(), kPresentationScheme);
}

}  // namespace
}  // namespace vx::varlab
