// Finometer / Beatscope beat-to-beat exports: a title line ("T..." or one
// naming BeatScope), header lines up to the first line that starts with a
// digit, then one beat per line. The beat time may be a number (s, scaled by
// the gain) or a clock time "hh:mm:ss.fff" with an optional AM/PM mark; a text
// column may carry event markers.
#include <cctype>

#include "common/strings.h"
#include "common/text_file.h"
#include "varlab/io/beat_list_checks.h"
#include "varlab/io/beat_list_importer.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

constexpr int kLongestHeader = 30;

std::string ExtensionOf(const std::filesystem::path& source) {
  std::string extension = PathToUtf8(source.extension());
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  return extension;
}

std::string LettersOf(std::string_view text) {
  std::string letters;
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c))) letters.push_back(c);
  return letters;
}

// The type of the last ",", blank, TAB or ";" of the line.
char LastSeparator(std::string_view line) {
  line = TrimSpace(line);
  const auto last = line.find_last_of(", \t;");
  return last == std::string_view::npos ? ' ' : line[last];
}

}  // namespace

ShapeCheck CheckFinometerShape(const std::filesystem::path& source, const ImporterSettings&) {
  ShapeCheck check;
  const auto lines = ReadFirstLines(source, kPreviewLines);
  if (lines && !lines->empty()) {
    const std::string letters = LettersOf(lines->front());
    if ((!letters.empty() && letters[0] == 'T') || letters.find("BeatScope") != std::string::npos) {
      for (int i = 0; i < kLongestHeader && i < static_cast<int>(lines->size()); ++i) {
        const std::string_view line = TrimSpace((*lines)[static_cast<size_t>(i)]);
        if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
        BeatListShape shape;
        shape.header_lines = i;
        shape.separator = LastSeparator(line);
        shape.preview = *lines;
        check.shape = std::move(shape);
        return check;
      }
    }
  }
  check.format_description = FinometerFormatDescription(ExtensionOf(source));
  return check;
}

ImportValidation ValidateFinometer(const std::filesystem::path& source, const BeatListShape& shape,
                                   ImporterSettings& settings) {
  ImportValidation validation;
  ConversionLayout& layout = validation.layout;
  layout = CsvFamilyLayout(settings);
  layout.separator = shape.separator;
  layout.clock_times = true;
  layout.markers_column = settings.show_markers ? settings.markers_column : 0;
  layout.incompatible_message = FinometerIncompatible(ExtensionOf(source));
  const ColumnCheck columns = CheckColumns(layout, settings.show_markers);
  if (!columns.error.empty()) {
    validation.error = columns.error;
    return validation;
  }
  if (!IsPlausible(source, layout)) {
    validation.error = layout.incompatible_message;
    return validation;
  }
  validation.warning = columns.warning;
  return validation;
}

}  // namespace vx::varlab
