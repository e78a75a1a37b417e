/*
 * Turns TrendResults into the lines of the Trend results text file: a fixed header, the RRI block
 * and then the block of one blood-pressure channel. AddSeries writes each block as the
 * whole-record row, the window row when the main window is zoomed, and one numbered row per time
 * segment. Each row holds the time limits followed by A, B, R squared and SEE in 14-character
 * columns.
 */
#include "varlab/analysis/trend_file.h"

#include "common/number_format.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::varlab {
namespace {

constexpr const char* kBlankLine = "  ";

// Each of the four values goes in its own 14-character column; an absent value is written however
// AlignedNumber writes it.
std::string FitValues(const LineFit& fit, int dec) {
  return AlignedNumber(fit.CoefA, dec, 14) + AlignedNumber(fit.CoefB, dec, 14) + AlignedNumber(fit.RSquared, dec, 14) +
         AlignedNumber(fit.SEE, dec, 14);
}

void AddSeries(std::vector<std::string>& lines, const TrendResults& results, int series, const TrendFileInfo& info,
               int dec) {
  // The whole-record row always runs from 0 to the record duration, whatever the window.
  lines.push_back(FormatFixed(0, 3, 10) + FormatFixed(info.RecordDuration, 3, 10) +
                  FitValues(results.whole[series], dec));
  if (info.zoomed) {
    // The zoomed case adds a blank line and the window row, two lines per block and four over both
    // blocks.
    lines.push_back(kBlankLine);
    lines.push_back(FormatFixed(info.Tmin, 3, 10) + FormatFixed(info.Tmax, 3, 10) +
                    FitValues(results.window[series], dec));
  }
  lines.push_back(kBlankLine);
  const auto& segments = results.segments[series];
  for (size_t m = 0; m < segments.size(); ++m) {
    const long long start = static_cast<long long>(m) * info.Tseg;
    // Rows are numbered from 1 and show whole seconds: with Tseg 3 the first row reads 1, 0 and 3.
    lines.push_back(FormatInt(static_cast<long long>(m) + 1, 3) + FormatInt(start, 7) +
                    FormatInt(start + info.Tseg, 10) + FitValues(segments[m], dec));
  }
}

}  // namespace

std::string TrendTitle(const std::string& data_file_title, double tmin, double tmax) {
  return "Trend Analysis of " + data_file_title + " from " + FloatToStr(tmin) + " to " + FloatToStr(tmax) + " s";
}

std::vector<std::string> TrendResultLines(const TrendResults& results, const TrendFileInfo& info, int dec_extended) {
  std::vector<std::string> lines = {
      "TREND ANALYSIS",
      "of " + info.data_file_title + " from " + FloatToStr(info.Tmin) + " to " + FloatToStr(info.Tmax) + " s",
      kBlankLine,
      kBlankLine,
      "  Curvefit Equation : Linear  Y = A + B*X",
      kBlankLine,
      kBlankLine,
      "     from       to       Coef. A       Coef. B         R*R         SEE",
      kBlankLine,
      "RRI",
      kBlankLine,
  };
  // Series 0 is RRI.
  AddSeries(lines, results, 0, info, dec_extended);
  lines.push_back(kBlankLine);
  lines.push_back(kBlankLine);
  lines.push_back(std::string(spectral::ChannelName(info.bp_channel)));
  lines.push_back(kBlankLine);
  // The channel number is used as the series index for 1 to 4; any other value falls back to
  // series 1 while the heading still names the given channel.
  AddSeries(lines, results, info.bp_channel >= 1 && info.bp_channel <= 4 ? info.bp_channel : 1, info, dec_extended);
  return lines;
}

}  // namespace vx::varlab
