/*
 * Turns a beat list written by another system into a BRH beat file, either for the import command
 * or as a step before any other command. TakeImportOptions takes --format, --out and the field
 * options out of the argument list. ImportForeignFile then runs the chosen importer in a fixed
 * order: shape check, field overrides, validation, conversion. Refusals and warnings go to err and
 * a summary goes to out. ForeignFileArguments converts into a fresh temporary folder, points
 * args[0] at the result, and removes the folder when it is destroyed.
 */
#include <algorithm>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/cli/import_options.h"
#include "varlab/io/beat_list_texts.h"
#include "varlab/io/rejected_file_message.h"

namespace vx::varlab::cli {
namespace {

// Each of these takes the next argument as its value; ApplyField applies them in the order given.
constexpr const char* kFieldOptions[] = {"--offset", "--rri",     "--sbp",  "--mbp",
                                         "--dbp",    "--markers", "--gain", "--ecg"};

// The dialogs' ranges: a value outside them is refused as the dialog refuses it.
std::optional<std::string> ApplyField(const std::string& name, const std::string& value, ImportFormat format,
                                      ImporterSettings& s) {
  // csv_family is every format except chart and text; chart allows columns 1 to 16, the others 1
  // to 32.
  const bool chart = format == ImportFormat::kChart;
  const bool csv_family = format != ImportFormat::kChart && format != ImportFormat::kText;
  const int max_column = chart ? 16 : 32;
  // A shared column check: a missing, non-integer or out-of-range number leaves target unchanged
  // and returns the error, e.g. --rri 17 with chart gives "--rri needs a column from 1 to 16".
  auto column = [&](int& target) -> std::optional<std::string> {
    const auto number = ParseInt(value);
    if (!number || *number < 1 || *number > max_column)
      return name + " needs a column from 1 to " + std::to_string(max_column);
    target = static_cast<int>(*number);
    return std::nullopt;
  };
  if (name == "--offset") {
    // Offsets run 0 to 21 for the csv family and 0 to 1000 otherwise, and the refusal message is
    // built from those bounds.
    const int max_offset = csv_family ? 21 : 1000;
    const auto number = ParseInt(value);
    if (!number || *number < 0 || *number > max_offset) return InvalidOffsetMessage(0, max_offset);
    s.offset = static_cast<int>(*number);
    return std::nullopt;
  }
  if (name == "--rri") return column(s.rri_column);
  if (name == "--sbp") return column(s.sbp_column);
  if (name == "--dbp") return column(s.dbp_column);
  if (name == "--mbp") {
    if (chart) return "--mbp: the PowerLab import always calculates MBP";
    // "calculated" turns off reading MBP from a column; for text the column is also set to 33, one
    // past the 32 that the other fields may name.
    if (value == "calculated") {
      s.mbp_from_column = false;
      if (format == ImportFormat::kText) s.mbp_column = 33;
      return std::nullopt;
    }
    // mbp_from_column is set before the number is checked, but a failed check still ends the
    // import.
    s.mbp_from_column = true;
    return column(s.mbp_column);
  }
  if (name == "--markers") {
    if (format != ImportFormat::kFinometer) return "--markers: only the Finometer import reads markers";
    // Only the kFinometer format gets this far; show_markers is set before the column check.
    s.show_markers = true;
    return column(s.markers_column);
  }
  if (name == "--gain") {
    // Gain must lie from 0.1 to 100000 for chart and from 0.01 to 100000 otherwise, so --gain 0
    // with text fails with the 0.01 bound.
    const double min_gain = chart ? 0.1 : 0.01;
    const auto gain = ParseReal(value);
    if (!gain || *gain < min_gain || *gain > 100000) return InvalidGainMessage(min_gain, 100000);
    s.gain = *gain;
    return std::nullopt;
  }
  if (name == "--ecg") {
    // Running time is offered only when the format is not chart; each refusal lists the choices
    // that format accepts.
    if (value == "rri")
      s.ecg_format = kEcgRrIntervals;
    else if (value == "hr")
      s.ecg_format = kEcgHeartRate;
    else if (value == "time" && !chart)
      s.ecg_format = kEcgRunningTime;
    else
      return chart ? "--ecg takes rri or hr" : "--ecg takes rri, hr or time";
    return std::nullopt;
  }
  return "unknown option " + name;
}

}  // namespace

// Walks args once and keeps every other argument in rest in its original order; args is replaced
// only at the end, so on any error it stays as it was.
std::optional<std::string> TakeImportOptions(std::vector<std::string>& args, ImportOptions& options) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool field = std::find(std::begin(kFieldOptions), std::end(kFieldOptions), arg) != std::end(kFieldOptions);
    if (arg != "--format" && arg != "--out" && !field) {
      rest.push_back(arg);
      continue;
    }
    // An option given last has no value to take.
    if (i + 1 == args.size()) return arg + " needs a value";
    // ++i consumes the value, so it is not looked at again as an argument.
    const std::string& value = args[++i];
    if (arg == "--format") {
      // A later --format replaces an earlier one; an unknown name returns the list of valid names.
      options.importer = ImporterNamed(value);
      if (!options.importer) return "--format takes " + ImporterNames();
    } else if (arg == "--out") {
      options.out = PathFromUtf8(value);
    } else {
      options.fields.emplace_back(arg, value);
    }
  }
  // --out or field options without --format are refused, while giving none of them just means no
  // import was asked for.
  if (!options.importer && (options.out || !options.fields.empty()))
    return "the import options need --format " + ImporterNames();
  args = std::move(rest);
  return std::nullopt;
}

