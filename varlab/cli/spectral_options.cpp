/*
 * Turns the spectral commands' options into a SpectralOptions. The bands start at the Task Force
 * limits. Each option that is read is taken out of `options.extra`, so whatever stays there is
 * unknown to every reader, and NoOptionsLeft refuses it. The first bad value ends the reading with
 * an error text; nullopt means every option read was sound.
 */
#include "varlab/cli/spectral_options.h"

#include <array>
#include <ostream>
#include <string_view>

#include "common/strings.h"
#include "varlab/settings/analysis_opening.h"

namespace vx::varlab::cli {
namespace {

// The position is the index into the BandLimits arrays, in the order TaskForceBands fills them.
constexpr std::array<std::string_view, spectral::kBandCount> kBandKeys = {"ULF", "VLF", "LF", "HF", "VHF"};
// Position + 1 is the bp_channel number: SBP gives 1 and PP gives 4.
constexpr std::array<std::string_view, 4> kChannelKeys = {"SBP", "MBP", "DBP", "PP"};

// Matches in any letter case; a name not listed gives nullopt.
std::optional<int> BandIndex(std::string_view name) {
  for (size_t i = 0; i < kBandKeys.size(); ++i)
    if (EqualsNoCase(kBandKeys[i], name)) return static_cast<int>(i);
  return std::nullopt;
}

// Takes option `name` out of `extra`.
std::optional<std::string> Take(AnalysisOptions& options, const std::string& name) {
  auto it = options.extra.find(name);
  if (it == options.extra.end()) return std::nullopt;
  std::string value = it->second;
  options.extra.erase(it);
  return value;
}

}  // namespace

spectral::BandLimits TaskForceBands(double sample_step_s) {
  spectral::BandLimits bands;
  bands.BandMin = {0.0, 0.003, 0.04, 0.15, 0.4};
  // VHF's top is the grid's Nyquist limit: with a 0.25 s step it is 0.5 / 0.25 = 2 Hz.
  bands.BandMax = {0.003, 0.04, 0.15, 0.4, 0.5 / sample_step_s};
  // ULF starts off; --ULF limits or --band-on ULF turn it on.
  bands.BandEnabled = {false, true, true, true, true};
  return bands;
}

std::optional<std::string> ReadSpectralOptions(AnalysisOptions& options, double sample_step_s,
                                               SpectralOptions& spectral) {
  spectral.bands = TaskForceBands(sample_step_s);
  if (auto channel = Take(options, "--channel")) {
    // 0 marks no match; a known name in any case sets 1 to 4 below.
    spectral.bp_channel = 0;
    for (size_t i = 0; i < kChannelKeys.size(); ++i)
      if (EqualsNoCase(kChannelKeys[i], *channel)) spectral.bp_channel = static_cast<int>(i) + 1;
    if (spectral.bp_channel == 0) return "--channel takes SBP, MBP, DBP or PP";
  }
  // Each band has its own option: --LF 0.04,0.15.
  for (size_t band = 0; band < kBandKeys.size(); ++band) {
    // Option names are looked up exactly, so --lf is not --LF and is left over as an unknown
    // option.
    const std::string key = "--" + ToUpperAscii(kBandKeys[band]);
    if (auto limits = Take(options, key)) {
      const auto low = ParseRealInRange(BeforeFirst(*limits, ','), 0, kHighestFrequencyHz);
      const auto high = ParseRealInRange(AfterFirst(*limits, ','), 0, kHighestFrequencyHz);
      // For example, --LF 0.05,0.2 gives MIN 0.05 and MAX 0.2, while 0.2,0.05 is refused because
      // MAX must exceed MIN.
      if (!low || !high || *high <= *low) return key + " needs MIN,MAX in Hz with MIN < MAX";
      spectral.bands.BandMin[band] = *low;
      spectral.bands.BandMax[band] = *high;
      // Typing limits also enables the band, ULF included.
      spectral.bands.BandEnabled[band] = true;
    }
  }
  // --band-on is applied before --band-off, so a band named in both ends up off.
  for (const char* switch_name : {"--band-on", "--band-off"}) {
    if (auto names = Take(options, switch_name)) {
      for (auto name : SplitOn(*names, ',')) {
        const auto band = BandIndex(name);
        if (!band) return std::string(switch_name) + " takes band names: ULF, VLF, LF, HF, VHF";
        spectral.bands.BandEnabled[*band] = std::string_view(switch_name) == "--band-on";
      }
    }
  }
  // --nu is a flag: its presence alone turns normalized units on.
  spectral.normalized_units = Take(options, "--nu").has_value();
  if (auto limit = Take(options, "--nu-low")) {
    const auto hz = ParseRealInRange(*limit, 0, 1);
    if (!hz) return "--nu-low needs a frequency from 0 to 1 Hz";
    spectral.nu_low_hz = *hz;
  }
  if (auto kind = Take(options, "--file")) {
    if (*kind == "density")
      spectral.file_kind = spectral::SpectrumFileKind::kDensity;
    else if (*kind == "area")
      spectral.file_kind = spectral::SpectrumFileKind::kAreaTable;
    else if (*kind == "area-noheader")
      spectral.file_kind = spectral::SpectrumFileKind::kAreaTableNoHeader;
    else
      return "--file takes density, area or area-noheader";
  }
  return std::nullopt;
}

bool CheckSpectrumWindow(const BeatSeriesStore& store, bool fft, std::ostream& err) {
  const auto refusal = CheckAnalysisOpening(fft ? AnalysisKind::kFft : AnalysisKind::kAutoregressive,
                                            store.ViewFirstSample, store.ViewLastSample, 0);
  // The refusal's text goes to `err`; true means the analysis may go on.
  if (refusal) err << refusal->text << "\n";
  return !refusal;
}

std::optional<std::string> NoOptionsLeft(const AnalysisOptions& options) {
  if (options.extra.empty()) return std::nullopt;
  // Only the first leftover option, in the map's sorted order, is named.
  return "unknown option " + options.extra.begin()->first;
}

}  // namespace vx::varlab::cli
