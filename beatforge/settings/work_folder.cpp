/*
 * Makes the running process's work folder under the system temporary folder with mkdtemp, named
 * with the process id, and removes it with everything in it in the destructor. Each construction
 * first sweeps the temporary folder for folders of the same naming whose process no longer runs.
 */
#include "beatforge/settings/work_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "common/error.h"
#include "common/text_file.h"

#include "common/strings.h"

namespace vx::beatforge {
namespace {

constexpr std::string_view kPrefix = "BeatForge-";

std::filesystem::path SystemTempFolder() {
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  // When the system's temporary folder cannot be found, "/tmp" is used.
  return error ? std::filesystem::path("/tmp") : base;
}

// Signal 0 sends nothing and only checks that the process exists; EPERM means it exists under
// another user, so it still counts as running. Ids of 0 or below never count.
bool ProcessRuns(long long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

}  // namespace

int WorkFolder::RemoveAbandoned(const std::filesystem::path& base) {
  int removed = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(base, error)) {
    const std::string name = PathToUtf8(entry.path().filename());
    // Other entries are skipped. For "BeatForge-1234-abc123" the part after the prefix is
    // "1234-abc123", and the id is "1234"; "BeatForge-notes" gives "notes", which does not parse,
    // so it is kept.
    if (!name.starts_with(kPrefix) || !entry.is_directory(error)) continue;
    const auto pid = ParseInt(BeforeFirst(std::string_view(name).substr(kPrefix.size()), '-'));
    if (!pid || ProcessRuns(*pid)) continue;
    std::error_code ignored;
    // A folder counts only when remove_all actually removed something; its errors are ignored.
    if (std::filesystem::remove_all(entry.path(), ignored) > 0) ++removed;
  }
  return removed;
}

WorkFolder::WorkFolder() {
  const auto base = SystemTempFolder();
  // This process's own earlier folders are never removed here, since ProcessRuns holds for its own
  // id.
  RemoveAbandoned(base);
  // mkdtemp replaces the "XXXXXX" in place inside the string's buffer, so `pattern` then holds the
  // made folder's path.
  std::string pattern = PathToUtf8(base / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX"));
  // mkdtemp makes a fresh folder readable by its owner only; no other copy
  // of the program can get the same name.
  if (!mkdtemp(pattern.data())) throw VxError("Cannot make a work folder in " + PathToUtf8(base));
  path_ = PathFromUtf8(pattern);
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  // Errors are ignored so that the destructor never throws.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vx::beatforge
