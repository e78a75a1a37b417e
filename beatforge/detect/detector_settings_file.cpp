/*
 * Reads and writes the detector settings in the settings file. Reading starts from the defaults of
 * the named preset, or of the small-animal preset when the name is missing or unknown, then
 * overrides each key found. Writing stores every key, including the preset and detector names, so
 * none falls back to a default on the next read.
 */
#include "beatforge/detect/detector_settings_file.h"

#include "beatforge/detect/detector_preset.h"

namespace vx::beatforge {
namespace {

constexpr std::string_view kRWaveSection = "R-wave Detector";
constexpr std::string_view kPressureSection = "SBP/DBP Detector";
constexpr std::string_view kSmoothSection = "BIN Format";

// The value ReadInteger returns, or `fallback` when the key is missing, is narrowed to int.
int ReadInt(const IniFile& ini, std::string_view section, std::string_view key, int fallback) {
  return static_cast<int>(ini.ReadInteger(section, key, fallback));
}

}  // namespace

DetectorSettings ReadDetectorSettings(const IniFile& ini) {
  const auto preset = PresetFromName(ini.ReadString(kRWaveSection, "preset"));
  // The preset is read first because its values are the fallbacks for the reads below: a missing
  // "zak" under "human" gives 500, not the factory value.
  DetectorSettings s = PresetDetectorSettings(preset.value_or(DetectorPreset::kSmallAnimal));
  RWaveSettings& r = s.r_wave;
  // An unknown or missing detector name keeps the method of the preset defaults.
  r.method = RPeakMethodFromName(ini.ReadString(kRWaveSection, "detector")).value_or(r.method);
  r.constevnn = ReadInt(ini, kRWaveSection, "constevnn", r.constevnn);
  r.convalr = ReadInt(ini, kRWaveSection, "convalr", r.convalr);
  r.zak = ReadInt(ini, kRWaveSection, "zak", r.zak);
  r.contime = ReadInt(ini, kRWaveSection, "contime", r.contime);
  r.constev = ReadInt(ini, kRWaveSection, "constev", r.constev);
  r.scale = ini.ReadFloat(kRWaveSection, "scale", r.scale);
  r.refst = ReadInt(ini, kRWaveSection, "refst", r.refst);
  PressureSettings& p = s.pressure;
  p.sbp_const_ms = ReadInt(ini, kPressureSection, "SBPconst", p.sbp_const_ms);
  p.dbp_const_ms = ReadInt(ini, kPressureSection, "DBPconst", p.dbp_const_ms);
  // The BP smoothing is read from "BIN Format" but is held in PressureSettings.
  p.smooth = ReadInt(ini, kSmoothSection, "smooth", p.smooth);
  return s;
}

void WriteDetectorSettings(IniFile& ini, const DetectorSettings& s) {
  const RWaveSettings& r = s.r_wave;
  // The preset and the method are written as names, which PresetFromName and RPeakMethodFromName
  // parse back when the settings are read.
  ini.WriteString(kRWaveSection, "preset", PresetName(s.preset));
  ini.WriteString(kRWaveSection, "detector", RPeakMethodName(r.method));
  ini.WriteInteger(kRWaveSection, "constevnn", r.constevnn);
  ini.WriteInteger(kRWaveSection, "convalr", r.convalr);
  ini.WriteInteger(kRWaveSection, "zak", r.zak);
  ini.WriteInteger(kRWaveSection, "contime", r.contime);
  ini.WriteInteger(kRWaveSection, "constev", r.constev);
  ini.WriteFloat(kRWaveSection, "scale", r.scale);
  ini.WriteInteger(kRWaveSection, "refst", r.refst);
  ini.WriteInteger(kPressureSection, "SBPconst", s.pressure.sbp_const_ms);
  ini.WriteInteger(kPressureSection, "DBPconst", s.pressure.dbp_const_ms);
  ini.WriteInteger(kSmoothSection, "smooth", s.pressure.smooth);
}

}  // namespace vx::beatforge
