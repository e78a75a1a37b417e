/*
 * Turns the three work files into the saved BRH, RRI and EMA files. Output paths come from the
 * results folder and base name, pass through JeCD for the CD-ROM redirect, and are checked against
 * the input files before any dialog or write. The user is asked only about an existing BRH file.
 * StagedSave copies each file to a hidden sibling, renames them all over their targets in Commit,
 * and removes any leftover staged copy in its destructor.
 */
#include "beatforge/edit/beat_file_saving.h"

#include <fstream>

#include "beatforge/edit/edit_messages.h"
#include "common/error.h"
#include "common/file_check.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr size_t kCopyBlockBytes = 4096;

// The base name already ends in the dot, so "rec01." + "BRH" gives results_dir/rec01.BRH.
std::filesystem::path WithExtensionText(const SaveTargets& targets, std::string_view extension) {
  return targets.results_dir / PathFromUtf8(targets.source_base_name + std::string(extension));
}

// Whether writing `output` would replace one of the input files (the same
// file under another spelling included, as on a case-blind disk).
bool IsAnInputFile(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
  // equivalent sets the error and returns false when a path does not exist, so an output not yet
  // on the disk never matches.
  std::error_code error;
  for (const auto& input : inputs)
    if (std::filesystem::equivalent(output, input, error)) return true;
  return false;
}

// The files of one save are first copied whole beside their targets and only
// then renamed over them, so a failure on the way (a full disk) leaves every
// earlier file as it was.
class StagedSave {
 public:
  ~StagedSave() {
    std::error_code ignored;
    for (const auto& copy : copies_) std::filesystem::remove(copy.staged, ignored);
  }
  void Add(const std::filesystem::path& source, const std::filesystem::path& target) {
    // The staged copy sits in the target's own folder (rec01.BRH is staged as .rec01.BRH.saving),
    // so the rename in Commit stays within one file system.
    const auto staged = target.parent_path() / PathFromUtf8("." + PathToUtf8(target.filename()) + ".saving");
    // The entry is recorded before copying, so a copy that throws halfway is still removed by the
    // destructor.
    copies_.push_back({staged, target});
    CopyFileTXT(source, staged);
  }
  void Commit() {
    for (const auto& copy : copies_) {
      std::error_code error;
      // Renames run in the order of Add and stop at the first failure with a VxError; staged
      // copies not yet renamed are removed by the destructor.
      std::filesystem::rename(copy.staged, copy.target, error);
      if (error) throw VxError("Cannot write file " + PathToUtf8(copy.target) + ": " + error.message() + ".");
    }
  }

 private:
  struct Copy {
    std::filesystem::path staged, target;
  };
  std::vector<Copy> copies_;
};

}  // namespace

void CopyFileTXT(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source, std::ios::binary);
  // A directory can open as an input stream, so it is rejected by a separate check.
  if (!in || IsDirectory(source)) throw VxError("Cannot read file " + PathToUtf8(source));
  // The writer replaces the target only once the copy is whole on the disk.
  TextFileWriter out(target);
  char block[kCopyBlockBytes];
  while (true) {
    in.read(block, sizeof block);
    const std::streamsize got = in.gcount();
    // The last read is usually short and sets the fail flag, yet gcount still reports its bytes;
    // only a read that returns nothing ends the loop.
    if (got == 0) break;
    out.Write(std::string_view(block, static_cast<size_t>(got)));
  }
  if (in.bad()) throw VxError("Cannot read file " + PathToUtf8(source));
  out.Close();
}

std::filesystem::path BRHPath(const SaveTargets& targets) { return WithExtensionText(targets, "BRH"); }
std::filesystem::path RRIPath(const SaveTargets& targets) { return WithExtensionText(targets, "RRI"); }
std::filesystem::path MarkerPath(const SaveTargets& targets) { return WithExtensionText(targets, "ema"); }

SaveResult SaveBeatFiles(const WorkFiles& files, const SaveTargets& targets, const SaveDialogs& dialogs) {
  SaveResult result;
  const JeCDResult brh = JeCD(BRHPath(targets), targets.brh_directory, dialogs.is_on_cd_rom);
  result.brh_path = brh.path;
  result.rri_path = JeCD(RRIPath(targets), targets.brh_directory, dialogs.is_on_cd_rom).path;
  result.marker_path = JeCD(MarkerPath(targets), targets.brh_directory, dialogs.is_on_cd_rom).path;
  // All three outputs are checked before any dialog, so a clash throws with nothing asked or
  // written.
  for (const auto* output : {&result.brh_path, &result.rri_path, &result.marker_path})
    if (IsAnInputFile(*output, targets.input_files)) throw VxError(OutputIsInputMessage(PathToUtf8(*output)));

  if (brh.moved && dialogs.inform) dialogs.inform(CdRomRedirectMessage(PathToUtf8(targets.brh_directory)));
  if (std::filesystem::exists(brh.path)) {
    // Without a confirm callback, an existing BRH file is kept: saved stays false, though the
    // paths are filled in.
    const bool replace =
        dialogs.confirm_overwrite && dialogs.confirm_overwrite(OverwriteQuestion(ToUpperAscii(PathToUtf8(brh.path))));
    if (!replace) return result;
  }
  StagedSave staged;
  staged.Add(files.BrhWork(), result.brh_path);
  staged.Add(files.RrWork(), result.rri_path);
  result.marker_written = std::filesystem::exists(files.Markers());
  if (result.marker_written) staged.Add(files.Markers(), result.marker_path);
  staged.Commit();
  if (!result.marker_written) {
    // The markers of an earlier recording must not show on these beats.
    std::error_code error;
    // Removing a file that does not exist is no error, so a first save without markers passes.
    std::filesystem::remove(result.marker_path, error);
    if (error) throw VxError("Cannot remove the old event marker file " + PathToUtf8(result.marker_path));
  }
  result.saved = true;
  return result;
}

SaveResult SaveBeatFilesAs(const WorkFiles& files, const std::filesystem::path& chosen_path,
                           const std::vector<std::filesystem::path>& input_files) {
  SaveResult result;
  result.brh_path = chosen_path;
  const std::string chosen = PathToUtf8(chosen_path);
  // "other.BRH" loses its last three characters and becomes "other.RRI"; a name shorter than three
  // characters is replaced whole by "RRI".
  result.rri_path = PathFromUtf8(chosen.substr(0, chosen.size() >= 3 ? chosen.size() - 3 : 0) + "RRI");
  for (const auto* output : {&result.brh_path, &result.rri_path})
    if (IsAnInputFile(*output, input_files)) throw VxError(OutputIsInputMessage(PathToUtf8(*output)));
  StagedSave staged;
  staged.Add(files.BrhWork(), result.brh_path);
  staged.Add(files.RrWork(), result.rri_path);
  staged.Commit();
  result.saved = true;
  return result;
}

}  // namespace vx::beatforge
