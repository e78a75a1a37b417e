/*
 * Tests SettingsStore against real files in a temporary folder of its own for each test. The tests
 * cover typed reads that fall back to the caller's value, lenient parsing, range checks, Save, and
 * the byte-exact restore at exit. Each test writes the file as text lines or raw bytes, builds a
 * store over it, and then compares either the values read or the file's bytes. The restore tests
 * capture the bytes before the store is built, because the store keeps the content from the start,
 * and they expect only the policy line to differ.
 */
#include "varlab/settings/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/text_file.h"

namespace vx::varlab {
namespace {

// Gives each test a folder named after the test, so no two tests share a file; SetUp also removes
// whatever an aborted earlier run left behind.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vx_settings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "vxBPVsys.cfg";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Reads the whole file in binary mode, so line endings and a missing final newline take part in
  // the comparison.
  std::string FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_, file_;
};

// Each key hits a different rule: 9 lies outside 1..6, "txtxx" is cut to four characters, "Results
// directory" is absent, and the Text Format key is spelled "exstension", the way the store reads
// it. The LF minimum uses a decimal comma.
TEST_F(SettingsStoreTest, ReadsTypedKeysAndKeepsCurrentValuesForMissingOnes) {
  WriteTextLines(
      file_, {"[settings]", "savesett.=2", "[System]", "Data directory=/data/in", "default format=9", "Report format=1",
              "[Finometer Format]", "file extension=txtxx", "[Text Format]", "file exstension=OUT", "[Markers]",
              "show=0", "[Freq. Limits]", "f-lf-min=0,04", "f-lf-max=0.15", "lf-enable=1"});
  SettingsStore settings(file_);
  EXPECT_EQ(settings.SaveSettingsPolicy(), SavePolicy::kAsk);
  EXPECT_EQ(settings.DataDirectory("x"), "/data/in");
  EXPECT_EQ(settings.ResultsDirectory("/current"), "/current");
  EXPECT_EQ(settings.DefaultFormat(4), 4);  // 9 is no input format
  EXPECT_EQ(settings.ReportFormat(), 1);
  EXPECT_EQ(settings.FinometerExtension(), "txtx");
  EXPECT_EQ(settings.TextExtension(), "OUT");
  EXPECT_FALSE(settings.MarkersShown(true));

  // Only ULF's minimum is set here; ULF has no keys in the file, so it keeps 0.001 and stays
  // disabled, while LF (index 2) takes all three of its keys.
  FrequencyBands current;
  current.min_hz[0] = 0.001;
  const FrequencyBands bands = settings.Bands(current);
  EXPECT_DOUBLE_EQ(bands.min_hz[2], 0.04);
  EXPECT_DOUBLE_EQ(bands.max_hz[2], 0.15);
  EXPECT_TRUE(bands.enabled[2]);
  EXPECT_DOUBLE_EQ(bands.min_hz[0], 0.001);
  EXPECT_FALSE(bands.enabled[0]);
}

TEST_F(SettingsStoreTest, DiscardAtExitRestoresStartContentExceptThePolicyLine) {
  // Longer than the 200 lines an older build kept: nothing may be cut.
  std::vector<std::string> lines = {"[settings]", "savesett.=1", "[System]", "Data directory=/a"};
  // 250 extra key lines make the file far longer than a short line cap on the restore would allow.
  for (int i = 0; i < 250; ++i) lines.push_back("key" + std::to_string(i) + "=" + std::to_string(i));
  WriteTextLines(file_, lines);
  // Captured before the store exists, because the store records the start content when it is
  // constructed.
  const std::string start = FileBytes();
  {
    SettingsStore settings(file_);
    settings.SetDataDirectory("/somewhere/else");
    settings.SetResultsDirectory("/results");
    settings.SetSaveSettingsPolicy(SavePolicy::kAsk);
    // The directory changes live only in the ini object, so the restore leaves them out; the only
    // change it makes is the policy line, which becomes 2 for kAsk.
    settings.RestoreStartContent();
  }
  std::string expected = start;
  // 11 is the length of "savesett.=1"; the new text has the same length, so every other byte stays
  // where it was.
  expected.replace(expected.find("savesett.=1"), 11, "savesett.=2");
  EXPECT_EQ(FileBytes(), expected);
}

// With no file present, reads return the caller's defaults, and Save creates the file.
TEST_F(SettingsStoreTest, SaveWritesChangesAndAFreshFileStartsWithSettings) {
  {
    SettingsStore settings(file_);  // no file yet
    EXPECT_EQ(settings.DefaultFormat(), 1);
    settings.SetSaveSettingsPolicy(SavePolicy::kSave);
    settings.SetDefaultFormat(3);
    // Aggregate order: the five minima, the five maxima, then the five enabled flags, ULF to VHF.
    settings.SetBands({{0, 0.003, 0.04, 0.15, 0.4}, {0.003, 0.04, 0.15, 0.4, 1}, {true, true, true, true, false}});
    settings.Save();
  }
  SettingsStore again(file_);
  EXPECT_EQ(again.DefaultFormat(), 3);
  EXPECT_DOUBLE_EQ(again.Bands({}).max_hz[3], 0.4);
  EXPECT_FALSE(again.Bands({}).enabled[4]);
  const auto lines = ReadTextLines(file_).value();
  ASSERT_GE(lines.size(), 2u);
  // A file built from scratch starts with [settings], and kSave is written as 0.
  EXPECT_EQ(lines[0], "[settings]");
  EXPECT_EQ(lines[1], "savesett.=0");
}

// Section and key names match case-insensitively, "0,04" reads as 0.04, and spaces around " 0.15 "
// are trimmed.
TEST_F(SettingsStoreTest, SectionAndKeyNamesIgnoreCaseAndRealsReadLeniently) {
  WriteTextLines(file_, {"[SETTINGS]", "SaveSett.=1", "[freq. limits]", "F-LF-MIN=0,04", "f-lf-max= 0.15 ",
                         "f-hf-min=abc", "f-hf-max=0.4", "[system]", "SCREEN=3", "Default Format=5"});
  SettingsStore settings(file_);
  EXPECT_EQ(settings.SaveSettingsPolicy(), SavePolicy::kDiscard);
  EXPECT_EQ(settings.ActiveScheme(1), 3);
  EXPECT_EQ(settings.DefaultFormat(), 5);
  FrequencyBands current;
  current.min_hz[3] = 0.15;
  current.max_hz[3] = 0.4;
  const FrequencyBands bands = settings.Bands(current);
  EXPECT_DOUBLE_EQ(bands.min_hz[2], 0.04);
  EXPECT_DOUBLE_EQ(bands.max_hz[2], 0.15);
  // "abc" is no real: the band keeps its current limits.
  EXPECT_DOUBLE_EQ(bands.min_hz[3], 0.15);
}

// None of these values can be used: 7 is no policy, screen 0 lies outside 1..3, report format 3 is
// neither 0 nor 1, VLF has min > max, and ULF has a negative min.
TEST_F(SettingsStoreTest, OutOfRangeValuesKeepTheCurrentOnes) {
  WriteTextLines(file_, {"[settings]", "savesett.=7", "[System]", "screen=0", "Report format=3", "[Freq. Limits]",
                         "f-vlf-min=0.04", "f-vlf-max=0.003", "f-ulf-min=-1", "f-ulf-max=0.003"});
  SettingsStore settings(file_);
  EXPECT_EQ(settings.SaveSettingsPolicy(SavePolicy::kAsk), SavePolicy::kAsk);
  EXPECT_EQ(settings.ActiveScheme(2), 2);
  EXPECT_EQ(settings.ReportFormat(1), 1);
  // The current values fill all five bands, so comparing whole arrays checks that every band was
  // kept.
  FrequencyBands current{{0, 0.003, 0.04, 0.15, 0.4}, {0.003, 0.04, 0.15, 0.4, 5}, {}};
  const FrequencyBands bands = settings.Bands(current);
  EXPECT_EQ(bands.min_hz, current.min_hz);
  EXPECT_EQ(bands.max_hz, current.max_hz);
}

TEST_F(SettingsStoreTest, RestoreKeepsLineEndingsAndMissingFinalNewline) {
  // LF endings, no final newline, a key that changed: all bytes but line 2 return.
  const std::string start = "[settings]\nsavesett.=1\n[System]\nscreen=2\nData directory=/x";
  { std::ofstream(file_, std::ios::binary) << start; }
  SettingsStore settings(file_);
  settings.SetActiveScheme(3);
  settings.SetDataDirectory("/y");
  settings.RestoreStartContent();
  EXPECT_EQ(FileBytes(), start);
  EXPECT_EQ(settings.ActiveScheme(1), 2);  // the object reads the file again
}

// With no file at start, the restore writes just the header and the policy line, with CRLF
// endings.
TEST_F(SettingsStoreTest, RestoreOfAFileThatWasMissingWritesThePolicyOnly) {
  SettingsStore settings(file_);
  settings.SetSaveSettingsPolicy(SavePolicy::kAsk);
  settings.RestoreStartContent();
  EXPECT_EQ(FileBytes(), "[settings]\r\nsavesett.=2\r\n");
}

TEST(NormalizeExtensionTest, UpperCasesAndCutsToFourCharacters) {
  EXPECT_EQ(NormalizeExtension("out"), "OUT");
  EXPECT_EQ(NormalizeExtension("abcde"), "ABCD");
}

}  // namespace
}  // namespace vx::varlab
