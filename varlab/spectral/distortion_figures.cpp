/*
 * Derives THD, THD+N, SINAD, SNR, SFDR and a noise floor from one spectrum. Lines become powers,
 * and the strongest line above the DC region is taken as the fundamental. The windows of the
 * fundamental and its harmonics are taken out in turn, and what remains is noise. Only the figures
 * enabled in the settings are filled.
 */
#include "varlab/spectral/distortion_figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "varlab/spectral/spectrum.h"

namespace vx::spectral {

DistortionFigures ComputeDistortion(const TSpectrum& spectrum, const DistortionSettings& settings, bool power_lines) {
  DistortionFigures figures;
  const bool any = settings.THD || settings.THDNoise || settings.SINAD || settings.SNR || settings.SFDR || settings.NF;
  const int lines = spectrum.Length();
  const int half = spectrum.PeakWidth() / 2;
  // Nothing is computed unless some figure is asked for and the spectrum is wider than one peak
  // window.
  if (!any || lines <= 2 * half + 1) return figures;
  std::vector<double> power(static_cast<size_t>(lines));
  for (int i = 0; i < lines; ++i) {
    const double v = spectrum.Values()[i];
    power[i] = power_lines ? v : v * v;
  }
  const int first = half;  // lines below are the DC region
  const int fundamental = static_cast<int>(std::max_element(power.begin() + first, power.end()) - power.begin());
  std::vector<bool> used(power.size(), false);
  for (int i = 0; i < first; ++i) used[i] = true;
  // Sums the window centre ± half, clipped to the spectrum and counting each line once. Lines
  // already taken by the DC region or an earlier window add nothing.
  auto take = [&](int centre) {
    double sum = 0.0;
    for (int i = std::max(0, centre - half); i <= std::min(lines - 1, centre + half); ++i) {
      if (!used[i]) sum += power[i];
      used[i] = true;
    }
    return sum;
  };
  const double fundamental_power = take(fundamental);
  double harmonic_power = 0.0;
  for (int h = 2; h <= settings.THDHarmonics; ++h) {
    const long centre = static_cast<long>(h) * fundamental;
    if (centre >= lines) break;
    harmonic_power += take(static_cast<int>(centre));
  }
  double noise_power = 0.0;
  int noise_lines = 0;
  double largest_spur = 0.0;
  for (int i = first; i < lines; ++i) {
    const bool near_fundamental = std::abs(i - fundamental) <= half;
    // Harmonic lines count as spurs too; only the fundamental's own window is left out.
    if (!near_fundamental) largest_spur = std::max(largest_spur, power[i]);
    if (!used[i]) {
      noise_power += power[i];
      ++noise_lines;
    }
  }
  auto ratio_db = [](double num, double den) -> std::optional<double> {
    if (!(num > 0.0) || !(den > 0.0)) return std::nullopt;
    return 10.0 * std::log10(num / den);
  };
  auto percent = [&](double part) -> std::optional<double> {
    if (!(fundamental_power > 0.0)) return std::nullopt;
    // An amplitude ratio: harmonic power 0.01 against a fundamental power of 1 gives 10 %.
    return 100.0 * std::sqrt(part / fundamental_power);
  };
  if (settings.THD) figures.thd_percent = percent(harmonic_power);
  if (settings.THDNoise) figures.thd_noise_percent = percent(harmonic_power + noise_power);
  if (settings.SINAD) figures.sinad_db = ratio_db(fundamental_power, harmonic_power + noise_power);
  if (settings.SNR) figures.snr_db = ratio_db(fundamental_power, noise_power);
  // Compares the fundamental's single line, not its window sum, with the largest spur.
  if (settings.SFDR) figures.sfdr_db = ratio_db(power[fundamental], largest_spur);
  // Mean noise power per remaining line, in dB.
  if (settings.NF && noise_lines > 0 && noise_power > 0.0)
    figures.noise_floor_db = 10.0 * std::log10(noise_power / noise_lines);
  return figures;
}

}  // namespace vx::spectral
