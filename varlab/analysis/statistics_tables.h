#pragma once
// The cell texts of the Statistics form's three tables ("All Data",
// "Segmented Data", "File Info") and of its "Summary Statistics" report, from
// one computation. Measures without a value show kUnavailable.
#include <array>
#include <string>
#include <vector>

#include "varlab/analysis/statistics.h"
#include "varlab/analysis/statistics_file.h"

namespace vx::varlab {

using TextTable = std::vector<std::vector<std::string>>;

inline constexpr std::array<const char*, kSeriesCount> kSeriesHeaders = {"RRI (ms)", "SBP (mmHg)", "MBP (mmHg)",
                                                                         "DBP (mmHg)", "PP (mmHg)"};

// 16 rows x 6 columns: the header row, then one row per measure; Maximum,
// Minimum, Range and Median with `dec_basic` decimals, the rest with
// `dec_extended`.
TextTable AllDataTable(const StatResults& results, int dec_basic, int dec_extended);
// 3 rows x 6 columns: SDANN, SDNN Index, SDASD; zeros without segment
// results, kUnavailable with more segments than the store holds.
TextTable SegmentedDataTable(const StatResults& results, int dec_extended);
// 5 rows x 2 columns: file name, duration, time range, date and time, beats
// and segments.
TextTable FileInfoTable(const StatResults& results, const StatisticsFileInfo& info);

// The report's values: every number "%10.<dec_extended>f", times "%10.3f".
struct StatisticsReportFields {
  std::string file_name, size, date, time, duration, from, to, segment_length, segment_count;
  struct Row {
    std::string label;
    std::array<std::string, kSeriesCount> values;
  };
  std::vector<Row> all_data;   // 15 rows
  std::vector<Row> segmented;  // 3 rows, as SegmentedDataTable
  std::string segmented_note;  // SegmentedDataNote
};
StatisticsReportFields StatisticsReport(const StatResults& results, const StatisticsFileInfo& info, int dec_extended);

}  // namespace vx::varlab
