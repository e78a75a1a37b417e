#pragma once
// The detector settings in the settings file: section "R-wave Detector" (keys
// "constevnn", "convalr", "zak", "contime", "constev", "scale", "refst"),
// section "SBP/DBP Detector" ("SBPconst", "DBPconst") and the BP smoothing
// "smooth" of section "BIN Format". Missing or unreadable values keep the
// defaults of the struct.
#include "beatforge/detect/pressure_detector.h"
#include "beatforge/detect/r_wave_settings.h"
#include "common/ini_file.h"

namespace vx::beatforge {

struct DetectorSettings {
  RWaveSettings r_wave;
  PressureSettings pressure;  // the BP calibration is not a setting
};

DetectorSettings ReadDetectorSettings(const IniFile& ini);
void WriteDetectorSettings(IniFile& ini, const DetectorSettings& settings);

}  // namespace vx::beatforge
