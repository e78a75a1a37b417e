#pragma once
// Result files of the FFT and autoregressive forms, as lines (the caller
// writes them with CR LF through common/text_file.h).
//
// Density file: two title lines, a column header and one line per spectral
// line (FFT: within the frequency axis; AR: 5000 lines, 0.0002 .. 1 Hz).
// Area table: the title lines, per chart the balance ratios and one line per
// enabled band (range, frequency of the largest value, absolute and n.u.
// power, percent of the total); the no-header form keeps only the band lines.
// A value undefined for the data (n.u. without power above the n.u. limit, a
// CCV of a zero mean, an AR spectrum of a constant input) is written as "n/a".
#include <string>
#include <vector>

#include "varlab/spectral/ar_spectrum.h"
#include "varlab/spectral/fft_spectrum.h"

namespace vx::spectral {

// What the file titles name: the data file, the start of the analysis window
// (s) and the blood pressure channel (1 SBP .. 4 PP).
struct SpectrumFileInfo {
  std::string DataFileTitle;
  double WindowStart = 0.0;
  int BPChannel = 1;
};

// Save As filter index of the spectrum forms: 1 density, 2 area table, 3 area
// table without header.
enum class SpectrumFileKind { kDensity = 1, kAreaTable = 2, kAreaTableNoHeader = 3 };

std::vector<std::string> FftResultFileLines(const FftPassResult& result, const FftState& state,
                                            const SpectrumFileInfo& info, SpectrumFileKind kind);

std::vector<std::string> ArResultFileLines(const ArPassResult& result, const ArState& state,
                                           const SpectrumFileInfo& info, SpectrumFileKind kind);

}  // namespace vx::spectral
