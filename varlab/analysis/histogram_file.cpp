/*
 * Builds the Histogram results file as text lines and supplies the row list of the on-screen
 * results table. HistogramResultLines writes a header and then one line per entry of kFileRows,
 * holding the five series' values side by side. It ends with the class table of RRI and then those
 * of the four BP series, each table closed by its bar count. File rows and table rows both read a
 * measure through a plain function pointer, so an absent measure reaches AlignedNumber and is
 * written as its unavailable text.
 */
#include "varlab/analysis/histogram_file.h"

#include "common/number_format.h"
#include "varlab/analysis/segmented_file.h"
#include "varlab/analysis/statistics_file.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::varlab {
namespace {

constexpr const char* kBlankLine = "  ";

// The label carries its own padding and the "= ", so every value column starts at the same place;
// capture-free lambdas convert to this function pointer, which lets kFileRows be constexpr.
struct FileRow {
  const char* label;
  std::optional<double> (*value)(const HistogramSeries& h);
};

// The class interval is the width W itself, also with a single class.
std::optional<double> WidthOf(const HistogramSeries& h) { return h.ClassWidth; }

// The file writes these lines in this order; each label is 22 characters wide and each value takes
// 14, under the column header written above them.
constexpr FileRow kFileRows[] = {
    {"  Class Interval    = ", WidthOf},
    {"  Mean              = ", [](const HistogramSeries& h) { return h.HistMean; }},
    {"  Std. Deviation    = ", [](const HistogramSeries& h) { return h.HistSD; }},
    {"  Std. Error        = ", [](const HistogramSeries& h) { return h.HistSE; }},
    {"  Mode              = ", [](const HistogramSeries& h) { return h.HistMode; }},
    {"  Median            = ", [](const HistogramSeries& h) { return h.Median; }},
    {"  F(x) Upper        = ", [](const HistogramSeries& h) { return h.GaussPeak; }},
    {"  Uncertainty       = ", [](const HistogramSeries& h) { return h.HistUncertainty; }},
    {"  Dispersion        = ", [](const HistogramSeries& h) { return h.HistDispersion; }},
    {"  Skeweness         = ", [](const HistogramSeries& h) { return h.HistSkewness; }},
    {"  Kurtosis          = ", [](const HistogramSeries& h) { return h.HistKurtosis; }},
    {"  Variability Index = ", [](const HistogramSeries& h) { return h.VariabilityIndex; }},
};

// One line per class with lower limit, upper limit and Quantity, separated by tabs; e.g. a single
// class centred at 600 with W 50 and Ns 40 gives "   575\t625\t40".
void AddClassLines(std::vector<std::string>& lines, const HistogramSeries& h) {
  for (int k = 0; k < h.range.ClassCount; ++k) {
    // Only the lower limit is clamped: a first class centred at 0 with W 50 starts at -25, which
    // is shown as "0".
    lines.push_back("   " + ClassLimitText(h.ClassCentre[k] - h.ClassWidth / 2, true) + "\t" +
                    ClassLimitText(h.ClassCentre[k] + h.ClassWidth / 2, false) + "\t" + FormatInt(h.Quantity(k)));
  }
  // The count is nb, empty classes included.
  lines.push_back("No. of Bars = " + FormatInt(h.range.ClassCount));
}

}  // namespace

// Built once on first call; the returned reference stays valid for the program's life. Unlike the
// file, the class interval comes last and is flagged for four decimals.
const std::vector<HistogramRow>& HistogramTableRows() {
  static const std::vector<HistogramRow> rows = {
      {"Mean", [](const HistogramSeries& h) { return h.HistMean; }, false},
      {"Std.Dev.", [](const HistogramSeries& h) { return h.HistSD; }, false},
      {"Mode", [](const HistogramSeries& h) { return h.HistMode; }, false},
      {"Median", [](const HistogramSeries& h) { return h.Median; }, false},
      {"Dispersion", [](const HistogramSeries& h) { return h.HistDispersion; }, false},
      {"Skeweness", [](const HistogramSeries& h) { return h.HistSkewness; }, false},
      {"Kurtosis", [](const HistogramSeries& h) { return h.HistKurtosis; }, false},
      {"F(x) Upper", [](const HistogramSeries& h) { return h.GaussPeak; }, false},
      {"Uncertainty", [](const HistogramSeries& h) { return h.HistUncertainty; }, false},
      {"Variability Ind.", [](const HistogramSeries& h) { return h.VariabilityIndex; }, false},
      {"Class Interval", WidthOf, true},
  };
  return rows;
}

std::string HistogramTitle(const std::string& data_file_title, double tmin, double win_end) {
  return "Histogram of " + data_file_title + " from " + FloatToStr(tmin) + " to " + FloatToStr(win_end) + " s";
}

// dec_extended sets the decimals of every value in the measure block, the class interval included
// (W 50 with 2 gives "50.00").
std::vector<std::string> HistogramResultLines(const std::array<HistogramSeries, kSeriesCount>& all,
                                              const HistogramFileInfo& info, int dec_extended) {
  std::vector<std::string> lines = {
      "HISTOGRAM ANALYSIS",
      "of " + info.data_file_title + " from " + FloatToStr(info.Tmin) + " to " + FloatToStr(info.WinEnd) + " s",
      kBlankLine,
      kBlankLine,
      "                           RRI (ms)    SBP (mmHg)    MBP (mmHg)     DBP (mmHg)     PP (mmHg)",
      kBlankLine,
  };
  for (const auto& row : kFileRows) {
    std::string line = row.label;
    // Columns follow the array order, which matches the header: RRI, SBP, MBP, DBP, PP.
    for (const auto& h : all) line += AlignedNumber(row.value(h), dec_extended, 14);
    lines.push_back(line);
  }
  lines.push_back(kBlankLine);
  lines.push_back(kBlankLine);
  lines.push_back("  RRI");
  lines.push_back("RR from  <=> to              Quantity");
  // Series 0 is RRI; its table header says "RR" and is spaced differently from the BP headers.
  AddClassLines(lines, all[0]);
  lines.push_back(kBlankLine);
  lines.push_back("  BP");
  // Series 1 to 4 share the "BP" heading; each table is headed by its channel name, e.g. "SBP" for
  // 1.
  for (int s = 1; s < kSeriesCount; ++s) {
    lines.push_back(kBlankLine);
    lines.push_back(std::string(spectral::ChannelName(s)) + " from  <=> to            Quantity");
    AddClassLines(lines, all[s]);
  }
  return lines;
}

}  // namespace vx::varlab
