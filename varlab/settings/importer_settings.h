#pragma once
// The column layouts and parameters of the beat-list importers, one section of
// the system settings file per format. Each format reads and writes only the
// keys it has.
#include <string>

#include "common/ini_file.h"

namespace vx::varlab {

enum class ImportFormat { kCsv, kFinometer, kChart, kText, kNexfin };

// ECG data formats of the importers.
inline constexpr int kEcgRrIntervals = 0;
inline constexpr int kEcgHeartRate = 1;
inline constexpr int kEcgRunningTime = 2;

struct ImporterSettings {
  int offset = 0;  // header lines skipped
  int rri_column = 1, sbp_column = 2, mbp_column = 3, dbp_column = 4, markers_column = 5;
  double gain = 1.0;  // applied to the RRI (or running time) column
  int ecg_format = kEcgRrIntervals;
  bool mbp_from_column = true;  // "MBP": false means MBP = DBP + (SBP - DBP) / 3
  bool show_markers = false;    // Finometer only
  std::string file_extension;   // Finometer and Text only, at most 4 characters

  bool operator==(const ImporterSettings&) const = default;
};

// "CSV Format", "Finometer Format", ...
std::string_view ImporterSection(ImportFormat format);

// Keys missing from the file, or values out of the importer's ranges, keep
// the value of `current`.
ImporterSettings ReadImporterSettings(const IniFile& ini, ImportFormat format, const ImporterSettings& current);
void WriteImporterSettings(IniFile& ini, ImportFormat format, const ImporterSettings& settings);

// What a fresh installation ships.
ImporterSettings FactoryImporterSettings(ImportFormat format);

}  // namespace vx::varlab
