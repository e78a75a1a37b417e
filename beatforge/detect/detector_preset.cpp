/*
 * Maps presets and R-peak methods to names and back, and writes a preset's values into the
 * settings. Names must match exactly in lower case; anything else gives nullopt.
 */
#include "beatforge/detect/detector_preset.h"

namespace vx::beatforge {

std::string_view PresetCaption(DetectorPreset preset) {
  // Any preset other than kHuman is shown as "Small animal".
  return preset == DetectorPreset::kHuman ? "Human" : "Small animal";
}

std::string_view PresetName(DetectorPreset preset) { return preset == DetectorPreset::kHuman ? "human" : "animal"; }

std::optional<DetectorPreset> PresetFromName(std::string_view name) {
  if (name == "animal") return DetectorPreset::kSmallAnimal;
  if (name == "human") return DetectorPreset::kHuman;
  return std::nullopt;
}

std::string_view RPeakMethodName(RPeakMethod method) { return method == RPeakMethod::kQrs ? "qrs" : "slope"; }

std::optional<RPeakMethod> RPeakMethodFromName(std::string_view name) {
  if (name == "slope") return RPeakMethod::kSlope;
  if (name == "qrs") return RPeakMethod::kQrs;
  return std::nullopt;
}

DetectorSettings PresetDetectorSettings(DetectorPreset preset) {
  DetectorSettings settings;
  ApplyDetectorPreset(settings, preset);
  return settings;
}

void ApplyDetectorPreset(DetectorSettings& settings, DetectorPreset preset) {
  // Default-constructed settings hold the factory values. The small-animal preset therefore resets
  // the five values instead of keeping the current ones.
  const RWaveSettings factory_r;
  const PressureSettings factory_p;
  const bool human = preset == DetectorPreset::kHuman;
  // Only the preset and the five values change; constevnn, convalr, constev, refst, the method and
  // smooth keep their current values.
  settings.preset = preset;
  settings.r_wave.zak = human ? 500 : factory_r.zak;
  settings.r_wave.contime = human ? 200 : factory_r.contime;
  settings.r_wave.scale = human ? 3.0 : factory_r.scale;
  settings.pressure.sbp_const_ms = human ? 600 : factory_p.sbp_const_ms;
  settings.pressure.dbp_const_ms = human ? 550 : factory_p.dbp_const_ms;
}

std::string DetectorInForceCaption(const DetectorSettings& settings) {
  // A human preset with kQrs gives "Human preset, QRS detector".
  const char* detector = settings.r_wave.method == RPeakMethod::kQrs ? "QRS detector" : "slope detector";
  return std::string(PresetCaption(settings.preset)) + " preset, " + detector;
}

}  // namespace vx::beatforge
