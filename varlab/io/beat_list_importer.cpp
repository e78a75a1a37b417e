/*
 * Holds the table of the five beat-list importers, the lookups over it, and small helpers the
 * import flow shares. Each entry pairs an ImportFormat and a command-line name with that format's
 * shape check, validator and caption. A caller picks an entry with ImporterFor or ImporterNamed,
 * then calls its check_shape, validate and caption. The remaining functions build the output path,
 * the preview lines and the message texts declared in beat_list_texts.h.
 */
#include "varlab/io/beat_list_importer.h"

#include <array>

#include "common/number_format.h"
#include "common/text_file.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {
namespace {

std::string TextCaption(const std::filesystem::path& source) { return "Text Data File - " + PathToUtf8(source); }
std::string ChartCaption(const std::filesystem::path& source) { return "PowerLab™ Chart file - " + PathToUtf8(source); }
std::string ExcelCaption(const std::filesystem::path& source) { return "CSV Data File - " + PathToUtf8(source); }
std::string NexfinCaption(const std::filesystem::path& source) { return "Nexfin™ Data File - " + PathToUtf8(source); }
// Unlike the other captions, this one puts the extension into the label and shows only the bare
// file name: for "/d/r1.csv" it reads the label, ".csv", " file - ", "r1.csv".
std::string FinometerCaption(const std::filesystem::path& source) {
  return "Finometer™ " + PathToUtf8(source.extension()) + " file - " + PathToUtf8(source.filename());
}

// Table order matters: entry 0 is what ImporterFor falls back to, and ImporterNames lists the
// names in this order.
constexpr std::array<BeatListImporter, 5> kImporters = {{
    {ImportFormat::kText, "text", CheckTextShape, ValidateText, TextCaption},
    {ImportFormat::kCsv, "csv", CheckExcelShape, ValidateExcel, ExcelCaption},
    {ImportFormat::kChart, "chart", CheckChartShape, ValidateChart, ChartCaption},
    {ImportFormat::kFinometer, "finometer", CheckFinometerShape, ValidateFinometer, FinometerCaption},
    {ImportFormat::kNexfin, "nexfin", CheckNexfinShape, ValidateNexfin, NexfinCaption},
}};

}  // namespace

// A format with no entry yields the text importer, so this never returns a dangling or null
// reference.
const BeatListImporter& ImporterFor(ImportFormat format) {
  for (const auto& importer : kImporters)
    if (importer.format == format) return importer;
  return kImporters[0];
}

// The comparison is exact and case-sensitive.
const BeatListImporter* ImporterNamed(std::string_view name) {
  for (const auto& importer : kImporters)
    if (importer.name == name) return &importer;
  return nullptr;
}

std::string ImporterNames() {
  std::string names;
  // The separator is added only before the second and later names, so there is no leading or
  // trailing "|".
  for (const auto& importer : kImporters) names += (names.empty() ? "" : "|") + std::string(importer.name);
  return names;
}

std::filesystem::path ImportTarget(const std::filesystem::path& source, const std::filesystem::path& folder) {
  std::string name = PathToUtf8(source.filename());
  // Only the last dot ends the stem: "rec.01.txt" becomes "rec.01.BRH", and a name without a dot
  // just gets ".BRH" appended.
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return folder / PathFromUtf8(name + ".BRH");
}

std::optional<std::vector<std::string>> ReadFirstLines(const std::filesystem::path& path, int count) {
  TextLineReader reader(path);
  if (!reader.IsOpen()) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  // A preview line longer than this is not a beat list line.
  constexpr size_t kLongestLine = size_t{64} * 1024;
  while (static_cast<int>(lines.size()) < count && reader.ReadLine(line, kLongestLine)) lines.push_back(line);
  return lines;
}

std::string FinometerFormatDescription(std::string_view extension) {
  return "a Finometer™ " + std::string(extension) + " format";
}

std::string FinometerIncompatible(std::string_view extension) {
  return "The selected file either is not a Finometer™ " + std::string(extension) +
         ": compatible file\r\n or the parameters were set incorrectly.";
}

std::string InvalidOffsetMessage(int minimum, int maximum) {
  return "Invalid OFFSET entry!\r\n(OFFSET must be in the range of " + std::to_string(minimum) + " to " +
         std::to_string(maximum);
}

std::string InvalidGainMessage(double minimum, double maximum) {
  return "Invalid GAIN entry!\r\n(GAIN must be in the range of " + FloatToStr(minimum) + " to " + FloatToStr(maximum);
}

}  // namespace vx::varlab
