/*
 * Opens a beat file for the command-line commands. The file must first pass the BRH check and is
 * then loaded into a new BeatSeriesStore on the edition's sample step. Any refusal or load error
 * goes to `err` as text and gives an empty result. Zero-interval lines and a cut marker list are
 * reported to `err`, but the file is still returned.
 */
#include <ostream>

#include "common/error.h"
#include "common/registry.h"
#include "common/text_file.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/io/brh_check.h"
#include "varlab/io/rejected_file_message.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/main_window_texts.h"

namespace vx::varlab::cli {

std::optional<OpenedFile> OpenDataFile(const std::string& path_text, std::ostream& err) {
  const auto path = PathFromUtf8(path_text);
  // This is read only if the check returns; a throw leaves the function before `passes` is used.
  bool passes = false;
  try {
    // Throws with "... is a folder, not a file." for a folder, or on a read error.
    passes = PassesBrhCheck(path);
  } catch (const VxError& error) {
    err << error.what() << "\n";
    return std::nullopt;
  }
  if (!passes) {
    // A file that fails the check gets the rejected-file text, which depends on whether the path
    // is a note file and on the program folder.
    RejectedFileRequest request{kBrhFormatDescription, kBrhExampleFile, "", IsNoteFile(path),
                                ProgramFolder(Registry())};
    err << RejectedFileText(BuildRejectedFileMessage(request));
    return std::nullopt;
  }
  // The store is held by pointer so the returned OpenedFile owns it, and the loader fills it in
  // place.
  OpenedFile opened{std::make_unique<BeatSeriesStore>(), {}};
  const double sample_step = EditionFor(kEdition).sample_step_s;
  try {
    opened.recording = LoadBrhFile(RequestForDataFile(path, sample_step, path.parent_path()), *opened.store);
  } catch (const VxError& error) {
    err << error.what() << "\n";
    return std::nullopt;
  }
  // These two reports are warnings only and do not stop the return below.
  if (opened.recording.zero_interval_lines > 0)
    err << ZeroIntervalLinesMessage(opened.recording.zero_interval_lines) << "\n";
  if (opened.recording.markers_truncated)
    err << "The event marker file holds more than " << kMaxMarkers << " markers; the first " << kMaxMarkers
        << " were read.\n";
  return opened;
}

}  // namespace vx::varlab::cli
