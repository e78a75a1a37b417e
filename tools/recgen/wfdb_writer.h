#pragma once
// WFDB record writer: a ".hea" header and one signal file beside it holding
// every signal interleaved, in format 16, 212 or 80.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vx::recgen {

struct WfdbOutSignal {
  std::string description;
  std::string units;
  double gain = 200;  // ADC units per unit
  int baseline = 0;
};

// `frame(k, digital)` fills the ADC values of frame k, one per signal.
void WriteWfdbRecord(const std::filesystem::path& header_path, int format, double fs_hz, int64_t frames,
                     const std::vector<WfdbOutSignal>& signals,
                     const std::function<void(int64_t, std::vector<int>&)>& frame);

}  // namespace vx::recgen
