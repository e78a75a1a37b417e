#include "varlab/settings/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/text_file.h"

namespace vx::varlab {
namespace {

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

  std::string FileBytes() const {
    std::ifstream in(file_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::filesystem::path dir_, file_;
};

TEST_F(SettingsStoreTest, ReadsTypedKeysAndKeepsCurrentValuesForMissingOnes) {
  WriteTextLines(file_, {"[settings]", "savesett.=2", "[System]", "Data directory=/data/in",
                         "default format=9", "Report format=1", "[Finometer Format]", "file extension=txtxx",
                         "[Text Format]", "file exstension=OUT", "[Markers]", "show=0", "[Freq. Limits]",
                         "f-lf-min=0,04", "f-lf-max=0.15", "lf-enable=1"});
  SettingsStore settings(file_);
  EXPECT_EQ(settings.SaveSettingsPolicy(), SavePolicy::kAsk);
  EXPECT_EQ(settings.DataDirectory("x"), "/data/in");
  EXPECT_EQ(settings.ResultsDirectory("/current"), "/current");
  EXPECT_EQ(settings.DefaultFormat(4), 4);  // 9 is no input format
  EXPECT_EQ(settings.ReportFormat(), 1);
  EXPECT_EQ(settings.FinometerExtension(), "txtx");
  EXPECT_EQ(settings.TextExtension(), "OUT");
  EXPECT_FALSE(settings.MarkersShown(true));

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
  for (int i = 0; i < 250; ++i) lines.push_back("key" + std::to_string(i) + "=" + std::to_string(i));
  WriteTextLines(file_, lines);
  const std::string start = FileBytes();
  {
    SettingsStore settings(file_);
    settings.SetDataDirectory("/somewhere/else");
    settings.SetResultsDirectory("/results");
    settings.SetSaveSettingsPolicy(SavePolicy::kAsk);
    settings.RestoreStartContent();
  }
  std::string expected = start;
  expected.replace(expected.find("savesett.=1"), 11, "savesett.=2");
  EXPECT_EQ(FileBytes(), expected);
}

TEST_F(SettingsStoreTest, SaveWritesChangesAndAFreshFileStartsWithSettings) {
  {
    SettingsStore settings(file_);  // no file yet
    EXPECT_EQ(settings.DefaultFormat(), 1);
    settings.SetSaveSettingsPolicy(SavePolicy::kSave);
    settings.SetDefaultFormat(3);
    settings.SetBands({{0, 0.003, 0.04, 0.15, 0.4}, {0.003, 0.04, 0.15, 0.4, 1}, {true, true, true, true, false}});
    settings.Save();
  }
  SettingsStore again(file_);
  EXPECT_EQ(again.DefaultFormat(), 3);
  EXPECT_DOUBLE_EQ(again.Bands({}).max_hz[3], 0.4);
  EXPECT_FALSE(again.Bands({}).enabled[4]);
  const auto lines = ReadTextLines(file_).value();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[settings]");
  EXPECT_EQ(lines[1], "savesett.=0");
}

TEST(NormalizeExtensionTest, UpperCasesAndCutsToFourCharacters) {
  EXPECT_EQ(NormalizeExtension("out"), "OUT");
  EXPECT_EQ(NormalizeExtension("abcde"), "ABCD");
}

}  // namespace
}  // namespace vx::varlab
