#pragma once
// Saving the beat list: the BRH work file "Temp3.tmp" becomes the BRH file,
// the RR work file "Temp2.tmp" the RRI file beside it, and the event marker
// work file the EMA file. A target on a CD-ROM drive is moved into the "BRH
// directory" under the same name (vx::JeCD).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "beatforge/store/work_files.h"
#include "common/cd_rom_redirect.h"

namespace vx::beatforge {

// `CopyFileTXT`: byte copy in blocks of up to 4096 bytes. Throws VxError when
// the source cannot be read or the target not fully written.
void CopyFileTXT(const std::filesystem::path& source, const std::filesystem::path& target);

struct SaveTargets {
  std::filesystem::path results_dir;    // `ResultsDir`
  std::string source_base_name;         // `SourceBaseName`, ending in the dot
  std::filesystem::path brh_directory;  // setting "BRH directory"
  // The files the recording was read from; Save refuses to write over any of
  // them (a Grass recording's "X.RRI" beside "X.txt").
  std::vector<std::filesystem::path> input_files;
};

// The output names: `ResultsDir` + `SourceBaseName` + "BRH" / "RRI" / "ema".
std::filesystem::path BRHPath(const SaveTargets& targets);
std::filesystem::path RRIPath(const SaveTargets& targets);
std::filesystem::path MarkerPath(const SaveTargets& targets);

// The questions and notices of Save, answered or shown by the caller.
struct SaveDialogs {
  std::function<bool(const std::string& question)> confirm_overwrite;  // Yes = true
  std::function<void(const std::string& message)> inform;
  CdRomProbe is_on_cd_rom;
};

struct SaveResult {
  bool saved = false;  // false: the user kept the existing BRH file, nothing written
  std::filesystem::path brh_path, rri_path, marker_path;
  bool marker_written = false;
};

// Save (`SbSaveClick`). The BRH, RRI and EMA files of one save belong
// together: an EMA file left from an earlier save under the same name is
// removed when the work has no markers. Throws VxError before writing
// anything when an output would replace one of `targets.input_files`.
SaveResult SaveBeatFiles(const WorkFiles& files, const SaveTargets& targets, const SaveDialogs& dialogs);

// Save As (`FileSaveAsItemClick`) to a path chosen in the save dialog: the RRI
// file is the chosen path minus its last 3 characters + "RRI"; no redirect,
// no marker file. Throws VxError before writing anything when either file
// would replace one of `input_files` (a Grass recording's "X.RRI").
SaveResult SaveBeatFilesAs(const WorkFiles& files, const std::filesystem::path& chosen_path,
                           const std::vector<std::filesystem::path>& input_files = {});

}  // namespace vx::beatforge
