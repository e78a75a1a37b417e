#pragma once
// Detector presets: the factory values fit the fast heart rates of small
// animals; the "Human" values widen the time windows so that the systolic
// peak of a human pressure pulse (200-400 ms after the R peak) falls inside
// the search window and the R-wave timing rules fit human RR intervals.
// Only "zak", "contime", "scale", "SBPconst" and "DBPconst" differ.
#include <optional>
#include <string>
#include <string_view>

#include "beatforge/detect/detector_settings_file.h"

namespace vx::beatforge {

// "Small animal" or "Human", as the windows show it.
std::string_view PresetCaption(DetectorPreset preset);
// "animal" or "human", as the settings file and the command line spell it.
std::string_view PresetName(DetectorPreset preset);
std::optional<DetectorPreset> PresetFromName(std::string_view name);

std::string_view RPeakMethodName(RPeakMethod method);  // "slope" or "qrs"
std::optional<RPeakMethod> RPeakMethodFromName(std::string_view name);

// The detection in force as the import windows show it: "Human preset, QRS detector".
std::string DetectorInForceCaption(const DetectorSettings& settings);

// The defaults of a preset ("Default" in Preferences restores these).
DetectorSettings PresetDetectorSettings(DetectorPreset preset);
// Sets the preset's five values and the preset itself; the rest stays.
void ApplyDetectorPreset(DetectorSettings& settings, DetectorPreset preset);

}  // namespace vx::beatforge
