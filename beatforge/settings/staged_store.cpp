/*
 * Makes an empty staging folder inside the work folder, then moves the staged store files over the
 * work files by rename, pair by pair. Both sides use WorkFiles naming, so each staged path maps to
 * the work path of the same role.
 */
#include "beatforge/settings/staged_store.h"

#include <system_error>

#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {

WorkFiles FreshStaging(const WorkFiles& work) {
  WorkFiles staging{work.program_dir / "staging"};
  std::error_code error;
  // A staging folder left from an earlier conversion is cleared before it is made again.
  std::filesystem::remove_all(staging.program_dir, error);
  std::filesystem::create_directories(staging.program_dir, error);
  if (error) throw VxError("Cannot make " + PathToUtf8(staging.program_dir) + ": " + error.message());
  return staging;
}

void PromoteStaging(const WorkFiles& staging, const WorkFiles& work) {
  const std::filesystem::path pairs[][2] = {{staging.EcgStore(), work.EcgStore()},
                                            {staging.BpStore(), work.BpStore()},
                                            {staging.RrWork(), work.RrWork()},
                                            {staging.Markers(), work.Markers()},
                                            {staging.MarkerCopy(), work.MarkerCopy()}};
  for (const auto& [from, to] : pairs) {
    std::error_code error;
    // A file the conversion did not stage is removed from the work folder, so none of an earlier
    // recording is left; errors from that removal are ignored. Pairs are handled in order, so a
    // throw leaves the earlier pairs already moved.
    if (std::filesystem::exists(from, error)) {
      std::filesystem::rename(from, to, error);
      if (error) throw VxError("Cannot write " + PathToUtf8(to) + ": " + error.message());
    } else {
      std::filesystem::remove(to, error);
    }
  }
  // The staging folder is removed only after every pair was handled; a failure to remove it is
  // ignored.
  std::error_code ignored;
  std::filesystem::remove_all(staging.program_dir, ignored);
}

}  // namespace vx::beatforge
