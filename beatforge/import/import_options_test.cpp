/*
 * Checks that writing several formats into one IniFile keeps each section to its own keys, in the
 * order KeysOf gives. It also checks that the multichannel section stores channels 0-based and
 * reads them back as 1-based, and that reading fills only the keys present.
 */
#include "beatforge/import/import_options.h"

#include <gtest/gtest.h>

#include "common/ini_file.h"

namespace vx::beatforge {
namespace {

TEST(ImportOptionsTest, EachSectionHoldsItsOwnKeys) {
  IniFile ini;
  ImportOptions options;
  options.ecg_channel = 3;
  options.bp_channel = 1;
  options.source_directory = "/data";
  // Four formats share one IniFile here, so any key leaking into another format's section would
  // show in the checks below.
  WriteImportOptions(ini, InputFormat::kEdf90, options);
  WriteImportOptions(ini, InputFormat::kMultichannelBinary, options);
  WriteImportOptions(ini, InputFormat::kGrassGamma, options);
  WriteImportOptions(ini, InputFormat::kDataTranslationRaw, options);

  EXPECT_EQ(ini.KeyNames("Europe"), (std::vector<std::string>{"source directory", "delete source", "ECG gain", "offset",
                                                              "ECG channel", "little endian", "invert", "RRI format",
                                                              "RRI first line", "BP gain", "BP channel", "zero adj."}));
  // The multichannel section keeps 0-based channel indices and its folder as "ADC directory".
  EXPECT_EQ(ini.ReadInteger("Multi-channel", "ECG index", -1), 2);
  // bp_channel 1 is stored as index 0.
  EXPECT_EQ(ini.ReadInteger("Multi-channel", "BP index", -1), 0);
  EXPECT_EQ(ini.ReadString("Multi-channel", "ADC directory"), "/data");
  EXPECT_TRUE(ini.ValueExists("Multi-channel", "Channel 8 ext."));
  EXPECT_FALSE(ini.ValueExists("GRASS Format", "ECG gain"));  // section names ignore case
  EXPECT_TRUE(ini.ValueExists("GRASS Format", "nxstd"));
  EXPECT_TRUE(ini.ValueExists("RAW Format", "no. of channels"));

  // The stored indices 2 and 0 read back as channels 3 and 1.
  const auto read = ReadImportOptions(ini, InputFormat::kMultichannelBinary);
  EXPECT_EQ(read.ecg_channel, 3);
  EXPECT_EQ(read.bp_channel, 1);
}

TEST(ImportOptionsTest, MissingKeysKeepTheDefaults) {
  IniFile ini;
  // The IniFile reads "2,5" with a comma decimal separator as 2.5.
  ini.WriteString("Text Format", "ECG gain", "2,5");
  ini.WriteString("Text Format", "delete source", "2");
  ImportOptions defaults;
  defaults.sampling_rate_hz = 250;
  const auto read = ReadImportOptions(ini, InputFormat::kText, defaults);
  EXPECT_DOUBLE_EQ(read.ecg_gain, 2.5);
  EXPECT_EQ(read.delete_source, DeleteSource::kAsk);
  // "sampling rate" is in the Text list but absent here, so the default of 250 survives.
  EXPECT_DOUBLE_EQ(read.sampling_rate_hz, 250);
}

}  // namespace
}  // namespace vx::beatforge
