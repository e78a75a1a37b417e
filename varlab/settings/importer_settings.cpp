/*
 * Reads and writes the importer parameters of five beat-list formats and supplies their factory
 * values, each format in its own INI section. One table row per format, picked by the enum's
 * value, says which optional keys the format has, how far its column and header ranges go, and
 * which spelling of the extension key it uses. Reading, writing and the section name all go
 * through that row. A read starts from a given settings value and replaces a field only when the
 * stored value is present and in range, so a damaged file loses only the bad fields.
 */
#include "varlab/settings/importer_settings.h"

#include <array>
#include <cmath>

namespace vx::varlab {
namespace {

// Per-format key layout: the limits bound the ranged reads, and the flags decide which optional
// keys are read and written.
struct FormatKeys {
  std::string_view section;
  int max_column;  // columns 1..max_column
  int max_offset;  // header lines 0..max_offset
  int max_ecg_format;
  // Chart has none of the optional keys, so its section holds only offset, the RRI, SBP and DBP
  // columns, gain and ECG format.
  bool has_mbp, has_markers, has_mbp_switch, extension_key_misspelt, has_extension;
};

// Spelling of the keys as every settings file in the field has them
// ("file exstension" in the Text section).
constexpr std::array<FormatKeys, 5> kFormats = {{
    {"CSV Format", 32, 21, kEcgRunningTime, true, false, true, false, false},
    {"Finometer Format", 32, 21, kEcgRunningTime, true, true, true, false, true},
    {"Chart Format", 16, 1000, kEcgHeartRate, false, false, false, false, false},
    {"Text Format", 32, 1000, kEcgRunningTime, true, false, false, true, true},
    {"Nexfin Format", 32, 21, kEcgRunningTime, true, false, true, false, false},
}};

// A gain that is not finite or lies outside 0.01..100000 keeps the current gain. Finometer's
// factory 1000 lies inside.
constexpr double kMinGain = 0.01, kMaxGain = 100000;
// Extensions are cut to four characters on both read and write, e.g. "dat12" becomes "dat1".
constexpr size_t kMaxExtension = 4;
// The Text importer's MBP list has a last item "CALCULATED" after the columns.
constexpr int kTextCalculatedMbp = 33;

// The enumerator's value indexes kFormats directly (kCsv 0 … kNexfin 4), so the table order must
// follow the enum.
const FormatKeys& KeysOf(ImportFormat format) { return kFormats[static_cast<size_t>(format)]; }

// The stored value is read as a 64-bit integer with `current` as the default, then accepted only
// inside [low, high]. For example, Chart's "RRI column=17" against a maximum of 16 returns
// `current`.
int ReadRanged(const IniFile& ini, std::string_view section, std::string_view key, int low, int high, int current) {
  const long long value = ini.ReadInteger(section, key, current);
  return value >= low && value <= high ? static_cast<int>(value) : current;
}

}  // namespace

std::string_view ImporterSection(ImportFormat format) { return KeysOf(format).section; }

ImporterSettings ReadImporterSettings(const IniFile& ini, ImportFormat format, const ImporterSettings& current) {
  const FormatKeys& keys = KeysOf(format);
  const auto section = keys.section;
  ImporterSettings s = current;
  // Header lines may run to 21 for CSV, Finometer and Nexfin, and to 1000 for Chart and Text.
  s.offset = ReadRanged(ini, section, "offset", 0, keys.max_offset, current.offset);
  s.rri_column = ReadRanged(ini, section, "RRI column", 1, keys.max_column, current.rri_column);
  s.sbp_column = ReadRanged(ini, section, "SBP column", 1, keys.max_column, current.sbp_column);
  s.dbp_column = ReadRanged(ini, section, "DBP column", 1, keys.max_column, current.dbp_column);
  if (keys.has_mbp) {
    // Only Text accepts 33, its extra "CALCULATED" item. Other formats stop at their column count.
    const int max_mbp = format == ImportFormat::kText ? kTextCalculatedMbp : keys.max_column;
    s.mbp_column = ReadRanged(ini, section, "MBP column", 1, max_mbp, current.mbp_column);
  }
  if (keys.has_markers) {
    s.markers_column = ReadRanged(ini, section, "Markers column", 1, keys.max_column, current.markers_column);
    s.show_markers = ini.ReadBool(section, "show markers", current.show_markers);
  }
  if (keys.has_mbp_switch) s.mbp_from_column = ini.ReadBool(section, "MBP", current.mbp_from_column);
  const double gain = ini.ReadFloat(section, "gain", current.gain);
  s.gain = std::isfinite(gain) && gain >= kMinGain && gain <= kMaxGain ? gain : current.gain;
  // Chart allows only 0..1 (RR intervals or heart rate), so a stored 2 (running time) is rejected
  // there.
  s.ecg_format = ReadRanged(ini, section, "ECG format", 0, keys.max_ecg_format, current.ecg_format);
  if (keys.has_extension) {
    // Text stores its extension under "file exstension" and Finometer under "file extension".
    // These are two different keys in the file.
    std::string extension = ini.ReadString(section, keys.extension_key_misspelt ? "file exstension" : "file extension",
                                           current.file_extension);
    // Only truncates. Shorter values, including an empty one, are kept as read.
    if (extension.size() > kMaxExtension) extension.resize(kMaxExtension);
    s.file_extension = extension;
  }
  return s;
}

// Writes only the keys the table gives the format, with no range check, so Chart's section never
// gets an MBP, markers or MBP-switch key.
void WriteImporterSettings(IniFile& ini, ImportFormat format, const ImporterSettings& s) {
  const FormatKeys& keys = KeysOf(format);
  const auto section = keys.section;
  if (keys.has_extension)
    ini.WriteString(section, keys.extension_key_misspelt ? "file exstension" : "file extension",
                    s.file_extension.substr(0, kMaxExtension));
  ini.WriteInteger(section, "offset", s.offset);
  ini.WriteInteger(section, "RRI column", s.rri_column);
  ini.WriteInteger(section, "SBP column", s.sbp_column);
  if (keys.has_mbp) ini.WriteInteger(section, "MBP column", s.mbp_column);
  ini.WriteInteger(section, "DBP column", s.dbp_column);
  if (keys.has_markers) {
    ini.WriteInteger(section, "Markers column", s.markers_column);
    ini.WriteBool(section, "show markers", s.show_markers);
  }
  if (keys.has_mbp_switch) ini.WriteBool(section, "MBP", s.mbp_from_column);
  ini.WriteFloat(section, "gain", s.gain);
  ini.WriteInteger(section, "ECG format", s.ecg_format);
}

// Starts from the struct defaults (offset 0, columns 1 to 5, gain 1, RR intervals, MBP from a
// column) and sets only what differs for each format.
ImporterSettings FactoryImporterSettings(ImportFormat format) {
  ImporterSettings s;
  switch (format) {
    case ImportFormat::kCsv:
      // One heading row, then interval, systolic, mean, diastolic.
      s.offset = 1;
      break;
    case ImportFormat::kFinometer:
      // Beat time in s (running time scaled to ms), systolic, diastolic, mean;
      // the header length is found by the importer.
      s.rri_column = 1, s.sbp_column = 2, s.dbp_column = 3, s.mbp_column = 4, s.markers_column = 10;
      s.ecg_format = kEcgRunningTime;
      s.gain = 1000;
      s.file_extension = "TXT";
      break;
    case ImportFormat::kChart:
      // Column 1 is the export's time column; MBP is always calculated.
      s.rri_column = 2, s.sbp_column = 3, s.dbp_column = 4;
      break;
    // Text keeps the default columns 1 to 5 and sets only the extension.
    case ImportFormat::kText: s.file_extension = "TXT"; break;
    case ImportFormat::kNexfin:
      // Quoted heading row; time, systolic, diastolic, mean, heart rate, interbeat interval (ms).
      s.offset = 1;
      // Nexfin's interbeat interval is in column 6, after time, the three pressures and heart
      // rate.
      s.rri_column = 6, s.sbp_column = 2, s.dbp_column = 3, s.mbp_column = 4;
      break;
  }
  return s;
}

}  // namespace vx::varlab
