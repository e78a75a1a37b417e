#pragma once
// The importers of other systems' beat lists, one file per format, and their
// table. An import runs in three steps, each a plain function so that the
// window and varlab-cli share them:
//   1. CheckShape: is this file of the format at all? (no: the rejected-file
//      window with the format's description and example file)
//   2. Validate: do the columns and parameters the user chose fit the file?
//      (no: the message, and the user corrects the parameters)
//   3. ConvertBeatList with the layout the validation gives.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "varlab/io/beat_list_conversion.h"
#include "varlab/settings/importer_settings.h"

namespace vx::varlab {

inline constexpr int kPreviewLines = 31;

struct BeatListShape {
  std::vector<std::string> preview;  // the file's first kPreviewLines lines, as bytes
  int header_lines = -1;             // PowerLab, Finometer: the header found in the file
  char separator = 0;                // CSV family, Finometer: the separator found
  int field_count = 0;               // CSV family: fields of the 30th line
};

struct ShapeCheck {
  std::optional<BeatListShape> shape;
  // Without a shape: what the rejected-file window says.
  std::string format_description, example_file;
};

struct ImportValidation {
  std::string error;    // not empty: shown, and the parameters are asked again
  std::string warning;  // not empty: shown, and the import goes on
  ConversionLayout layout;
};

struct BeatListImporter {
  ImportFormat format;
  std::string_view name;  // varlab-cli --format
  ShapeCheck (*check_shape)(const std::filesystem::path& source, const ImporterSettings& settings);
  // May correct `settings` where the format says so (a column beyond the line).
  ImportValidation (*validate)(const std::filesystem::path& source, const BeatListShape& shape,
                               ImporterSettings& settings);
  std::string (*caption)(const std::filesystem::path& source);
};

const BeatListImporter& ImporterFor(ImportFormat format);
// nullptr for an unknown name.
const BeatListImporter* ImporterNamed(std::string_view name);
// "text|csv|chart|finometer|nexfin"
std::string ImporterNames();

// The parameters the file itself sets: a header found in the file is the offset.
inline void ApplyShape(const BeatListShape& shape, ImporterSettings& settings) {
  if (shape.header_lines >= 0) settings.offset = shape.header_lines;
}

// The BRH file made from `source`: its name up to the last "." plus ".BRH", in `folder`.
std::filesystem::path ImportTarget(const std::filesystem::path& source, const std::filesystem::path& folder);

// The file's first `count` lines (fewer when it is shorter); nullopt when it cannot be opened.
std::optional<std::vector<std::string>> ReadFirstLines(const std::filesystem::path& path, int count);

// The importers, one per file.
ShapeCheck CheckTextShape(const std::filesystem::path& source, const ImporterSettings& settings);
ImportValidation ValidateText(const std::filesystem::path& source, const BeatListShape& shape,
                              ImporterSettings& settings);
ShapeCheck CheckChartShape(const std::filesystem::path& source, const ImporterSettings& settings);
ImportValidation ValidateChart(const std::filesystem::path& source, const BeatListShape& shape,
                               ImporterSettings& settings);
ShapeCheck CheckExcelShape(const std::filesystem::path& source, const ImporterSettings& settings);
ShapeCheck CheckNexfinShape(const std::filesystem::path& source, const ImporterSettings& settings);
ImportValidation ValidateExcel(const std::filesystem::path& source, const BeatListShape& shape,
                               ImporterSettings& settings);
ImportValidation ValidateNexfin(const std::filesystem::path& source, const BeatListShape& shape,
                                ImporterSettings& settings);
ShapeCheck CheckFinometerShape(const std::filesystem::path& source, const ImporterSettings& settings);
ImportValidation ValidateFinometer(const std::filesystem::path& source, const BeatListShape& shape,
                                   ImporterSettings& settings);

}  // namespace vx::varlab
