#pragma once
// The System page of the Preferences dialog without its window: what it shows
// and what its OK stores into the settings object.
#include <string>

#include "varlab/settings/settings_store.h"

namespace vx::varlab {

struct SystemPageValues {
  std::string results_dir;
  SavePolicy save_policy = SavePolicy::kSave;
  std::string text_extension, finometer_extension;
  int report_format = 0;  // 0 A4, 1 Letter
};

// `results_dir` is the program's current results folder.
SystemPageValues ReadSystemPage(const SettingsStore& settings, const std::string& results_dir);

// Upper-cases the extensions and cuts them to four characters (an entry that
// is empty after that keeps the stored extension), then writes [settings]
// "savesett.", [System] "Results directory" and "Report format", [Text Format]
// "file exstension" and [Finometer Format] "file extension". Returns the
// values as stored.
SystemPageValues StoreSystemPage(SettingsStore& settings, const SystemPageValues& entered);

}  // namespace vx::varlab
