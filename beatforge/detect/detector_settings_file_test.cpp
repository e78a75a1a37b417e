/*
 * Checks how detector settings are read from and written to an INI file. Absent keys fall back to
 * the factory values. A named preset fills in only the keys the file leaves out. A write followed
 * by a read gives back the same settings, including the preset name and the R-peak method.
 */
#include "beatforge/detect/detector_settings_file.h"

#include <gtest/gtest.h>

#include "beatforge/detect/detector_preset.h"

namespace vx::beatforge {
namespace {

TEST(DetectorSettingsFileTest, MissingKeysGiveTheDefaults) {
  // An empty file, so every value comes from the defaults of DetectorSettings.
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
  // The section names are in lower case and the scale has a decimal comma. The reads below expect
  // both to be accepted, and the write is expected to put scale under "R-wave Detector" with a
  // decimal point.
  ini.FromLines(
      {"[settings]", "savesett.=0", "[r-wave detector]", "convalr=-1500", "scale=2,5", "[BIN Format]", "smooth=7"});
  DetectorSettings s = ReadDetectorSettings(ini);
  EXPECT_EQ(s.r_wave.convalr, -1500);
  EXPECT_EQ(s.r_wave.scale, 2.5);
  EXPECT_EQ(s.pressure.smooth, 7);
  // The changed values must survive the write and the read back, while the untouched convalr keeps
  // what was read from the lines.
  s.r_wave.zak = 500;
  s.pressure.sbp_const_ms = 600;
  WriteDetectorSettings(ini, s);
  EXPECT_EQ(ini.ReadString("R-wave Detector", "scale"), "2.5");
  const DetectorSettings back = ReadDetectorSettings(ini);
  EXPECT_EQ(back.r_wave.zak, 500);
  EXPECT_EQ(back.pressure.sbp_const_ms, 600);
  EXPECT_EQ(back.r_wave.convalr, -1500);
}

TEST(DetectorSettingsFileTest, PresetGivesTheDefaultsOfMissingKeysOnly) {
  IniFile ini;
  // With preset=human, contime, scale and SBPconst take the human preset's values, while zak and
  // DBPconst given in the file are kept.
  ini.FromLines({"[R-wave Detector]", "preset=human", "zak=450", "[SBP/DBP Detector]", "DBPconst=500"});
  const DetectorSettings s = ReadDetectorSettings(ini);
  EXPECT_EQ(s.preset, DetectorPreset::kHuman);
  EXPECT_EQ(s.r_wave.zak, 450);  // the user's value wins
  EXPECT_EQ(s.r_wave.contime, 200);
  EXPECT_EQ(s.r_wave.scale, 3.0);
  EXPECT_EQ(s.pressure.sbp_const_ms, 600);
  EXPECT_EQ(s.pressure.dbp_const_ms, 500);
  EXPECT_EQ(s.r_wave.convalr, -1800);  // not part of the preset
  EXPECT_EQ(s.r_wave.method, RPeakMethod::kSlope);
}

TEST(DetectorSettingsFileTest, PresetAndDetectorRoundTrip) {
  IniFile ini;
  DetectorSettings s = PresetDetectorSettings(DetectorPreset::kHuman);
  s.r_wave.method = RPeakMethod::kQrs;
  WriteDetectorSettings(ini, s);
  EXPECT_EQ(ini.ReadString("R-wave Detector", "preset"), "human");
  EXPECT_EQ(ini.ReadString("R-wave Detector", "detector"), "qrs");
  const DetectorSettings back = ReadDetectorSettings(ini);
  EXPECT_EQ(back.preset, DetectorPreset::kHuman);
  EXPECT_EQ(back.r_wave.method, RPeakMethod::kQrs);
  EXPECT_EQ(back.pressure.sbp_const_ms, 600);

  // Back to the factory preset restores every one of the five values.
  ApplyDetectorPreset(s, DetectorPreset::kSmallAnimal);
  // A default-constructed DetectorSettings supplies the factory values that the small-animal
  // preset is compared with.
  const DetectorSettings factory;
  EXPECT_EQ(s.r_wave.zak, factory.r_wave.zak);
  EXPECT_EQ(s.r_wave.contime, factory.r_wave.contime);
  EXPECT_EQ(s.r_wave.scale, factory.r_wave.scale);
  EXPECT_EQ(s.pressure.sbp_const_ms, factory.pressure.sbp_const_ms);
  EXPECT_EQ(s.pressure.dbp_const_ms, factory.pressure.dbp_const_ms);
  EXPECT_EQ(PresetCaption(s.preset), "Small animal");
}

}  // namespace
}  // namespace vx::beatforge
