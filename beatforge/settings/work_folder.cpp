#include "beatforge/settings/work_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {

WorkFolder::WorkFolder() {
  std::error_code error;
  const auto base = std::filesystem::temp_directory_path(error);
  std::string pattern = PathToUtf8((error ? std::filesystem::path("/tmp") : base) / "BeatForge-XXXXXX");
  // mkdtemp makes a fresh folder readable by its owner only; no other copy
  // of the program can get the same name.
  if (!mkdtemp(pattern.data())) throw VxError("Cannot make a work folder in " + PathToUtf8(base));
  path_ = PathFromUtf8(pattern);
}

WorkFolder::~WorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace vx::beatforge
