#pragma once
// Options of the spectral commands: the blood pressure channel, the frequency
// bands, the n.u. limit and the results file kind.
#include <optional>
#include <string>

#include "varlab/cli/window_options.h"
#include "varlab/spectral/band_areas.h"
#include "varlab/spectral/spectrum_result_files.h"

namespace vx::varlab::cli {

// The largest frequency an option may give: far above any beat series'
// Nyquist limit, so a typed value never overflows an axis or band index.
constexpr double kHighestFrequencyHz = 1000.0;

struct SpectralOptions {
  int bp_channel = 1;  // 1 SBP, 2 MBP, 3 DBP, 4 PP
  spectral::BandLimits bands;
  bool normalized_units = false;
  double nu_low_hz = 0.04;
  spectral::SpectrumFileKind file_kind = spectral::SpectrumFileKind::kDensity;
};

// Bands after the 1996 Task Force standards: ULF 0-0.003 Hz (off), VLF
// 0.003-0.04, LF 0.04-0.15, HF 0.15-0.4, VHF 0.4 up to the grid's Nyquist limit.
spectral::BandLimits TaskForceBands(double sample_step_s);

// Reads --channel, --ULF/--VLF/--LF/--HF/--VHF MIN,MAX, --band-on NAMES, --band-off NAMES, --nu,
// --nu-low HZ and --file from `options.extra`, removing what it reads.
std::optional<std::string> ReadSpectralOptions(AnalysisOptions& options, double sample_step_s,
                                               SpectralOptions& spectral);

// The window must hold more than 64 samples.
bool CheckSpectrumWindow(const BeatSeriesStore& store, bool fft, std::ostream& err);

// Rejects whatever option nobody read.
std::optional<std::string> NoOptionsLeft(const AnalysisOptions& options);

}  // namespace vx::varlab::cli
