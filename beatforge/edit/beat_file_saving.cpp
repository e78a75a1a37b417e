#include "beatforge/edit/beat_file_saving.h"

#include <fstream>

#include "beatforge/edit/edit_messages.h"
#include "common/error.h"
#include "common/platform.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

constexpr size_t kCopyBlockBytes = 4096;

std::filesystem::path WithExtensionText(const SaveTargets& targets, std::string_view extension) {
  return targets.results_dir / PathFromUtf8(targets.source_base_name + std::string(extension));
}

// Whether writing `output` would replace one of the input files (the same
// file under another spelling included, as on a case-blind disk).
bool IsAnInputFile(const std::filesystem::path& output, const std::vector<std::filesystem::path>& inputs) {
  std::error_code error;
  for (const auto& input : inputs)
    if (std::filesystem::equivalent(output, input, error)) return true;
  return false;
}

}  // namespace

Redirection JeCD(const std::filesystem::path& target, const std::filesystem::path& brh_directory,
                 const CdRomProbe& is_on_cd_rom) {
  const bool on_cd = is_on_cd_rom ? is_on_cd_rom(target) : IsOnCdRom(target);
  if (!on_cd) return {target, false};
  return {brh_directory / target.filename(), true};
}

void CopyFileTXT(const std::filesystem::path& source, const std::filesystem::path& target) {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw VxError("Cannot read file " + PathToUtf8(source));
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw VxError("Cannot create file " + PathToUtf8(target));
  char block[kCopyBlockBytes];
  while (true) {
    in.read(block, sizeof block);
    const std::streamsize got = in.gcount();
    if (got == 0) break;
    out.write(block, got);
    if (!out) throw VxError("Cannot write file " + PathToUtf8(target));
  }
  if (in.bad()) throw VxError("Cannot read file " + PathToUtf8(source));
  out.close();
  if (!out) throw VxError("Cannot write file " + PathToUtf8(target));
}

std::filesystem::path BRHPath(const SaveTargets& targets) { return WithExtensionText(targets, "BRH"); }
std::filesystem::path RRIPath(const SaveTargets& targets) { return WithExtensionText(targets, "RRI"); }
std::filesystem::path MarkerPath(const SaveTargets& targets) { return WithExtensionText(targets, "ema"); }

SaveResult SaveBeatFiles(const WorkFiles& files, const SaveTargets& targets, const SaveDialogs& dialogs) {
  SaveResult result;
  const Redirection brh = JeCD(BRHPath(targets), targets.brh_directory, dialogs.is_on_cd_rom);
  result.brh_path = brh.path;
  result.rri_path = JeCD(RRIPath(targets), targets.brh_directory, dialogs.is_on_cd_rom).path;
  result.marker_path = JeCD(MarkerPath(targets), targets.brh_directory, dialogs.is_on_cd_rom).path;
  for (const auto* output : {&result.brh_path, &result.rri_path, &result.marker_path})
    if (IsAnInputFile(*output, targets.input_files)) throw VxError(OutputIsInputMessage(PathToUtf8(*output)));

  if (brh.redirected && dialogs.inform) dialogs.inform(CdRomRedirectMessage(PathToUtf8(targets.brh_directory)));
  if (std::filesystem::exists(brh.path)) {
    const bool replace =
        dialogs.confirm_overwrite && dialogs.confirm_overwrite(OverwriteQuestion(ToUpperAscii(PathToUtf8(brh.path))));
    if (!replace) return result;
  }
  CopyFileTXT(files.BrhWork(), result.brh_path);
  CopyFileTXT(files.RrWork(), result.rri_path);
  if (std::filesystem::exists(files.Markers())) {
    CopyFileTXT(files.Markers(), result.marker_path);
    result.marker_written = true;
  } else {
    // The markers of an earlier recording must not show on these beats.
    std::error_code error;
    std::filesystem::remove(result.marker_path, error);
    if (error) throw VxError("Cannot remove the old event marker file " + PathToUtf8(result.marker_path));
  }
  result.saved = true;
  return result;
}

SaveResult SaveBeatFilesAs(const WorkFiles& files, const std::filesystem::path& chosen_path) {
  SaveResult result;
  result.brh_path = chosen_path;
  const std::string chosen = PathToUtf8(chosen_path);
  result.rri_path = PathFromUtf8(chosen.substr(0, chosen.size() >= 3 ? chosen.size() - 3 : 0) + "RRI");
  CopyFileTXT(files.BrhWork(), result.brh_path);
  CopyFileTXT(files.RrWork(), result.rri_path);
  result.saved = true;
  return result;
}

}  // namespace vx::beatforge
