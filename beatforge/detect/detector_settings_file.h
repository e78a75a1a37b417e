#pragma once
// The detector settings in the settings file: section "R-wave Detector" (keys
// "constevnn", "convalr", "zak", "contime", "constev", "scale", "refst"),
// section "SBP/DBP Detector" ("SBPconst", "DBPconst") and the BP smoothing
// "smooth" of section "BIN Format". The preset ("preset": "animal" or "human")
// and the R-peak detector ("detector": "slope" or "qrs") are read first: the
// preset gives the defaults of the keys that are missing or unreadable.
#include "beatforge/detect/pressure_detector.h"
#include "beatforge/detect/r_wave_settings.h"
#include "common/ini_file.h"

namespace vx::beatforge {

enum class DetectorPreset { kSmallAnimal, kHuman };

struct DetectorSettings {
  DetectorPreset preset = DetectorPreset::kSmallAnimal;
  RWaveSettings r_wave;
  PressureSettings pressure;  // the BP calibration is not a setting
};

DetectorSettings ReadDetectorSettings(const IniFile& ini);
void WriteDetectorSettings(IniFile& ini, const DetectorSettings& settings);

}  // namespace vx::beatforge
