#pragma once
// The running program's own folder for its work files ("Temp1.tmp", ...), so
// that the program folder need not be writable and two running copies never
// share a file. Made at start under the system's temporary folder as
// "BeatForge-<process id>-XXXXXX", removed with everything in it when the
// object goes. A folder left by a copy that was killed is removed by the next
// start.
#include <filesystem>

namespace vx::beatforge {

class WorkFolder {
 public:
  // Throws VxError when no folder can be made.
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

  // Removes the work folders in `base` whose process no longer runs; returns
  // how many.
  static int RemoveAbandoned(const std::filesystem::path& base);

 private:
  std::filesystem::path path_;
};

}  // namespace vx::beatforge
