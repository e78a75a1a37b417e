/*
 * Derives the folder, the base name and the results folder of an opened source file from its path
 * and two settings.
 */
#include "beatforge/store/source_identity.h"

#include "common/text_file.h"

namespace vx::beatforge {

std::string SourceBaseName(const std::filesystem::path& opened_path) {
  std::string name = PathToUtf8(opened_path.filename());
  // Names of three characters or fewer become empty rather than underflowing the size.
  name.resize(name.size() > 3 ? name.size() - 3 : 0);
  return name;
}

std::filesystem::path ResultsDir(const std::filesystem::path& source_folder, bool result_path_is_source_path,
                                 const std::filesystem::path& brh_directory) {
  return result_path_is_source_path ? source_folder : brh_directory;
}

SourceIdentity IdentifySource(const std::filesystem::path& opened_path, bool result_path_is_source_path,
                              const std::filesystem::path& brh_directory) {
  SourceIdentity identity;
  identity.source_folder = opened_path.parent_path();
  identity.base_name = SourceBaseName(opened_path);
  // The results folder is chosen from the folder derived just above, so source_folder has to be
  // set first.
  identity.results_dir = ResultsDir(identity.source_folder, result_path_is_source_path, brh_directory);
  return identity;
}

}  // namespace vx::beatforge
