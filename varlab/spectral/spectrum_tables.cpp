/*
 * Turns a chart's band areas and powers into text cells for the band tables and balance read-outs
 * of the spectrum windows. The same "n/a" text appears wherever a value is undefined.
 */
#include "varlab/spectral/spectrum_tables.h"

#include "varlab/spectral/result_format.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::spectral {

TextRows BandTableRows(const std::array<BandArea, kBandCount>& bands, const BandPowers& powers,
                       const BandLimits& limits, bool pressure_chart) {
  TextRows rows;
  // The two absolute power headers differ only in their trailing blank.
  rows.push_back({"", "  Range (Hz) ", " max Freq. (Hz)", pressure_chart ? " Power (abs.) " : " Power (abs.)",
                  " Power (n.u.) ", "      %       "});
  // A zero total marks the chart as empty: every value cell reads "n/a" and no percent is divided
  // by it.
  const bool filled = powers.total_absolute != 0.0;
  const std::string unavailable(kUnavailableText);
  for (size_t b = 0; b < kBandCount; ++b) {
    if (!limits.BandEnabled[b]) continue;
    std::vector<std::string> row = {std::string(kBandNames[b]),
                                    FormatFixed(limits.BandMin[b], 3) + "-" + FormatFixed(limits.BandMax[b], 3)};
    if (filled) {
      row.push_back(FormatFixed(bands[b].largest_frequency, 3));
      row.push_back(FormatFixed(powers.absolute[b], 3));
      row.push_back(FormatFixedOrUnavailable(powers.normalized[b], 3));
      row.push_back(FormatFixed(powers.absolute[b] * 100.0 / powers.total_absolute, 2));
    } else {
      // The four cells keep each row as wide as the header's six columns.
      row.insert(row.end(), 4, unavailable);
    }
    rows.push_back(std::move(row));
  }
  // The total row leaves range and frequency blank and shows 100 as fixed text rather than a
  // summed percent.
  if (filled)
    rows.push_back({"Total", "", "", FormatFixed(powers.total_absolute, 3),
                    FormatFixedOrUnavailable(powers.total_normalized, 3), "100"});
  else
    rows.push_back({"Total", "", "", unavailable, unavailable, unavailable});
  return rows;
}

RatioTexts FormatRatios(const BalanceRatios& ratios, int decimals) {
  // Each unavailable figure reads "n/a" independently of the others.
  return {FormatFixedOrUnavailable(ratios.lf_hf, decimals), FormatFixedOrUnavailable(ratios.lf_share, decimals),
          FormatFixedOrUnavailable(ratios.hf_share, decimals), FormatFixedOrUnavailable(ratios.ccv_lf, decimals),
          FormatFixedOrUnavailable(ratios.ccv_hf, decimals)};
}

}  // namespace vx::spectral