bool ImportForeignFile(const std::filesystem::path& source, const ImportOptions& options,
                       const std::filesystem::path& target, std::ostream& out, std::ostream& err) {
  const BeatListImporter& importer = *options.importer;
  // The settings start from the format's defaults, then take the shape found in the file, then the
  // user's fields, so a given option wins over what the file suggests.
  ImporterSettings settings = FactoryImporterSettings(importer.format);
  const ShapeCheck shape = importer.check_shape(source, settings);
  if (!shape.shape) {
    RejectedFileRequest request{shape.format_description, shape.example_file, "", IsNoteFile(source),
                                std::filesystem::current_path()};
    err << RejectedFileText(BuildRejectedFileMessage(request));
    return false;
  }
  ApplyShape(*shape.shape, settings);
  for (const auto& [name, value] : options.fields) {
    if (auto error = ApplyField(name, value, importer.format, settings)) {
      err << *error << "\n";
      return false;
    }
  }
  // Validation sees the settings after the overrides and gives the layout the conversion uses; a
  // warning alone lets the import go on.
  const ImportValidation validation = importer.validate(source, *shape.shape, settings);
  if (!validation.error.empty()) {
    err << validation.error << "\n";
    return false;
  }
  if (!validation.warning.empty()) err << validation.warning << "\n";
  // Conversion failures arrive as VxError and end the import like a refusal.
  try {
    const ConversionResult result = ConvertBeatList(source, validation.layout, target);
    // The beat file is still written; the tests show the marker count then reported as 0.
    if (result.too_many_markers) err << kTooManyMarkers << "\n";
    out << "Beats: " << result.beats << "\n";
    if (!result.start_time.empty()) out << "Start time: " << result.start_time << "\n";
    out << "Markers: " << result.markers.size() << "\n"
        << "Written: " << PathToUtf8(target) << "\n";
  } catch (const VxError& error) {
    err << error.what() << "\n";
    return false;
  }
  return true;
}

int RunImport(CommandContext& context) {
  ImportOptions options;
  if (auto error = TakeImportOptions(context.args, options)) {
    context.err << *error << "\n";
    return 2;
  }
  // A status of 2 with no message: main answers with the usage text, for a missing --format or
  // when the count of remaining arguments is not exactly one.
  if (!options.importer || context.args.size() != 1) return 2;
  const auto source = PathFromUtf8(context.args[0]);
  // Without --out the beat file goes into the folder the command runs in.
  const auto target = options.out ? *options.out : ImportTarget(source, std::filesystem::current_path());
  // Status 1 covers every refusal or failure inside the import.
  return ImportForeignFile(source, options, target, context.out, context.err) ? 0 : 1;
}

ForeignFileArguments::~ForeignFileArguments() {
  // There is nothing to remove when Prepare never created a folder.
  if (scratch_.empty()) return;
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(scratch_, ignored);
}

int ForeignFileArguments::Prepare(std::vector<std::string>& args, std::ostream& err) {
  ImportOptions options;
  if (auto error = TakeImportOptions(args, options)) {
    err << *error << "\n";
    return 2;
  }
  // Without --format the arguments are left for the analysis command, and 0 lets it run.
  if (!options.importer) return 0;
  if (options.out) {
    err << "--out belongs to the import command\n";
    return 2;
  }
  // After the options are taken out, the first argument must be the file and not another option.
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    err << "with --format the data file comes first\n";
    return 2;
  }
  std::random_device random;
  // The folder name is "varlab-cli-" followed by a random number, placed under the system temp
  // folder.
  scratch_ = std::filesystem::temp_directory_path() / ("varlab-cli-" + std::to_string(random()));
  std::error_code error;
  std::filesystem::create_directories(scratch_, error);
  if (error) {
    err << "Cannot create the folder " << PathToUtf8(scratch_) << "\n";
    return 1;
  }
  const auto source = PathFromUtf8(args[0]);
  const auto target = ImportTarget(source, scratch_);
  // The import summary goes to a discarded stream; only refusals and warnings reach err.
  std::ostringstream report;
  if (!ImportForeignFile(source, options, target, report, err)) return 1;
  // args[0] now names the BRH file inside scratch_, which exists until this object is destroyed.
  args[0] = PathToUtf8(target);
  return 0;
}

}  // namespace vx::varlab::cli
