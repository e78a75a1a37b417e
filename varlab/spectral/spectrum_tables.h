#pragma once
// What the spectrum windows show of a chart's band powers: the band table
// (header, a row per enabled band, the total) and the balance read-outs, as
// text cells. Values undefined for the data read "n/a".
#include <string>
#include <vector>

#include "varlab/spectral/band_areas.h"

namespace vx::spectral {

using TextRows = std::vector<std::vector<std::string>>;

// Header ("  Range (Hz) ", " max Freq. (Hz)", ...), one row per enabled band
// (name, "min-max", frequency of the largest value, absolute and n.u. power,
// percent of the total) and "Total". A total absolute power of 0 leaves the
// band rows with their names only and the values unavailable.
TextRows BandTableRows(const std::array<BandArea, kBandCount>& bands, const BandPowers& powers,
                       const BandLimits& limits, bool pressure_chart);

struct RatioTexts {
  std::string lf_hf, lf_share, hf_share, ccv_lf, ccv_hf;
};

// The five balance figures with `decimals` decimals, "n/a" where unavailable.
RatioTexts FormatRatios(const BalanceRatios& ratios, int decimals);

}  // namespace vx::spectral
