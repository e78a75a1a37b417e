/*
 * Builds the lines of the spectrum result files from finished FFT or autoregressive passes. Each
 * public function picks the density listing or the area table by file kind. Both forms share the
 * area table, which differs only in its titles and lead lines, while each density listing has its
 * own column header and frequency range. Chart values come through AreaChart, a bundle of
 * references into the pass result and state that is built for one call.
 */
#include "varlab/spectral/spectrum_result_files.h"

#include <array>

#include "common/number_format.h"
#include "varlab/spectral/result_format.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::spectral {
namespace {

constexpr const char* kBlank = "  ";  // a blank line of the result files
// Both headers label the absolute power column with fixed units, whatever the spectrum kind.
constexpr const char* kRriBandHeader = "  Range (Hz)    max Freq. (Hz)   Power (ms*ms)  Power (n.u.)       %       ";
constexpr const char* kBpBandHeader = "  Range (Hz)    max Freq. (Hz)   Power (PU*PU)  Power (n.u.)       %       ";

// The callers compute the end time as the start plus points times sample step.
std::string TimeRange(double start, double end) {
  return " from " + FloatToStr(start) + " to " + FloatToStr(end) + " s";
}

// What the area table needs of one chart.
struct AreaChart {
  // These references must not outlive the result and state they point into; the public functions
  // build the charts as temporaries for a single call.
  const BandLimits& limits;
  const std::array<BandArea, kBandCount>& bands;
  const BandPowers& powers;
  const BalanceRatios& ratios;
};

void AppendRatioBlock(std::vector<std::string>& lines, const AreaChart& chart) {
  // Without LF power no ratio line is written at all; without HF power only CCVLF is written.
  if (chart.powers.absolute[kLf] == 0.0) return;
  if (chart.powers.absolute[kHf] != 0.0) {
    lines.push_back("LF/HF = " + FormatFixedOrUnavailable(chart.ratios.lf_hf, 4));
    lines.push_back("LF/(LF+HF)= " + FormatFixedOrUnavailable(chart.ratios.lf_share, 4));
    lines.push_back("HF/(LF+HF)= " + FormatFixedOrUnavailable(chart.ratios.hf_share, 4));
    lines.push_back("CCVHF = " + FormatFixedOrUnavailable(chart.ratios.ccv_hf, 4) + " %");
  }
  lines.push_back("CCVLF = " + FormatFixedOrUnavailable(chart.ratios.ccv_lf, 4) + " %");
}

void AppendBandLines(std::vector<std::string>& lines, const AreaChart& chart) {
  const double total = chart.powers.total_absolute;
  // A zero total writes no band lines, which also keeps the percent column from dividing by zero.
  if (total == 0.0) return;
  for (int b = 0; b < kBandCount; ++b) {
    const auto at = static_cast<size_t>(b);
    // Disabled bands leave no line, so the number of lines depends on which bands are enabled.
    if (!chart.limits.BandEnabled[at]) continue;
    // The columns follow the header: range minimum and maximum, frequency of the largest value,
    // absolute power, n.u. power or "n/a", and percent of the total.
    lines.push_back(FormatFixed(chart.limits.BandMin[at], 3, 5) + "  " + FormatFixed(chart.limits.BandMax[at], 3) +
                    FormatFixed(chart.bands[at].largest_frequency, 3, 15) +
                    FormatFixed(chart.powers.absolute[at], 2, 15) +
                    FormatFixedOrUnavailable(chart.powers.normalized[at], 3, 15) +
                    FormatFixed(chart.powers.absolute[at] * 100.0 / total, 2, 15));
  }
}

// The area table shared by both forms; `lead` are the lines between the
// title lines and "RRI".
std::vector<std::string> AreaTableLines(const std::array<std::string, 2>& titles,
                                        const std::array<const char*, 2>& lead, std::string_view channel,
                                        const AreaChart& rri, const AreaChart& bp, bool with_header) {
  std::vector<std::string> lines;
  // The no-header form skips the titles, ratio blocks and column headers, so the RRI band lines
  // are followed directly by the pressure band lines.
  if (with_header) {
    lines.insert(lines.end(), {titles[0], titles[1], lead[0], lead[1], "RRI", " "});
    AppendRatioBlock(lines, rri);
    lines.insert(lines.end(), {" ", kRriBandHeader, " "});
  }
  AppendBandLines(lines, rri);
  if (with_header) {
    // Two blank lines separate the RRI section from the pressure channel's section, which is
    // titled by the channel name.
    lines.insert(lines.end(), {kBlank, kBlank, std::string(channel), " "});
    AppendRatioBlock(lines, bp);
    lines.insert(lines.end(), {" ", kBpBandHeader, " "});
  }
  AppendBandLines(lines, bp);
  return lines;
}

std::array<std::string, 2> FftTitles(const FftPassResult& result, const FftState& state, const SpectrumFileInfo& info) {
  const std::string kind(SpectrumKindName(state.SpectrumKind));
  // Example: a start of 10 s, 512 points and a 0.5 s step give a range from 10 to 266 s.
  return {"RR and " + std::string(ChannelName(info.BPChannel)) + " " + kind + " Spectrum of " + info.DataFileTitle +
              TimeRange(info.WindowStart, info.WindowStart + result.FftLength * result.SampleStep),
          "(" + std::to_string(result.FftLength) + " data points, " +
              std::string(WindowTitle(WindowFromIndex(state.WindowIndex))) + " Window, " +
              "res.=" + FormatFixed(result.df, 4) + " Hz/line)"};
}

std::array<std::string, 2> ArTitles(const ArPassResult& result, const SpectrumFileInfo& info) {
  // The resolution shown is the fixed AR grid resolution, not a figure derived from the data
  // length.
  return {std::string("RR ") + "Autoregressive" + " Spectrum of " + info.DataFileTitle +
              TimeRange(info.WindowStart, info.WindowStart + result.ArLength * result.SampleStep),
          "(" + std::to_string(result.ArLength) + " data points,   order = " + std::to_string(result.ModelOrder) +
              "   res.=" + FormatFixed(kArResolutionHz, 4) + " Hz)"};
}

std::optional<double> FftDensityValue(const FftChartResult& chart, bool normalized_units, int i) {
  // Asking for n.u. where the chart has none gives an empty value, so every line of that column
  // reads "n/a".
  if (normalized_units && !chart.nu_available) return std::nullopt;
  return chart.plotted[static_cast<size_t>(i)];
}

std::optional<double> ArDensityValue(const ArChartResult& chart, bool normalized_units, int k) {
  if (normalized_units && !chart.nu_available) return std::nullopt;
  return chart.Plotted(k);
}

std::vector<std::string> FftDensityLines(const FftPassResult& result, const FftState& state,
                                         const SpectrumFileInfo& info) {
  const auto titles = FftTitles(result, state, info);
  const std::string kind(SpectrumKindName(state.SpectrumKind));
  const std::string channel(ChannelName(info.BPChannel));
  std::vector<std::string> lines = {titles[0], titles[1], kBlank};
  // The header without n.u. always names s*s/Hz and mmHg*mmHg/Hz, whatever the spectrum kind.
  if (state.NormalizedUnits)
    lines.push_back("Freq.(Hz)     RRI-" + kind + "SD(n.u.)     " + channel + "-" + kind + "SD(n.u.)");
  else
    lines.push_back("Freq.(Hz)    RRI-" + kind + "SD (" + "s*s/Hz" + ")     " + channel + "-" + kind + "SD (" +
                    "mmHg*mmHg/Hz" + ")");
  lines.insert(lines.end(), {kBlank, kBlank});
  const LineScale scale{result.span, result.lines};
  // An automatic axis covers 0 up to the full span.
  const double axis_min = state.FrequencyAxis.automatic ? 0.0 : state.FrequencyAxis.minimum;
  const double axis_max = state.FrequencyAxis.automatic ? result.span : state.FrequencyAxis.maximum;
  // The loop stops at the first line whose next frequency lies above the axis maximum, so a line
  // is written only if the following line is still within it. Lines below the minimum are skipped
  // but do not stop the loop.
  for (int i = 0; i < result.lines && scale.Frequency(i + 1) <= axis_max; ++i) {
    if (scale.Frequency(i) < axis_min) continue;
    lines.push_back(FormatFixed(scale.Frequency(i), 5) + "  " +
                    FormatFixedOrUnavailable(FftDensityValue(result.rri, state.NormalizedUnits, i), 7, 15) + " " +
                    FormatFixedOrUnavailable(FftDensityValue(result.bp, state.NormalizedUnits, i), 7, 15));
  }
  return lines;
}

std::vector<std::string> ArDensityLines(const ArPassResult& result, const ArState& state,
                                        const SpectrumFileInfo& info) {
  const auto titles = ArTitles(result, info);
  const std::string channel(ChannelName(info.BPChannel));
  std::vector<std::string> lines = {titles[0], titles[1], kBlank};
  if (state.NormalizedUnits)
    lines.push_back("Freq.(Hz)     RRI-PSD(n.u.)     " + channel + "-PSD(n.u.)");
  else
    lines.push_back("Freq.(Hz)    RRI-PSD (" + std::string("s*s/Hz") + ")     " + channel + "-PSD (" + "mmHg*mmHg/Hz" +
                    ")");
  lines.insert(lines.end(), {kBlank, kBlank});
  // Always 5000 lines, 0.0002 .. 1 Hz; the grid has at least that many points.
  for (int k = 1; k <= kArDensityLines; ++k) {
    // The frequency column is computed from k alone, not read from the AR grid; the values come
    // from Plotted(k).
    lines.push_back(FormatFixed(k / 5000.0, 5) + "  " +
                    FormatFixedOrUnavailable(ArDensityValue(result.rri, state.NormalizedUnits, k), 7) + "  " +
                    FormatFixedOrUnavailable(ArDensityValue(result.bp, state.NormalizedUnits, k), 7));
  }
  return lines;
}

}  // namespace

