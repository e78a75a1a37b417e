// Plain text tables: one beat per line after `offset` header lines, the
// columns chosen by the user. The first data line decides the separator
// (blank, ",", ";" or TAB; blank-separated lines may carry decimal commas).
// The BRH file gets whole-number times and intervals.
#include <optional>

#include "common/strings.h"
#include "varlab/io/beat_list_fields.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

constexpr int kMinimumLines = 33;
constexpr int kCalculatedMbp = 33;

// The separator of a data line, or nullopt when it has none. Later rules win.
std::optional<char> TextSeparator(std::string_view line) {
  line = TrimSpace(line);
  const bool blank = line.find(' ') != std::string_view::npos;
  const bool comma = line.find(',') != std::string_view::npos;
  std::optional<char> separator;
  if (blank) separator = ' ';
  // "812, 120" separates by commas; "812,0 120,5" is blank-separated with decimal commas.
  if (comma && blank) separator = line.find(", ") != std::string_view::npos ? ',' : ' ';
  if (comma && !blank) separator = ',';
  if (line.find(';') != std::string_view::npos) separator = ';';
  if (line.find('\t') != std::string_view::npos) separator = '\t';
  return separator;
}

}  // namespace

ShapeCheck CheckTextShape(const std::filesystem::path& source, const ImporterSettings&) {
  ShapeCheck check;
  const auto lines = ReadFirstLines(source, kMinimumLines);
  if (!lines || static_cast<int>(lines->size()) < kMinimumLines) {
    check.format_description = kTextFormatDescription;
    check.example_file = kTextExampleFile;
    return check;
  }
  BeatListShape shape;
  shape.preview.assign(lines->begin(), lines->begin() + kPreviewLines);
  check.shape = std::move(shape);
  return check;
}

ImportValidation ValidateText(const std::filesystem::path& source, const BeatListShape&, ImporterSettings& settings) {
  ImportValidation validation;
  const auto lines = ReadFirstLines(source, settings.offset + 1);
  const std::optional<char> separator =
      lines && static_cast<int>(lines->size()) > settings.offset ? TextSeparator(lines->back()) : std::nullopt;
  if (!separator) {
    validation.error = kTextIncompatible;
    return validation;
  }
  std::string scratch;
  std::vector<std::string_view> fields;
  SplitDataLine(lines->back(), *separator, false, scratch, fields);
  const int field_count = static_cast<int>(fields.size());
  if (settings.rri_column > field_count) settings.rri_column = field_count;

  ConversionLayout& layout = validation.layout;
  layout.offset = settings.offset;
  layout.separator = *separator;
  layout.integer_output = true;
  layout.rri_column = settings.rri_column;
  layout.sbp_column = settings.sbp_column;
  layout.dbp_column = settings.dbp_column;
  layout.mbp_column = settings.mbp_column == kCalculatedMbp ? 0 : settings.mbp_column;
  layout.gain = settings.gain;
  layout.form = static_cast<RriForm>(settings.ecg_format);
  layout.incompatible_message = kTextIncompatible;
  return validation;
}

}  // namespace vx::varlab
