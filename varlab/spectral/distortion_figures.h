#pragma once
// Distortion figures, on line powers (value^2 for amplitude/RMS spectra, the
// value for power spectra). The fundamental is the largest line above the DC
// region (the first PeakWidth / 2 lines); each tone's power is summed over
// +-PeakWidth / 2 lines around it; harmonics 2..THDHarmonics below the span;
// noise is everything else above the DC region.
//   THD = 100 sqrt(harmonics / fundamental) %   THD+N = 100 sqrt((harmonics + noise) / fundamental) %
//   SINAD = 10 log10(fundamental / (harmonics + noise)) dB   SNR = 10 log10(fundamental / noise) dB
//   SFDR = 10 log10(largest fundamental line / largest line outside it) dB
//   NF = 10 log10(noise / number of noise lines) dB (mean noise power per line)
// A figure whose denominator or argument is zero is unavailable (nullopt).
// No window or command asks for them; the FFT analysis computes them only
// when a figure is switched on in Distortion.
#include <optional>

namespace vx::spectral {

class TSpectrum;

struct DistortionSettings {
  bool THD = false;
  bool THDNoise = false;
  bool SINAD = false;
  bool SNR = false;
  bool SFDR = false;
  bool NF = false;
  int THDHarmonics = 25;
};

struct DistortionFigures {
  std::optional<double> thd_percent;
  std::optional<double> thd_noise_percent;
  std::optional<double> sinad_db;
  std::optional<double> snr_db;
  std::optional<double> sfdr_db;
  std::optional<double> noise_floor_db;
};

// `power_lines`: true when the spectrum's values are already powers.
DistortionFigures ComputeDistortion(const TSpectrum& spectrum, const DistortionSettings& settings, bool power_lines);

}  // namespace vx::spectral
