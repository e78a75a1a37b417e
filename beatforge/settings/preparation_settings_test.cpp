/*
 * Tests the settings and work-folder code end to end: finding the program folder in the registry,
 * the first-start restore from factory copies, the save policy on closing, replacing damaged
 * settings files, the open-dialog filter, per-process work folders and their cleanup, and a full
 * conversion and beat detection of every example file with the factory settings. Each test that
 * writes files starts from FreshFolder under the system temporary folder, and most first copy in
 * the factory files, so no test sees what another left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <unistd.h>

#include "beatforge/detect/detection_run.h"
#include "beatforge/import/import_session.h"
#include "beatforge/settings/detection_input.h"
#include "beatforge/settings/edition.h"
#include "beatforge/settings/layout_table.h"
#include "beatforge/settings/open_filter.h"
#include "beatforge/settings/preparation_settings.h"
#include "beatforge/settings/program_folder.h"
#include "beatforge/settings/work_folder.h"
#include "common/factory_copy.h"
#include "common/registry.h"
#include "common/text_file.h"
#include "tools/recgen/synthetic_recording.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

// VX_FACTORY_DIR is set by the build; the factory copies (".cxc") and the factory settings are
// read from this folder.
const std::filesystem::path kFactoryDir = VX_FACTORY_DIR;

// Any folder of the same name left from an earlier run is removed before it is made again, so each
// test starts empty.
std::filesystem::path FreshFolder(const std::string& name) {
  const auto folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// copy_file with default options throws when the target exists, so this is only called on a folder
// fresh from FreshFolder.
void CopyFactoryFiles(const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(kFactoryDir))
    std::filesystem::copy_file(entry.path(), to / entry.path().filename());
}

// Each case gives the registry file content and the expected folder. "/opt/vx/BeatForge" loses its
// last part and "/opt/vx/" loses only its trailing separator, so both give "/opt/vx". The fourth
// case has the family key but not the program key, so the value read fails and the fallback
// "/current" comes back; the fifth has neither key.
TEST(ProgramFolder, RegistryValueIsCutBeforeItsLastSeparator) {
  const struct {
    std::vector<std::string> registry;
    std::string expected;
  } cases[] = {
      {{"[Software\\Corvantis\\VX-ZAR]", "ProgramDir=/opt/vx/"}, "/opt/vx"},
      {{"[Software\\Corvantis\\VX-ZAR]", "ProgramDir=/opt/vx/BeatForge"}, "/opt/vx"},
      {{"[Software\\Corvantis\\VX-ZAR]", "ProgramDir=C:\\Program Files\\VX\\"}, "C:\\Program Files\\VX"},
      {{"[Software\\Corvantis]", "ProgramDir=/opt/vx/"}, "/current"},  // the family key without our value
      {{"[Software\\Other]", "ProgramDir=/opt/vx/"}, "/current"},
  };
  const auto folder = FreshFolder("program_dir_cases");
  for (const auto& c : cases) {
    // The file is overwritten for each case and a new Registry reads it, so no case sees the
    // previous one.
    WriteTextLines(folder / "registry.ini", c.registry);
    const Registry registry(folder / "registry.ini");
    EXPECT_EQ(PathToUtf8(ProgramDirFrom(registry, "/current")), c.expected) << c.registry[1];
  }
}

// "Binst" is "1", so the user's changed vxFPsys.cfg is still replaced: each settings file must
// equal its factory copy line for line, and "Binst" must then read "0".
TEST(ProgramFolder, FirstStartMakesTheSettingsFilesFromTheirCopiesOnce) {
  const auto folder = FreshFolder("first_start");
  CopyFactoryFiles(folder);
  WriteTextLines(folder / "vxFPsys.cfg", {"[settings]", "savesett.=2", "[General]", "screen=3"});
  Registry registry(folder / "registry.ini");
  registry.WriteString(kProgramKey, "Binst", "1");
  EXPECT_TRUE(ApplyFirstStart(registry, folder).restored);
  for (std::string_view name : kSettingsFiles) {
    const auto file = folder / PathFromUtf8(name);
    EXPECT_EQ(ReadTextLines(file), ReadTextLines(FactoryCopyPath(file))) << name;
  }
  EXPECT_EQ(Registry(folder / "registry.ini").ReadString(kProgramKey, "Binst"), "0");

  // A later start leaves the user's changes alone.
  WriteTextLines(folder / "vxFPsys.cfg", {"[settings]", "savesett.=2"});
  // The same registry object now holds "Binst" as "0", so nothing is restored and the two-line
  // file stays as it is.
  EXPECT_FALSE(ApplyFirstStart(registry, folder).restored);
  EXPECT_EQ(ReadTextLines(folder / "vxFPsys.cfg")->size(), 2u);
}

// SaveNow puts the offset and the source folder on disk during the run; Close(false) under the
// discard policy must still put back the start lines, changing only the "savesett." line, and must
// not write the changed layout table.
TEST(PreparationSettings, DiscardPolicyPutsBackTheStartContentWithTheCurrentSaveLine) {
  const auto folder = FreshFolder("save_policy");
  CopyFactoryFiles(folder);
  Registry registry(folder / "registry.ini");
  registry.WriteString(kProgramKey, "Binst", "1");
  ASSERT_TRUE(ApplyFirstStart(registry, folder).restored);
  const auto start = ReadTextLines(folder / "vxFPsys.cfg");
  {
    PreparationSettings settings(folder);
    settings.Ini().WriteString("Text Format", "offset", "77");
    settings.SetSourceFolder(InputFormat::kText, "/data/elsewhere");
    settings.SaveNow();
    settings.SetPolicy(SavePolicy::kDiscard);
    settings.ActiveLayout()[kGridColor] = 12345;
    settings.Close(false);
  }
  auto expected = *start;
  // Index 1 is the "savesett." line of the factory settings file; kDiscard has the value 1.
  expected[1] = "savesett.=1";
  EXPECT_EQ(ReadTextLines(folder / "vxFPsys.cfg"), expected);
  EXPECT_EQ(ReadLayoutTable(folder / "vxFPsta.cfg")->at(kGridColor), DefaultLayout()[kGridColor]);

  // Second run with keep_changes: the grid colour and the ini value must both reach disk.
  // vxFPsta.cfg holds the standard table, so the check at the end also requires the active screen
  // to be the standard one after the restore.
  PreparationSettings kept(folder);
  kept.ActiveLayout()[kGridColor] = 12345;
  kept.Ini().WriteString("Text Format", "offset", "77");
  kept.Close(true);
  EXPECT_EQ(ReadLayoutTable(folder / "vxFPsta.cfg")->at(kGridColor), 12345);
  EXPECT_EQ(IniFile(folder / "vxFPsys.cfg", false).ReadString("Text Format", "offset"), "77");
}

// vxFPcus.cfg is short and not numeric and its factory copy is removed, so it must be rebuilt from
// DefaultLayout; the standard table (grid colour 4242) and the settings file (screen=3) are kept,
// and only the rebuilt file's name appears in Notices.
TEST(PreparationSettings, DamagedFileIsReplacedAndNamedWithoutTouchingTheOthers) {
  const auto folder = FreshFolder("damaged");
  CopyFactoryFiles(folder);
  WriteTextLines(folder / "vxFPsys.cfg", {"[settings]", "savesett.=1", "[General]", "screen=3"});
  WriteTextLines(folder / "vxFPcus.cfg", {"1", "2", "x"});  // short and not numbers
  auto custom_layout = DefaultLayout();
  custom_layout[kGridColor] = 4242;
  WriteLayoutTable(folder / "vxFPsta.cfg", custom_layout);
  // A factory copy sits beside its file with the ".cxc" extension in place of ".cfg".
  std::filesystem::remove(folder / "vxFPcus.cxc");  // no copy: built-in defaults

  PreparationSettings settings(folder);
  EXPECT_EQ(settings.Notices(), std::vector<std::string>{"vxFPcus.cfg"});
  EXPECT_EQ(settings.Screen(), kCustomScreen);
  EXPECT_EQ(settings.Layout(kStandardScreen)[kGridColor], 4242);
  EXPECT_EQ(settings.Layout(kCustomScreen), DefaultLayout());
  EXPECT_EQ(ReadLayoutTable(folder / "vxFPcus.cfg"), DefaultLayout());

  // The test expects this content to count as damaged: the settings file is then made from
  // vxFPsys.cxc and is the only notice.
  WriteTextLines(folder / "vxFPsys.cfg", {"\x01\x02garbage"});
  PreparationSettings replaced(folder);
  EXPECT_EQ(replaced.Notices(), std::vector<std::string>{"vxFPsys.cfg"});
  EXPECT_EQ(ReadTextLines(folder / "vxFPsys.cfg"), ReadTextLines(folder / "vxFPsys.cxc"));
}

// The shipped layout copies must equal DefaultLayout, so a table made from its copy and one made
// from the built-in defaults agree.
TEST(PreparationSettings, FactoryLayoutsAreTheBuiltInDefaults) {
  EXPECT_EQ(ReadLayoutTable(kFactoryDir / "vxFPsta.cxc"), DefaultLayout());
  EXPECT_EQ(ReadLayoutTable(kFactoryDir / "vxFPcus.cxc"), DefaultLayout());
}

// The filter string is "description|pattern" pairs joined by '|'; the extensions passed in appear
// in the two-file binary and text entries.
TEST(OpenFilter, StringAndEntryNumbers) {
  const std::string filter = OpenFilterString({"BFD", "BPD", "DAT"});
  EXPECT_TRUE(filter.starts_with(
      "AcqKnowledge\x99 format(*.ACQ)|*.ACQ|Binary format - multichannel file(*.CHx)|*.CH*|"
      "Binary format - two separated files (*.BFD/ *.BPD)|*.BFD|CODAS format - WinDAQ\x99 files (*.WDQ)|*.WDQ|"));
  EXPECT_TRUE(filter.ends_with(
      "|Text format - (*.DAT)|*.DAT|VAGUS\x99 format - (*.CVA)|*.CVA|PhysioNet WFDB records (*.HEA)|*.HEA"));
  const auto entries = OpenFilterEntries({});
  // Formats are numbered from 1 to kInputFormatCount; FilterIndexOf and FormatOfFilterIndex must
  // undo each other, and filter indices are 1-based, as the entries vector is indexed with index -
  // 1.
  for (int number = 1; number <= kInputFormatCount; ++number) {
    const auto format = static_cast<InputFormat>(number);
    EXPECT_EQ(FormatOfFilterIndex(FilterIndexOf(format)), format);
    EXPECT_EQ(entries[FilterIndexOf(format) - 1].format, format);
  }
  // Fixed positions pin the order of the filter entries.
  EXPECT_EQ(FilterIndexOf(InputFormat::kText), 14);
  EXPECT_EQ(FilterIndexOf(InputFormat::kDsiPonemah), 7);
}

// Two objects get different folders, and leaving the scope removes the first folder together with
// the file written into it.
TEST(WorkFolder, EachObjectHasItsOwnFolderRemovedWithIt) {
  std::filesystem::path first_path;
  {
    WorkFolder first, second;
    first_path = first.Path();
    EXPECT_NE(first.Path(), second.Path());
    WriteTextLines(first.Path() / "Temp1.tmp", {"x"});
  }
  EXPECT_FALSE(std::filesystem::exists(first_path));
}

// Three folders: this process's id, which runs and is kept; an id taken to belong to no process,
// which is removed; and "BeatForge-notes", whose part after the prefix is no number, so it is
// kept. The "sub" folders check that removal is recursive, and the count returned is 1.
TEST(WorkFolder, FoldersOfEndedCopiesAreRemovedOthersKept) {
  const auto base = FreshFolder("abandoned");
  const auto own = base / ("BeatForge-" + std::to_string(getpid()) + "-abc123");
  const auto ended = base / "BeatForge-2147483646-abc123";  // no such process
  const auto other = base / "BeatForge-notes";
  for (const auto& folder : {own, ended, other}) std::filesystem::create_directories(folder / "sub");
  EXPECT_EQ(WorkFolder::RemoveAbandoned(base), 1);
  EXPECT_TRUE(std::filesystem::exists(own));
  EXPECT_FALSE(std::filesystem::exists(ended));
  EXPECT_TRUE(std::filesystem::exists(other));
}

// Every shipped example converts with the factory settings and its beats are
// found with the factory detector settings.
TEST(FactorySettings, EveryExampleConvertsAndItsBeatsAreFound) {
  // A 60-second synthetic recording is written in every example format into FPsamples, the default
  // source folder.
  const auto folder = FreshFolder("factory_examples");
  recgen::SyntheticParameters params;
  params.seconds = 60;
  const auto rec = recgen::MakeSyntheticRecording(params);
  std::filesystem::create_directories(folder / "FPsamples");
  const auto examples = recgen::AsReadable(recgen::WriteExampleFiles(rec, folder / "FPsamples"));
  // The factory settings are read straight from vxFPsys.cxc, so the import options and detector
  // settings are those a new installation would use.
  const IniFile factory(kFactoryDir / "vxFPsys.cxc", false);
  const auto detector = ReadDetectorSettings(factory);
  for (const auto& example : examples) {
    SCOPED_TRACE(PathToUtf8(example.path.filename()));
    ImportOptions options = ReadImportOptions(factory, example.format);
    // For kDataquest the BP file name is taken from the example writer, not from the factory
    // settings.
    if (example.format == InputFormat::kDataquest) options.bp_file = example.options.bp_file;
    // For the two-file binary format the factory extensions must match those the example writer
    // used.
    if (example.format == InputFormat::kTwoFileBinary) {
      EXPECT_EQ(options.ecg_extension, example.options.ecg_extension);
      EXPECT_EQ(options.bp_extension, example.options.bp_extension);
    }
    EXPECT_NEAR(options.bp_gain, example.options.bp_gain, 1e-9);
    auto opened = OpenRecording(example.format, example.path, options, folder);
    ASSERT_TRUE(opened.recording);
    const WorkFiles files{folder / "work"};
    std::filesystem::create_directories(files.program_dir);
    const auto outcome = ConvertRecording(example.format, *opened.recording, example.path, options, files, nullptr, {});
    ASSERT_FALSE(outcome.refusal);
    // When the conversion has already left an RR work file (rr_work_ready) it is read with
    // FileNalozi; otherwise Data2RR finds the beats in the stored samples.
    const auto input = DetectionInputFor(example.format, options, outcome.result, detector);
    const RRList list = input.rr_work_ready
                            ? FileNalozi(files.RrWork())
                            : Data2RR(files, files.RrWork(), input.fs_hz, input.r_wave, input.conditioning).list;
    // Slope and beat learning take the first seconds; later beats are all found,
    // each at a true R peak.
    EXPECT_GE(list.RRCount() + 9, rec.r_peak_s.size());
    EXPECT_LE(list.RRCount(), rec.r_peak_s.size());
    // The Grass RR work file counts time from the first R peak.
    const double shift = input.rr_work_ready ? rec.r_peak_s.front() : 0.0;
    // A detected time passes when a true R peak lies within 20 ms of it; lower_bound at t - 0.02
    // finds the first true peak not earlier than 20 ms before t, and only that peak is checked.
    for (double time : list.RPeakTime) {
      const double t = time + shift;
      const auto nearest = std::lower_bound(rec.r_peak_s.begin(), rec.r_peak_s.end(), t - 0.02);
      ASSERT_TRUE(nearest != rec.r_peak_s.end() && std::abs(*nearest - t) < 0.02) << t;
    }
    // No conversion writes beside the source.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "FPsamples"))
      EXPECT_FALSE(entry.path().extension() == ".ch1" || entry.path().extension() == ".ch2");
  }
}

}  // namespace
}  // namespace vx::beatforge
