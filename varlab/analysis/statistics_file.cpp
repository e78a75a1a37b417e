/*
 * Turns a StatResults into the lines of the Statistics results text file, and into single cell and
 * number texts. StatisticsResultLines writes a fixed header block, then one line per All Data
 * measure from kAllDataRows, then a Segmented Data section chosen by SegmentsValid and
 * too_many_segments. Each row is a label followed by five 14-character numbers from
 * StatFileNumber, and a missing value is printed as kUnavailable padded to the same width, so the
 * columns stay aligned.
 */
#include "varlab/analysis/statistics_file.h"

#include "common/number_format.h"

namespace vx::varlab {
namespace {

// Two blanks rather than an empty line; the tests compare lines against this exact text.
constexpr const char* kBlankLine = "  ";

// Pairs a label with a pointer to the StatResults member that holds the measure's five series
// values, so one loop prints every row.
struct FileRow {
  const char* label;
  SeriesValues StatResults::*values;
};

// The order of the file's All Data block; the golden file fixes it, so reordering or relabelling
// changes every written file.
constexpr FileRow kAllDataRows[] = {
    {"  Maximum          = ", &StatResults::Maximum},     {"  Minimum          = ", &StatResults::Minimum},
    {"  Max./Min.        = ", &StatResults::MaxMinRatio}, {"  Range            = ", &StatResults::Range},
    {"  Mean of NN       = ", &StatResults::MeanNN},      {"  Mean of dN (MSD) = ", &StatResults::MSD},
    {"  Median           = ", &StatResults::Median},      {"  95% Conf. Interv.= ", &StatResults::CI95},
    {"  99% Conf. Interv.= ", &StatResults::CI99},        {"  Coef. of Variance= ", &StatResults::CV},
    {"  Variance         = ", &StatResults::Variance},    {"  Std. Deviation   = ", &StatResults::SD},
    {"  Std. Error       = ", &StatResults::SE},          {"  SDSD             = ", &StatResults::SDSD},
    {"  RMSSD            = ", &StatResults::RMSSD},
};

constexpr FileRow kSegmentRows[] = {
    {"  SDANN            = ", &StatResults::SDANN},
    {"  SDNN Index       = ", &StatResults::SDNNIndex},
    {"  SDASD            = ", &StatResults::SDASD},
};

// The label, then RRI, SBP, MBP, DBP and PP, each padded to 14 characters with no separator
// between them.
std::string RowLine(const StatResults& results, const FileRow& row, int decimals) {
  std::string line = row.label;
  for (const auto& value : results.*row.values) line += StatFileNumber(value, decimals);
  return line;
}

}  // namespace

std::string StatFileNumber(const std::optional<double>& value, int decimals) {
  // 11 blanks plus the three characters of kUnavailable fill the same 14 characters as a formatted
  // number.
  if (!value) return std::string(14 - 3, ' ') + kUnavailable;
  return FormatFixed(*value, decimals, 14);
}

std::string SegmentedDataNote(const StatResults& results) {
  // Only the too-many-segments case has a reason to give; every other state yields the empty
  // string.
  if (!results.too_many_segments) return "";
  return "not computed: " + std::to_string(results.SegCount) + " segments, more than the " +
         std::to_string(kMaxSegments) + " the store holds";
}

std::string StatCellText(const std::optional<double>& value, int decimals, bool percent) {
  const std::string number = value ? FormatFixed(*value, decimals) : kUnavailable;
  // The " %" is added only to a present value, so a missing CV reads "n/a   " like any other
  // missing cell.
  return number + (percent && value ? " %" : "   ");
}

std::vector<std::string> StatisticsResultLines(const StatResults& results, const StatisticsFileInfo& info,
                                               int dec_extended) {
  std::vector<std::string> lines = {
      "SUMMARY STATISTICS",
      kBlankLine,
      kBlankLine,
      "  File Name        = " + info.data_file_title,
      "  File Size (smpl.)= " + results.BeatCountText,
      "  Created - date   = " + info.date_text,
      "          - time   = " + info.time_text,
      "  Duration         = " + FormatFixed(info.WinEnd - info.Tmin, 3, 14) + " s",
      "  Time range: from = " + FormatFixed(info.Tmin, 3, 14) + " s",
      "              to   = " + FormatFixed(info.WinEnd, 3, 14) + " s",
      "  Segment Length   = " + FormatInt(info.Tseg, 14) + " s",
      "  No. of Segments  = " + FormatFixed(results.SegCount, 0, 14),
      kBlankLine,
      kBlankLine,
      "All Data",
      "                           RRI (ms)    SBP (mmHg)    MBP (mmHg)     DBP (mmHg)    PP (mmHg)",
      kBlankLine,
  };
  for (const auto& row : kAllDataRows) lines.push_back(RowLine(results, row, dec_extended));
  lines.push_back(kBlankLine);
  lines.push_back(kBlankLine);
  // There are three outcomes. Valid segment results print their rows. Too many segments prints the
  // rows as unavailable, plus the note. Any other state adds nothing, so the file ends on the
  // second blank line.
  if (results.SegmentsValid) {
    lines.push_back("Segmented Data");
    lines.push_back(kBlankLine);
    for (const auto& row : kSegmentRows) lines.push_back(RowLine(results, row, dec_extended));
  } else if (results.too_many_segments) {
    // The rows stay, unavailable, so that a missing index is not read as zero.
    lines.push_back("Segmented Data");
    lines.push_back(kBlankLine);
    for (const auto& row : kSegmentRows) lines.push_back(row.label + StatFileNumber(std::nullopt, dec_extended));
    lines.push_back(kBlankLine);
    lines.push_back("  " + SegmentedDataNote(results));
  }
  return lines;
}

}  // namespace vx::varlab
