#pragma once
// Where a recording came from and where its results go, set when a source file
// is opened.
#include <filesystem>
#include <string>
#include <string_view>

namespace vx::beatforge {

struct SourceIdentity {
  std::filesystem::path source_folder;  // the opened path up to its last separator
  std::string base_name;                // `SourceBaseName`, e.g. "rec01."
  std::filesystem::path results_dir;    // `ResultsDir`
};

// `SourceBaseName`: the file name minus its last 3 characters, so that it ends
// in the dot for a 3-character extension ("rec01." for "D:\data\rec01.acq").
std::string SourceBaseName(const std::filesystem::path& opened_path);

// `ResultsDir`: the source folder when "result path is source path" is on, else
// the "BRH directory" setting.
std::filesystem::path ResultsDir(const std::filesystem::path& source_folder, bool result_path_is_source_path,
                                 const std::filesystem::path& brh_directory);

SourceIdentity IdentifySource(const std::filesystem::path& opened_path, bool result_path_is_source_path,
                              const std::filesystem::path& brh_directory);

}  // namespace vx::beatforge
