/*
 * Checks a CSV-family layout before conversion. CheckColumns refuses signal columns that share a
 * number, and IsPlausible reads the first data lines to see whether the R-R column fits the chosen
 * form. CsvFamilyLayout copies the importer settings into a ConversionLayout, where MBP column 0
 * means no MBP column.
 */
#include "varlab/io/beat_list_checks.h"

#include <optional>
#include <vector>

#include "common/text_file.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

// The most lines after the offset that IsPlausible reads.
constexpr int kPlausibilityLines = 100;

// The R-R field's value in ms before any interval rule (a clock time as it stands).
std::optional<double> RawRriValue(std::string_view field, const ConversionLayout& layout) {
  // A clock time is read from the raw field and is already in ms. Other numbers get the gain,
  // except heart rates, which stay in bpm.
  if (layout.clock_times && layout.form == RriForm::kRunningTime && field.find(':') != std::string_view::npos)
    return ClockTimeMs(field);
  const auto value = FieldValue(field);
  if (!value) return std::nullopt;
  return layout.form == RriForm::kHeartRate ? *value : *value * layout.gain;
}

}  // namespace

ColumnCheck CheckColumns(const ConversionLayout& layout, bool markers) {
  ColumnCheck check;
  const int rri = layout.rri_column, sbp = layout.sbp_column, dbp = layout.dbp_column, mbp = layout.mbp_column;
  // MBP column 0 means no MBP column, so it is compared only when set.
  if (rri == sbp || rri == dbp || (mbp > 0 && rri == mbp)) {
    check.error = kSameSignalColumn;
    return check;
  }
  // SBP and DBP on one column is allowed, with a warning only.
  if (sbp == dbp) check.warning = kSamePressureColumn;
  if (markers) {
    const int marker = layout.markers_column;
    if (marker == rri || marker == sbp || marker == dbp)
      check.error = kMarkerOnSignalColumn;
    else if (mbp > 0 && marker == mbp)
      check.error = kMarkerOnMbpColumn;
  }
  return check;
}

bool IsPlausible(const std::filesystem::path& source, const ConversionLayout& layout) {
  TextLineReader reader(source);
  if (!reader.IsOpen()) return false;
  std::string line, scratch;
  std::vector<std::string_view> fields;
  std::vector<double> values;
  const size_t needed = layout.form == RriForm::kRunningTime ? 2 : 1;
  while (reader.ReadLine(line, 1 << 16) && reader.LineNumber() <= layout.offset + kPlausibilityLines) {
    if (reader.LineNumber() <= layout.offset) continue;
    const std::string text = layout.unquote ? UnquoteCsvLine(line) : line;
    SplitDataLine(text, layout.separator, layout.clock_times, scratch, fields);
    auto at = [&](int column) -> std::string_view {
      return column >= 1 && column <= static_cast<int>(fields.size()) ? fields[static_cast<size_t>(column - 1)]
                                                                      : std::string_view();
    };
    // A line whose SBP or DBP does not convert is skipped, not refused.
    if (!FieldValue(at(layout.sbp_column)) || !FieldValue(at(layout.dbp_column))) continue;
    const auto value = RawRriValue(at(layout.rri_column), layout);
    if (!value) continue;
    values.push_back(*value);
    // A running time needs two values to give a step; the other forms need one.
    if (values.size() == needed) break;
  }
  if (values.size() < needed) return false;
  switch (layout.form) {
    case RriForm::kRunningTime: {
      // A clock time that falls back by more than half a day gains a day, so 23:59:59 to 00:00:01
      // steps 86399000 to 1000 ms, which is -86398000 + 86400000 = 2000 ms.
      const double step = RunningTimeStepMs(values[0], values[1], layout.clock_times);
      return step >= 0 && step <= kMaxImportedRriMs;
    }
    // The interval is judged after the gain: it must be at least 10 ms.
    case RriForm::kRrIntervals: return values[0] >= 10;
    case RriForm::kHeartRate: return values[0] >= 20;
  }
  return false;
}

}  // namespace vx::varlab

#include "varlab/settings/importer_settings.h"

namespace vx::varlab {

ConversionLayout CsvFamilyLayout(const ImporterSettings& settings) {
  ConversionLayout layout;
  layout.offset = settings.offset;
  layout.rri_column = settings.rri_column;
  layout.sbp_column = settings.sbp_column;
  layout.dbp_column = settings.dbp_column;
  // Without a checked MBP column, the converter computes MBP as DBP + (SBP - DBP) / 3.
  layout.mbp_column = settings.mbp_from_column ? settings.mbp_column : 0;
  layout.gain = settings.gain;
  // ecg_format is cast straight to RriForm, so its numbers must match the enum's values.
  layout.form = static_cast<RriForm>(settings.ecg_format);
  return layout;
}

}  // namespace vx::varlab
