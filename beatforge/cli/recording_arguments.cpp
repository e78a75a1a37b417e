/*
 * Turns the options shared by the reading verbs into a RecordingArguments. ParseRecordingArguments
 * first range-checks every option. It then checks the source file and picks the format from
 * --format or by detection. When --settings is given it loads that format's settings, then lays
 * the command-line values over them. InputFiles, PrintRefusal and PrintHeader all work from the
 * parsed result, and the two print functions convert CP1252 strings to UTF-8 as they write. The
 * two name sets and the help text describe the same options.
 */
#include "beatforge/cli/recording_arguments.h"

#include <limits>
#include <ostream>

#include "beatforge/import/delimited_recording.h"
#include "beatforge/import/format_detection.h"
#include "beatforge/import/import_session.h"
#include "beatforge/import/wfdb_record.h"
#include "common/error.h"
#include "common/file_check.h"
#include "common/ini_file.h"
#include "common/number_format.h"
#include "common/text_file.h"

namespace vx::beatforge::cli {
namespace {

// Channel numbers above this are typing errors, not recordings.
constexpr int kMaxChannelNumber = 4096;

}  // namespace

// Options that take a value; invert, no-invert and correction take none and are listed in
// RecordingFlagNames instead.
const std::set<std::string>& RecordingOptionNames() {
  static const std::set<std::string> names = {"format", "ecg",      "bp",      "ecg-gain", "bp-gain",  "zero-adj", "fs",
                                              "offset", "channels", "bp-file", "bp-ext",   "settings", "delete"};
  return names;
}

const std::set<std::string>& RecordingFlagNames() {
  static const std::set<std::string> names = {"invert", "no-invert", "correction"};
  return names;
}

std::string_view RecordingOptionsHelp() {
  return "  --format NAME      reader (see 'formats'); guessed from the file when absent\n"
         "  --ecg N --bp N     1-based ECG and BP channels (columns for text and CSV; names for WFDB)\n"
         "  --ecg-gain G --bp-gain G --zero-adj PERCENT --invert | --no-invert\n"
         "  --fs HZ            sampling rate for formats that hold none\n"
         "  --offset N         lines (text, CSV) or 16-bit words (RAW) to skip\n"
         "  --channels N       channel count of a Data Translation RAW file\n"
         "  --bp-file PATH     the Dataquest BP file; --bp-ext EXT the two-file BP extension\n"
         "  --correction       Grass R-peak interval correction\n"
         "  --settings INI     read the format's section first (and store it after a conversion)\n"
         "  --delete yes|no    delete the source after a successful run (default no); pipeline\n"
         "                     deletes it only once the BRH, RRI and EMA files are saved\n";
}

namespace {

// --ecg and --bp hold a channel number, or for WFDB records a signal name.
bool IsSignalName(const CliArgs& args, const std::string& option) {
  // A text is a name only when its first character is not a digit or a sign, so "MLII" is a name
  // while "2", "-3" and "+2" go to the integer parser.
  const auto text = args.Text(option);
  return text && !text->empty() && !(text->front() >= '0' && text->front() <= '9') && text->front() != '-' &&
         text->front() != '+';
}

// Gives nullopt both when the option is absent and when it holds a name; names are resolved later,
// once the format is known to be WFDB.
std::optional<int> ChannelNumber(const CliArgs& args, const std::string& option) {
  if (IsSignalName(args, option)) return std::nullopt;
  return args.Integer(option, 1, kMaxChannelNumber);
}

}  // namespace

RecordingArguments ParseRecordingArguments(const CliArgs& args) {
  // The one positional argument is the recording path.
  if (args.Positional().size() != 1) throw CliUsageError("Give exactly one recording file.");
  // The command line is checked whole before any file is looked at.
  const auto ecg_channel = ChannelNumber(args, "ecg");
  const auto bp_channel = ChannelNumber(args, "bp");
  const auto ecg_gain = args.Real("ecg-gain", kMinGain, kMaxGain);
  const auto bp_gain = args.Real("bp-gain", kMinGain, kMaxGain);
  const auto zero_adj = args.Real("zero-adj", -100, 100);
  const auto fs = args.Real("fs", kMinTextRateHz, kMaxTextRateHz);
  const auto offset = args.Integer("offset", 0, std::numeric_limits<int>::max());
  const auto channels = args.Integer("channels", 1, kMaxChannelNumber);
  // Only checked here; when absent, the source is kept (see below).
  const auto delete_choice = args.Text("delete");
  if (delete_choice && *delete_choice != "yes" && *delete_choice != "no")
    throw CliUsageError("--delete takes yes or no.");

  RecordingArguments parsed;
  parsed.source = PathFromUtf8(args.Positional().front());
  // A folder is rejected by its own check first; the error_code overload of is_regular_file
  // reports filesystem errors as false instead of throwing.
  CheckNotFolder(parsed.source);
  std::error_code error;
  if (!std::filesystem::is_regular_file(parsed.source, error))
    throw VxError("File not found: " + args.Positional().front());

  // An explicit --format wins, and detection runs only without it; when both fail the parse ends
  // here.
  if (const auto name = args.Text("format")) {
    const auto* reader = ReaderByName(*name);
    if (!reader) throw VxError("Unknown format \"" + *name + "\" (see 'formats').");
    parsed.format = reader->format;
  } else if (const auto detected = DetectFormat(parsed.source)) {
    parsed.format = *detected;
  } else {
    throw VxError("Cannot tell the format of " + args.Positional().front() + "; give --format.");
  }

  // Settings are read before the command line is applied, so every option given below overrides
  // them; without --settings the options keep ImportOptions' defaults and settings_file stays
  // empty.
  if (const auto settings = args.Text("settings")) {
    parsed.settings_file = PathFromUtf8(*settings);
    const IniFile ini(parsed.settings_file, false);
    parsed.options = ReadImportOptions(ini, parsed.format);
  }
  ImportOptions& o = parsed.options;
  // For WFDB the channel numbers parsed above are not used: each --ecg or --bp text is looked up
  // in the record header, which is read only when one of them is given.
  if (parsed.format == InputFormat::kWfdb) {
    // A WFDB record names its signals: --ecg MLII --bp ABP (or their numbers).
    if (args.Text("ecg") || args.Text("bp")) {
      const WfdbHeader header = ReadWfdbHeader(parsed.source);
      const auto number = [&](const std::string& name) {
        const auto found = WfdbSignalNumber(header, name);
        if (!found) throw VxError("The record has no signal \"" + name + "\".");
        return *found;
      };
      if (const auto ecg = args.Text("ecg")) o.ecg_channel = number(*ecg);
      if (const auto bp = args.Text("bp")) o.bp_channel = number(*bp);
    }
  } else {
    // Other formats refuse names, so a name cannot turn into a nullopt that silently keeps the
    // settings-file channel.
    if (IsSignalName(args, "ecg") || IsSignalName(args, "bp"))
      throw CliUsageError("--ecg and --bp take channel numbers; signal names only for WFDB records.");
    // value_or keeps the settings or default value when the option was not given.
    o.ecg_channel = ecg_channel.value_or(o.ecg_channel);
    o.bp_channel = bp_channel.value_or(o.bp_channel);
  }
  o.ecg_gain = ecg_gain.value_or(o.ecg_gain);
  o.bp_gain = bp_gain.value_or(o.bp_gain);
  o.zero_adj_percent = zero_adj.value_or(o.zero_adj_percent);
  o.sampling_rate_hz = fs.value_or(o.sampling_rate_hz);
  o.offset = offset.value_or(o.offset);
  o.channel_count = channels.value_or(o.channel_count);
  if (const auto bp_file = args.Text("bp-file")) o.bp_file = PathFromUtf8(*bp_file);
  if (const auto bp_ext = args.Text("bp-ext")) o.bp_extension = *bp_ext;
  if (args.Flag("invert")) o.invert = true;
  // Applied after --invert, so giving both flags leaves invert false.
  if (args.Flag("no-invert")) o.invert = false;
  if (args.Flag("correction")) o.correction = true;
  // The command line never deletes unless asked to.
  o.delete_source = delete_choice == "yes" ? DeleteSource::kDelete : DeleteSource::kKeep;
  // A settings file may hold values the command line would refuse.
  if (!(o.ecg_gain >= kMinGain && o.ecg_gain <= kMaxGain))
    throw VxError("Invalid ECG GAIN entry! (ECG GAIN must be in the range of 0.000 to 10000.000)");
  // The negated range test also rejects a NaN read from the settings file, which would pass a
  // plain out-of-range test.
  if (!(o.bp_gain >= kMinGain && o.bp_gain <= kMaxGain))
    throw VxError("Invalid BP GAIN entry! (BP GAIN must be in the range of 0.000 to 10000.000)");
  if (!(o.zero_adj_percent >= -100 && o.zero_adj_percent <= 100))
    throw VxError("The zero line offset must be -100 to 100 %.");
  return parsed;
}

std::vector<std::filesystem::path> InputFiles(const RecordingArguments& arguments) {
  return RecordingInputFiles(arguments.format, arguments.source, arguments.options);
}

void PrintRefusal(const ExampleWindowText& refusal, std::ostream& err) {
  // Empty lines are skipped. When download_link is set, "click here." is appended to the element
  // at index 4 only, found by comparing addresses.
  for (const auto& line : refusal.lines)
    if (!line.empty())
      err << Cp1252ToUtf8(line) << (refusal.download_link && &line == &refusal.lines[4] ? "click here." : "") << "\n";
  // The note follows all the lines.
  if (refusal.acq_note) err << kAcqExportNote << "\n";
}

void PrintHeader(const RecordingArguments& arguments, const Recording& recording, std::ostream& out) {
  const auto& reader = ReaderFor(arguments.format);
  const auto& summary = recording.Summary();
  out << "file: " << PathToUtf8(arguments.source) << "\n";
  out << "format: " << reader.name << " (" << Cp1252ToUtf8(reader.description) << ")\n";
  out << "channels: " << summary.channel_count << "\n";
  // The rate line is written only when the summary holds a positive rate.
  if (summary.fs_hz > 0) out << "sampling frequency: " << FloatToStr(summary.fs_hz) << " Hz\n";
  for (size_t i = 0; i < summary.channels.size(); ++i) {
    const auto& c = summary.channels[i];
    // Channels are counted from 1, as --ecg and --bp count them.
    out << "channel " << i + 1 << ": id=" << Cp1252ToUtf8(c.id) << " label=\"" << Cp1252ToUtf8(c.label) << "\" units=\""
        << Cp1252ToUtf8(c.units) << "\" samples=" << c.sample_count;
    if (c.fs_hz > 0) out << " rate=" << FloatToStr(c.fs_hz) << " Hz";
    out << "\n";
  }
  out << "File Info:\n";
  for (const auto& row : recording.FileInfo(arguments.options)) {
    // Some row texts carry their own colon ("Title:").
    const bool has_colon = !row.label.empty() && row.label.back() == ':';
    out << "  " << Cp1252ToUtf8(row.label) << (has_colon ? "" : ":");
    for (size_t i = 0; i < row.values.size(); ++i) out << (i ? " | " : " ") << Cp1252ToUtf8(row.values[i]);
    out << "\n";
  }
}

}  // namespace vx::beatforge::cli
