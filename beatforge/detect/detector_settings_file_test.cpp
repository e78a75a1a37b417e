#include "beatforge/detect/detector_settings_file.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

TEST(DetectorSettingsFileTest, MissingKeysGiveTheDefaults) {
  IniFile ini;
  const DetectorSettings s = ReadDetectorSettings(ini);
  EXPECT_EQ(s.r_wave.constevnn, 9);
  EXPECT_EQ(s.r_wave.convalr, -1800);
  EXPECT_EQ(s.r_wave.zak, 100);
  EXPECT_EQ(s.r_wave.contime, 100);
  EXPECT_EQ(s.r_wave.constev, 64);
  EXPECT_EQ(s.r_wave.scale, 1.0);
  EXPECT_EQ(s.r_wave.refst, 1);
  EXPECT_EQ(s.pressure.sbp_const_ms, 150);
  EXPECT_EQ(s.pressure.dbp_const_ms, 120);
}

TEST(DetectorSettingsFileTest, ReadsWhatItWrites) {
  IniFile ini;
  ini.FromLines({"[settings]", "savesett.=0", "[r-wave detector]", "convalr=-1500", "scale=2,5", "[BIN Format]",
                 "smooth=7"});
  DetectorSettings s = ReadDetectorSettings(ini);
  EXPECT_EQ(s.r_wave.convalr, -1500);
  EXPECT_EQ(s.r_wave.scale, 2.5);
  EXPECT_EQ(s.pressure.smooth, 7);
  s.r_wave.zak = 500;
  s.pressure.sbp_const_ms = 600;
  WriteDetectorSettings(ini, s);
  EXPECT_EQ(ini.ReadString("R-wave Detector", "scale"), "2.5");
  const DetectorSettings back = ReadDetectorSettings(ini);
  EXPECT_EQ(back.r_wave.zak, 500);
  EXPECT_EQ(back.pressure.sbp_const_ms, 600);
  EXPECT_EQ(back.r_wave.convalr, -1500);
}

}  // namespace
}  // namespace vx::beatforge
