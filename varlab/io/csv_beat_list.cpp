// MS-Excel CSV and BMEYE Nexfin CSV exports: a heading row or two, then one
// beat per line, separated by "," or ";" (then often with decimal commas),
// fields possibly quoted. Quoted lines are read with every `","` as ";" and
// the quotes removed, and split at the separator that results.
#include "varlab/io/beat_list_checks.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

constexpr int kShapeLine = 30;

// Takes the separator and the field count from line kShapeLine, then reads a separate preview of
// kPreviewLines. When `quotes_needed` is set, the raw line must also contain a double quote. A
// refusal carries the format's description and example file for the message.
ShapeCheck CheckCsvShape(const std::filesystem::path& source, bool quotes_needed, const char* description,
                         const char* example_file) {
  ShapeCheck check;
  const auto lines = ReadFirstLines(source, kShapeLine);
  if (lines && static_cast<int>(lines->size()) == kShapeLine) {
    const std::string& raw = lines->back();
    const std::string line = UnquoteCsvLine(raw);
    // A ";" wins: the lines of ";" files carry decimal commas.
    const char separator = line.find(';') != std::string::npos ? ';' : line.find(',') != std::string::npos ? ',' : '\0';
    if (separator && (!quotes_needed || raw.find('"') != std::string::npos)) {
      BeatListShape shape;
      shape.separator = separator;
      std::string scratch;
      std::vector<std::string_view> fields;
      SplitDataLine(line, separator, false, scratch, fields);
      shape.field_count = static_cast<int>(fields.size());
      if (const auto preview = ReadFirstLines(source, kPreviewLines)) shape.preview = *preview;
      check.shape = std::move(shape);
      return check;
    }
  }
  check.format_description = description;
  check.example_file = example_file;
  return check;
}

ImportValidation ValidateCsv(const std::filesystem::path& source, const BeatListShape& shape,
                             ImporterSettings& settings, const char* incompatible) {
  ImportValidation validation;
  // An R-R column past the last field is clamped to the last field, and this changes the caller's
  // settings as well. A field count of 0 leaves the column as it is.
  if (shape.field_count > 0 && settings.rri_column > shape.field_count) settings.rri_column = shape.field_count;
  ConversionLayout& layout = validation.layout;
  layout = CsvFamilyLayout(settings);
  layout.separator = shape.separator;
  layout.unquote = true;
  layout.incompatible_message = incompatible;
  // A column error returns before the file is read for plausibility. The column warning is passed
  // on only when both checks pass.
  const ColumnCheck columns = CheckColumns(layout, false);
  if (!columns.error.empty()) {
    validation.error = columns.error;
    return validation;
  }
  // An implausible file is reported with the format's own incompatible message.
  if (!IsPlausible(source, layout)) {
    validation.error = incompatible;
    return validation;
  }
  validation.warning = columns.warning;
  return validation;
}

}  // namespace

ShapeCheck CheckExcelShape(const std::filesystem::path& source, const ImporterSettings&) {
  return CheckCsvShape(source, false, kExcelFormatDescription, kExcelExampleFile);
}

// Nexfin differs from Excel only in requiring a quote on the probed line and in naming no example
// file.
ShapeCheck CheckNexfinShape(const std::filesystem::path& source, const ImporterSettings&) {
  return CheckCsvShape(source, true, kNexfinFormatDescription, "");
}

ImportValidation ValidateExcel(const std::filesystem::path& source, const BeatListShape& shape,
                               ImporterSettings& settings) {
  return ValidateCsv(source, shape, settings, kExcelIncompatible);
}

ImportValidation ValidateNexfin(const std::filesystem::path& source, const BeatListShape& shape,
                                ImporterSettings& settings) {
  return ValidateCsv(source, shape, settings, kNexfinIncompatible);
}

}  // namespace vx::varlab
