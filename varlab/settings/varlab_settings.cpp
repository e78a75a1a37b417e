/*
 * Loads the five settings files at start, builds the start notice, tracks the scheme in force and
 * the BP channel, and saves or restores the files at exit. LoadAtStart first handles the registry
 * installation flag, then makes sure each file exists, then reads the three scheme rows, the
 * common row and the system file; the system values become start_values_. The constructor fills
 * everything with factory values first, so a failed or partial load still leaves usable settings.
 * SaveAtExit writes from these in-memory objects, or puts the system file back, and gathers every
 * failure into one VxError.
 */
#include "varlab/settings/varlab_settings.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "common/error.h"
#include "varlab/settings/factory_defaults.h"
#include "varlab/settings/factory_restore.h"
#include "varlab/settings/main_window_texts.h"

namespace vx::varlab {
namespace {

// Registry value whose "1" asks for all files to be restored from their factory copies.
constexpr std::string_view kInstallationValue = "Ainst";

// Joins names with ", ", e.g. {"a", "b"} gives "a, b"; an empty list gives an empty string.
std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Looks up the factory lines for a file name; a name with no entry gets a static empty vector, so
// the returned reference stays valid.
const std::vector<std::string>& DefaultsFor(const std::vector<FactoryFile>& files, std::string_view name) {
  for (const auto& file : files)
    if (file.name == name) return file.lines;
  static const std::vector<std::string> kNone;
  return kNone;
}

}  // namespace

std::string SettingsStartReport::Notice() const {
  // A fresh installation writes its files without a word; refusals and failures are still told.
  const bool quiet = fresh_installation && not_written.empty();
  std::string text;
  // Paragraphs are separated by a blank CRLF line; empty ones are skipped, so no stray separators
  // appear.
  auto add_text = [&text](const std::string& paragraph) {
    if (paragraph.empty()) return;
    if (!text.empty()) text += "\r\n\r\n";
    text += paragraph;
  };
  auto add = [&add_text](const std::vector<std::string>& names, std::string_view what) {
    if (!names.empty()) add_text(JoinNames(names) + std::string(what));
  };
  if (!quiet) {
    add(restored, ": settings file missing, restored from its factory copy.");
    add(defaults_written, ": settings file missing, written with the default settings.");
  }
  add(not_written, ": settings file missing and could not be written; the default settings are used for this run.");
  add(damaged, ": settings file damaged; the default settings are used for its unreadable entries.");
  for (const auto& reason : refused) add_text(reason);
  if (!installation_flag_stuck.empty())
    add_text("The registry file " + installation_flag_stuck +
             " cannot be written, so the installation mark \"Ainst\" cannot be cleared. The settings files "
             "were not replaced by their factory copies; your settings are kept.");
  return text;
}

// The bands depend on the edition's sample step; every field holds factory values before
// LoadAtStart runs, or if it never does.
VarLabSettings::VarLabSettings(const EditionRow& edition) : edition_(edition) {
  schemes_.Row(kStandardScheme) = FactoryStandardScheme();
  schemes_.Row(kPresentationScheme) = FactoryPresentationScheme();
  schemes_.Row(kCustomScheme) = FactoryCustomScheme();
  common_.AssignFromFile(FactoryCommonSettings());
  start_values_.bands = FactoryBands(edition_.sample_step_s);
  for (size_t i = 0; i < start_values_.importers.size(); ++i)
    start_values_.importers[i] = FactoryImporterSettings(static_cast<ImportFormat>(i));
}

SettingsStartReport VarLabSettings::LoadAtStart(const std::filesystem::path& program_dir, Registry* registry) {
  program_dir_ = program_dir;
  SettingsStartReport report;
  // A registry load error is only reported; the start goes on.
  if (registry && !registry->LoadError().empty()) report.refused.push_back(registry->LoadError());
  // value_or("") makes a missing value count as not "1".
  if (registry && registry->ReadString(kCorvantisKey, kInstallationValue).value_or("") == "1") {
    // The flag is cleared before the files are restored: a flag that cannot
    // be cleared would restore them at every start, over the user's changes.
    registry->WriteString(kCorvantisKey, kInstallationValue, "0");
    // Flush is the step that can throw; RestoreAll comes after it inside the try, so a flag that
    // cannot be persisted skips the restore, and the registry file's path is reported instead.
    try {
      registry->Flush();
      report.installation_restore = true;
      RestoreAll();
    } catch (const std::exception&) {
      report.installation_flag_stuck = PathToUtf8(registry->Path());
    }
  }
  const std::vector<FactoryFile> defaults = FactoryFiles(edition_);
  const std::string_view names[] = {edition_.custom_file, edition_.standard_file, edition_.presentation_file,
                                    edition_.common_file, edition_.system_file};
  // With the error_code overload, exists() reports a failed check as false instead of throwing.
  // The start counts as a fresh installation only when none of the five paths exists.
  std::error_code error;
  report.fresh_installation = std::none_of(std::begin(names), std::end(names), [&](std::string_view name) {
    return std::filesystem::exists(FilePath(name), error);
  });
  // This order (custom, standard, presentation, common, system) sets the order of names in the
  // report lists.
  for (std::string_view name : names) EnsureFile(name, DefaultsFor(defaults, name), report);

  schemes_.Row(kCustomScheme) = ReadRow(edition_.custom_file, FactoryCustomScheme(), report);
  schemes_.Row(kStandardScheme) = ReadRow(edition_.standard_file, FactoryStandardScheme(), report);
  schemes_.Row(kPresentationScheme) = ReadRow(edition_.presentation_file, FactoryPresentationScheme(), report);
  common_.AssignFromFile(ReadRow(edition_.common_file, FactoryCommonSettings(), report));
  // The channel is copied out of the common row; SaveAtExit copies it back before writing.
  bp_channel_ = common_.BPChannel();

  // Replaces the constructor's empty store. The start bytes are taken here, after any restore, so
  // a discard at exit returns the file to these bytes.
  system_ = SettingsStore(FilePath(edition_.system_file));
  if (!system_.Ini().LoadError().empty()) report.refused.push_back(system_.Ini().LoadError());
  // ReadSystemSettings falls back to the current start_values_ (factory values on a first load)
  // and then replaces them.
  start_values_ = ReadSystemSettings();
  active_scheme_ = start_values_.active_scheme;
  return report;
}

void VarLabSettings::RestoreAll() {
  // A file without a factory copy stays as it is; a failed write keeps the old file.
  for (std::string_view name : {edition_.system_file, edition_.custom_file, edition_.standard_file,
                                edition_.presentation_file, edition_.common_file})
    RestoreFromFactoryCopy(FilePath(name));
}

// is_regular_file with an error_code gives false for a folder or a failed check, so those paths
// also go on to the restore and write attempts.
void VarLabSettings::EnsureFile(std::string_view name, const std::vector<std::string>& defaults,
                                SettingsStartReport& report) {
  const std::filesystem::path path = FilePath(name);
  std::error_code error;
  if (std::filesystem::is_regular_file(path, error)) return;
  // The factory copy is preferred over the built-in defaults.
  if (RestoreFromFactoryCopy(path) == RestoreResult::kRestored) {
    report.restored.emplace_back(name);
    return;
  }
  try {
    WriteTextLines(path, defaults);
    report.defaults_written.emplace_back(name);
  } catch (const std::exception&) {
    report.not_written.emplace_back(name);
  }
}

// Entries that cannot be read take their values from `fallback`; the file counts as damaged only
// when it exists and at least one entry was defaulted.
SettingsRow VarLabSettings::ReadRow(std::string_view name, const SettingsRow& fallback, SettingsStartReport& report) {
  const SettingsRowRead read = ReadSettingsRowFile(FilePath(name), fallback);
  // A missing file is already in the report.
  if (read.file_found && read.entries_defaulted > 0) report.damaged.emplace_back(name);
  return read.row;
}

// Each system key falls back to the matching field of start_values_, so a missing or out-of-range
// key keeps the value held before this read.
SystemSettings VarLabSettings::ReadSystemSettings() const {
  const SystemSettings& d = start_values_;
  SystemSettings s;
  s.save_policy = system_.SaveSettingsPolicy(d.save_policy);
  s.data_dir = system_.DataDirectory(d.data_dir);
  s.results_dir = system_.ResultsDirectory(d.results_dir);
  s.default_format = system_.DefaultFormat(d.default_format);
  s.active_scheme = system_.ActiveScheme(d.active_scheme);
  s.report_format = system_.ReportFormat(d.report_format);
  s.finometer_extension = system_.FinometerExtension(d.finometer_extension);
  s.text_extension = system_.TextExtension(d.text_extension);
  s.markers_shown = system_.MarkersShown(d.markers_shown);
  s.bands = system_.Bands(d.bands);
  for (size_t i = 0; i < s.importers.size(); ++i)
    s.importers[i] = system_.Importer(static_cast<ImportFormat>(i), d.importers[i]);
  return s;
}

// Invalid numbers are ignored; a valid one also goes into the ini object as "screen", which is
// written at exit only if the settings are saved.
void VarLabSettings::ChooseScheme(int scheme) {
  if (!IsScheme(scheme)) return;
  active_scheme_ = scheme;
  system_.SetActiveScheme(scheme);
}

void VarLabSettings::SetActiveScheme(int scheme) {
  if (IsScheme(scheme)) active_scheme_ = scheme;
}

// Channels outside kFirstBPChannel..kLastBPChannel are ignored.
void VarLabSettings::SetBPChannel(int channel) {
  if (channel >= kFirstBPChannel && channel <= kLastBPChannel) bp_channel_ = channel;
}

MainAppearance VarLabSettings::MainWindowAppearance() const {
  // Built once and reused as the factory fallback passed to ComputeMainAppearance.
  static const SettingsRow kFactory = FactoryStandardScheme();
  return ComputeMainAppearance(ActiveRow(), common_, kFactory);
}

// Changes only the ini object; nothing reaches the disk before SaveAtExit.
void VarLabSettings::WriteClosingKeys(const std::string& results_dir, const FrequencyBands& bands) {
  system_.SetResultsDirectory(results_dir);
  system_.SetBands(bands);
}

void VarLabSettings::SaveAtExit(bool save) {
  std::vector<std::string> failed;
  // Catches each failure so the files after it are still tried.
  auto attempt = [&failed](std::string_view name, auto&& write) {
    try {
      write();
    } catch (const std::exception&) {
      failed.emplace_back(name);
    }
  };
  if (save) {
    // The channel must go into the common row before that row is written.
    common_[kCommonBPChannel] = bp_channel_;
    attempt(edition_.custom_file,
            [&] { WriteSettingsRowFile(FilePath(edition_.custom_file), schemes_.Row(kCustomScheme)); });
    attempt(edition_.standard_file,
            [&] { WriteSettingsRowFile(FilePath(edition_.standard_file), schemes_.Row(kStandardScheme)); });
    attempt(edition_.presentation_file,
            [&] { WriteSettingsRowFile(FilePath(edition_.presentation_file), schemes_.Row(kPresentationScheme)); });
    attempt(edition_.common_file, [&] { WriteSettingsRowFile(FilePath(edition_.common_file), common_.Row()); });
    attempt(edition_.system_file, [&] { system_.Save(); });
  } else {
    // Discard touches only the system file; the scheme and common files keep their bytes.
    attempt(edition_.system_file, [&] { system_.RestoreStartContent(); });
  }
  if (!failed.empty()) throw VxError("Cannot write the settings file(s) " + JoinNames(failed) + ".");
}

}  // namespace vx::varlab
