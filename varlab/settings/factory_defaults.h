#pragma once
// What a fresh installation ships in its five settings files, and what the
// program writes when a file and its factory copy are both missing:
// - Standard: a light, readable set for the screen (soft gradient panel,
//   white plot, dark text, one-pixel lines).
// - Presentation: high contrast for projectors (white plot, black text and
//   axes, saturated colours, two-pixel lines, no gradient).
// - Custom: a copy of Standard, for the user to change.
// - Frequency bands after the 1996 Task Force of the ESC and NASPE: ULF
//   0-0.003 Hz (off), VLF 0.003-0.04, LF 0.04-0.15, HF 0.15-0.4, VHF from 0.4
//   up to the Nyquist frequency of the resampling grid.
#include <string>
#include <vector>

#include "varlab/settings/edition.h"
#include "varlab/settings/settings_row.h"
#include "varlab/settings/settings_store.h"

namespace vx::varlab {

SettingsRow FactoryStandardScheme();
SettingsRow FactoryPresentationScheme();
SettingsRow FactoryCustomScheme();
SettingsRow FactoryCommonSettings();

// The Task Force bands; VHF ends at 1 / (2 * sample_step_s).
FrequencyBands FactoryBands(double sample_step_s);

// The lines of the system settings file; its first section is [settings] and
// its second line "savesett.=0".
std::vector<std::string> FactorySystemFileLines(const EditionRow& edition);

// The lines of each of the five files, by file name of the edition row.
struct FactoryFile {
  std::string name;
  std::vector<std::string> lines;
};
std::vector<FactoryFile> FactoryFiles(const EditionRow& edition);

}  // namespace vx::varlab