std::vector<std::string> FftResultFileLines(const FftPassResult& result, const FftState& state,
                                            const SpectrumFileInfo& info, SpectrumFileKind kind) {
  // Any kind other than density yields the area table; only kAreaTable adds the header.
  if (kind == SpectrumFileKind::kDensity) return FftDensityLines(result, state, info);
  return AreaTableLines(FftTitles(result, state, info), {kBlank, kBlank}, ChannelName(info.BPChannel),
                        {state.Bands, result.rri.bands, result.rri.powers, result.rri.ratios},
                        {state.Bands, result.bp.bands, result.bp.powers, result.bp.ratios},
                        kind == SpectrumFileKind::kAreaTable);
}

std::vector<std::string> ArResultFileLines(const ArPassResult& result, const ArState& state,
                                           const SpectrumFileInfo& info, SpectrumFileKind kind) {
  if (kind == SpectrumFileKind::kDensity) return ArDensityLines(result, state, info);
  // The AR table's first lead line is a single blank, where the FFT table uses the two-space blank
  // line.
  return AreaTableLines(ArTitles(result, info), {" ", kBlank}, ChannelName(info.BPChannel),
                        {state.Bands, result.rri.bands, result.rri.powers, result.rri.ratios},
                        {state.Bands, result.bp.bands, result.bp.powers, result.bp.ratios},
                        kind == SpectrumFileKind::kAreaTable);
}

}  // namespace vx::spectral
