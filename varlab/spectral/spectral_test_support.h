#pragma once
// Fixtures shared by the spectral tests and benchmarks.
#include "varlab/spectral/band_areas.h"

namespace vx::spectral::test_support {

// The usual short-term HRV bands: ULF 0-0.0033, VLF 0.0033-0.04, LF 0.04-0.15,
// HF 0.15-0.4 and VHF 0.4-5 Hz, all enabled.
inline BandLimits StandardBands() {
  BandLimits bands;
  bands.BandMin = {0.0, 0.0033, 0.04, 0.15, 0.4};
  bands.BandMax = {0.0033, 0.04, 0.15, 0.4, 5.0};
  bands.BandEnabled = {true, true, true, true, true};
  return bands;
}

}  // namespace vx::spectral::test_support
