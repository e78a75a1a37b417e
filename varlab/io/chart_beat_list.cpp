// PowerLab Chart text exports: a header of "Name=value" lines, then TAB-
// separated sample lines that start with a time. Beat-by-beat channels repeat
// their value on every sample line until the next beat, so a beat is written
// only when the R-R field's text changes. MBP is always calculated.
#include "common/strings.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

constexpr int kLastHeaderProbe = 30;

}  // namespace

ShapeCheck CheckChartShape(const std::filesystem::path& source, const ImporterSettings&) {
  ShapeCheck check;
  const auto lines = ReadFirstLines(source, std::max(kPreviewLines, kLastHeaderProbe));
  if (lines) {
    // Line 1 is never data: the export always starts with its header.
    for (int i = 1; i < kLastHeaderProbe && i < static_cast<int>(lines->size()); ++i) {
      const std::string first = ReplaceChar(TrimSpace(BeforeFirst((*lines)[static_cast<size_t>(i)], '\t')), ',', '.');
      if (!ParseReal(first)) continue;
      BeatListShape shape;
      shape.header_lines = i;
      shape.preview.assign(lines->begin(),
                           lines->begin() + std::min<std::ptrdiff_t>(std::ssize(*lines), kPreviewLines));
      check.shape = std::move(shape);
      return check;
    }
  }
  check.format_description = kChartFormatDescription;
  return check;
}

ImportValidation ValidateChart(const std::filesystem::path&, const BeatListShape&, ImporterSettings& settings) {
  ImportValidation validation;
  ConversionLayout& layout = validation.layout;
  layout.offset = settings.offset;
  layout.separator = '\t';
  layout.write_on_change = true;
  layout.rri_column = settings.rri_column;
  layout.sbp_column = settings.sbp_column;
  layout.dbp_column = settings.dbp_column;
  layout.gain = settings.gain;
  layout.form = settings.ecg_format == kEcgHeartRate ? RriForm::kHeartRate : RriForm::kRrIntervals;
  layout.incompatible_message = kChartIncompatible;
  return validation;
}

}  // namespace vx::varlab
