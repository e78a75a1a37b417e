/*
 * Builds the Statistics form's All Data, Segmented Data and File Info tables, and the report
 * fields, from one StatResults. Rows come from the constexpr tables kAllData and kSegmented, and
 * each row holds a pointer to the StatResults member it reads. The form and the report therefore
 * share labels and values but not order: the report walks kAllData through kReportOrder. Segment
 * indices pass through SegmentValue, which shows missing segment results as zero and an over-limit
 * segment count as unavailable. Table cells come from StatCellText; report numbers are
 * right-aligned in kReportWidth characters.
 */
#include "varlab/analysis/statistics_tables.h"

#include "common/number_format.h"

namespace vx::varlab {
namespace {

// kBasic rows take the caller's dec_basic and kExtended rows take dec_extended; only Maximum,
// Minimum, Range and Median are basic.
enum class Decimals { kBasic, kExtended };

// table_label is the form's text with a trailing colon and report_label the report's text; percent
// marks the one row, CV, whose cell ends in " %".
struct Measure {
  const char* table_label;
  const char* report_label;
  SeriesValues StatResults::*values;
  Decimals decimals;
  bool percent;
};

// The order of the form's table; the report lists the same measures in its
// own order (kReportOrder).
constexpr Measure kAllData[] = {
    {"Maximum:", "Maximum", &StatResults::Maximum, Decimals::kBasic, false},
    {"Minimum:", "Minumum", &StatResults::Minimum, Decimals::kBasic, false},
    {"Max./Min.:", "Max./Min.", &StatResults::MaxMinRatio, Decimals::kExtended, false},
    {"Range:", "Range", &StatResults::Range, Decimals::kBasic, false},
    {"Mean of NN:", "Mean of NN", &StatResults::MeanNN, Decimals::kExtended, false},
    {"Mean of dNN (MSD):", "Mean of dNN (MSD)", &StatResults::MSD, Decimals::kExtended, false},
    {"Median:", "Median", &StatResults::Median, Decimals::kBasic, false},
    {"95 % Conf. Int.:", "95 % Conf. Interval", &StatResults::CI95, Decimals::kExtended, false},
    {"99 % Conf. Int.:", "99 % Conf. Interval", &StatResults::CI99, Decimals::kExtended, false},
    {"Coef. of Variance:", "Coef. of Variance", &StatResults::CV, Decimals::kExtended, true},
    {"Variance:", "Variance", &StatResults::Variance, Decimals::kExtended, false},
    {"Std. Dev. (SDNN):", "Std. Dev. (SDNN)", &StatResults::SD, Decimals::kExtended, false},
    {"Std. Error (SENN):", "Std. Error (SENN)", &StatResults::SE, Decimals::kExtended, false},
    {"SDSD:", "SDSD", &StatResults::SDSD, Decimals::kExtended, false},
    {"RMSSD:", "RMSSD", &StatResults::RMSSD, Decimals::kExtended, false},
};
// Indices into kAllData in the report's order.
constexpr int kReportOrder[] = {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 7, 8, 9};

// One label serves both the table and the report; segment rows always use dec_extended.
struct SegmentMeasure {
  const char* label;
  SeriesValues StatResults::*values;
};
constexpr SegmentMeasure kSegmented[] = {
    {"SDANN", &StatResults::SDANN}, {"SDNN Index", &StatResults::SDNNIndex}, {"SDASD", &StatResults::SDASD}};

// The width of every report field built in StatisticsReport: numbers, times and counts alike.
constexpr int kReportWidth = 10;

std::string ReportNumber(const std::optional<double>& value, int decimals) {
  // Seven blanks plus "n/a" fill the same ten characters as a formatted number.
  if (!value) return std::string(kReportWidth - 3, ' ') + kUnavailable;
  return FormatFixed(*value, decimals, kReportWidth);
}

// Without segment results the segment indices show as zeros; with more
// segments than the store holds they are unavailable, never a zero result.
std::optional<double> SegmentValue(const StatResults& results, const SegmentMeasure& measure, int series) {
  // This is checked before SegmentsValid, so an over-limit count is never shown as zero, whatever
  // SegmentsValid holds.
  if (results.too_many_segments) return std::nullopt;
  // Without segment results, for example a window shorter than two segment lengths, 0.0 is
  // formatted like a real value.
  if (!results.SegmentsValid) return 0.0;
  return (results.*measure.values)[static_cast<size_t>(series)];
}

}  // namespace

TextTable AllDataTable(const StatResults& results, int dec_basic, int dec_extended) {
  TextTable table;
  // The empty first cell sits above the label column, which makes the header six cells wide like
  // every measure row.
  std::vector<std::string> header = {""};
  for (const char* title : kSeriesHeaders) header.emplace_back(title);
  table.push_back(header);
  for (const Measure& measure : kAllData) {
    std::vector<std::string> row = {measure.table_label};
    const int decimals = measure.decimals == Decimals::kBasic ? dec_basic : dec_extended;
    // The five cells follow the series order of SeriesValues, matching kSeriesHeaders; only CV
    // passes percent.
    for (const auto& value : results.*measure.values) row.push_back(StatCellText(value, decimals, measure.percent));
    table.push_back(row);
  }
  return table;
}

// There is no header row: three rows, each a label plus five cells from SegmentValue.
TextTable SegmentedDataTable(const StatResults& results, int dec_extended) {
  TextTable table;
  for (const SegmentMeasure& measure : kSegmented) {
    std::vector<std::string> row = {measure.label};
    for (int s = 0; s < kSeriesCount; ++s) row.push_back(StatCellText(SegmentValue(results, measure, s), dec_extended));
    table.push_back(row);
  }
  return table;
}

TextTable FileInfoTable(const StatResults& results, const StatisticsFileInfo& info) {
  // Times have two decimals and a "  s" suffix, counts have none, and Tseg is a plain integer. One
  // beat, no segments and Tseg 60 give "   1,   0 x 60 s".
  return {
      {"File Name", "   " + info.data_file_title},
      {"Duration", "   " + FormatFixed(info.WinEnd - info.Tmin, 2) + "  s"},
      {"Time Range", "   from " + FormatFixed(info.Tmin, 2) + " to " + FormatFixed(info.WinEnd, 2) + "  s"},
      {"Created (Date, Time)", "   " + info.date_text + "  -  " + info.time_text},
      {"Beats, Segments", "   " + FormatFixed(results.BeatCount, 0) + ",   " + FormatFixed(results.SegCount, 0) +
                              " x " + std::to_string(info.Tseg) + " s"},
  };
}

StatisticsReportFields StatisticsReport(const StatResults& results, const StatisticsFileInfo& info, int dec_extended) {
  StatisticsReportFields fields;
  fields.file_name = info.data_file_title;
  fields.size = results.BeatCountText;
  fields.date = info.date_text;
  fields.time = info.time_text;
  fields.duration = FormatFixed(info.WinEnd - info.Tmin, 3, kReportWidth);
  fields.from = FormatFixed(info.Tmin, 3, kReportWidth);
  fields.to = FormatFixed(info.WinEnd, 3, kReportWidth);
  fields.segment_length = FormatInt(info.Tseg, kReportWidth);
  fields.segment_count = FormatFixed(results.SegCount, 0, kReportWidth);
  // kReportOrder places Variance, SD, SE, SDSD and RMSSD ahead of the two confidence intervals and
  // CV, which end the list. Each index appears once, so all 15 measures are written.
  for (const int index : kReportOrder) {
    const Measure& measure = kAllData[index];
    StatisticsReportFields::Row row{measure.report_label, {}};
    for (int s = 0; s < kSeriesCount; ++s)
      row.values[static_cast<size_t>(s)] =
          ReportNumber((results.*measure.values)[static_cast<size_t>(s)], dec_extended);
    fields.all_data.push_back(row);
  }
  for (const SegmentMeasure& measure : kSegmented) {
    StatisticsReportFields::Row row{measure.label, {}};
    for (int s = 0; s < kSeriesCount; ++s)
      row.values[static_cast<size_t>(s)] = ReportNumber(SegmentValue(results, measure, s), dec_extended);
    fields.segmented.push_back(row);
  }
  // This is empty unless too_many_segments is set, so the report can show it unconditionally.
  fields.segmented_note = SegmentedDataNote(results);
  return fields;
}

}  // namespace vx::varlab
