/*
 * Checks that each format's factory values survive a write and read through an in-memory INI file,
 * that optional keys are left out for formats without them, and that out-of-range stored values
 * fall back to the current values while format-specific limits still admit their own special
 * values.
 */
#include "varlab/settings/importer_settings.h"

#include <gtest/gtest.h>

namespace vx::varlab {
namespace {

TEST(ImporterSettingsTest, EachFormatRoundTripsItsOwnKeys) {
  for (ImportFormat format : {ImportFormat::kCsv, ImportFormat::kFinometer, ImportFormat::kChart, ImportFormat::kText,
                              ImportFormat::kNexfin}) {
    IniFile ini;
    const ImporterSettings factory = FactoryImporterSettings(format);
    WriteImporterSettings(ini, format, factory);
    // The read starts from default-constructed settings, so a key the writer skipped shows up as a
    // mismatch wherever the factory value differs from the default.
    EXPECT_EQ(ReadImporterSettings(ini, format, ImporterSettings{}), factory) << ImporterSection(format);
  }
  IniFile ini;
  WriteImporterSettings(ini, ImportFormat::kChart, FactoryImporterSettings(ImportFormat::kChart));
  // Chart writes no MBP key, but ECG format is written for every format.
  EXPECT_FALSE(ini.ValueExists("Chart Format", "MBP column"));
  EXPECT_TRUE(ini.ValueExists("Chart Format", "ECG format"));
}

TEST(ImporterSettingsTest, OutOfRangeValuesKeepTheCurrentOnes) {
  IniFile ini;
  // One file holds three sections, and each read looks only at its own format's section.
  ini.FromLines({"[Chart Format]", "RRI column=17", "SBP column=0", "gain=0", "ECG format=2", "offset=5",
                 "[Text Format]", "MBP column=33", "gain=2,5", "file exstension=dat12", "[Finometer Format]",
                 "Markers column=33", "show markers=1"});
  const ImporterSettings current;
  const ImporterSettings chart = ReadImporterSettings(ini, ImportFormat::kChart, current);
  EXPECT_EQ(chart.rri_column, current.rri_column);  // Chart has 16 columns
  EXPECT_EQ(chart.sbp_column, current.sbp_column);
  EXPECT_DOUBLE_EQ(chart.gain, current.gain);
  EXPECT_EQ(chart.ecg_format, current.ecg_format);  // no running time for Chart
  // Chart allows up to 1000 header lines, so 5 is taken.
  EXPECT_EQ(chart.offset, 5);
  const ImporterSettings text = ReadImporterSettings(ini, ImportFormat::kText, current);
  // 33 lies beyond the 32 columns but is the Text format's calculated-MBP item, so it is accepted.
  EXPECT_EQ(text.mbp_column, 33);  // "CALCULATED"
  // The comma decimal "2,5" is read as 2.5.
  EXPECT_DOUBLE_EQ(text.gain, 2.5);
  EXPECT_EQ(text.file_extension, "dat1");
  const ImporterSettings finometer = ReadImporterSettings(ini, ImportFormat::kFinometer, current);
  // 33 exceeds Finometer's 32 columns, so the current column stays. "show markers" is read on its
  // own and still takes effect.
  EXPECT_EQ(finometer.markers_column, current.markers_column);
  EXPECT_TRUE(finometer.show_markers);
}

}  // namespace
}  // namespace vx::varlab
