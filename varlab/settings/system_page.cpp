/*
 * Moves the System page values of the Preferences dialog between the page and the SettingsStore:
 * ReadSystemPage fills the fields, and StoreSystemPage cleans the entries and writes them.
 */
#include "varlab/settings/system_page.h"

namespace vx::varlab {

SystemPageValues ReadSystemPage(const SettingsStore& settings, const std::string& results_dir) {
  SystemPageValues values;
  values.results_dir = results_dir;
  // Falls back to kAsk for the policy and "TXT" for both extensions when the file lacks them.
  values.save_policy = settings.SaveSettingsPolicy(SavePolicy::kAsk);
  values.text_extension = settings.TextExtension("TXT");
  values.finometer_extension = settings.FinometerExtension("TXT");
  values.report_format = settings.ReportFormat();
  return values;
}

SystemPageValues StoreSystemPage(SettingsStore& settings, const SystemPageValues& entered) {
  SystemPageValues stored = entered;
  stored.text_extension = NormalizeExtension(entered.text_extension);
  // An entry that is empty after normalizing keeps the stored extension, or "TXT" when none is
  // stored.
  if (stored.text_extension.empty()) stored.text_extension = settings.TextExtension("TXT");
  stored.finometer_extension = NormalizeExtension(entered.finometer_extension);
  if (stored.finometer_extension.empty()) stored.finometer_extension = settings.FinometerExtension("TXT");
  // Only 0 (A4) and 1 (Letter) pass; 2, for example, keeps the stored report format.
  if (stored.report_format != 0 && stored.report_format != 1) stored.report_format = settings.ReportFormat();
  settings.SetSaveSettingsPolicy(stored.save_policy);
  settings.SetResultsDirectory(stored.results_dir);
  settings.SetReportFormat(stored.report_format);
  settings.SetTextExtension(stored.text_extension);
  settings.SetFinometerExtension(stored.finometer_extension);
  return stored;
}

}  // namespace vx::varlab
