#pragma once
// The real recordings of the data folder: text/<record>.txt holds one line per
// sample, ECG in mV TAB arterial pressure in mmHg (0 without pressure). They
// become store samples as the text importer makes them: ECG x gain counts
// (the gain's sign is the invert option), pressure x 1.024 counts per mmHg.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vx::beatforge {

struct TextRecording {
  std::vector<int16_t> ecg, bp;
  std::vector<double> bp_mmhg;
  bool has_pressure = false;
};

// Throws VxError when the file cannot be read.
TextRecording ReadTextRecording(const std::filesystem::path& path, double ecg_gain);

}  // namespace vx::beatforge
