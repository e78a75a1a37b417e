#include "beatforge/store/work_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vx::beatforge {
namespace {

// Closing removes every work file, the HRV programs' copy "Temp.tmp"
// included, and keeps whatever else the folder holds.
TEST(WorkFilesTest, ClosingRemovesEveryWorkFileAndNothingElse) {
  const auto folder = std::filesystem::temp_directory_path() / "bf_work_files_test";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const WorkFiles files{folder};
  const std::filesystem::path work[] = {files.EcgStore(),  files.RrWork(),     files.BrhWork(),
                                        files.BeatWork4(), files.BeatWork5(),  files.BpStore(),
                                        files.Markers(),   files.MarkerCopy(), files.HrvCopy()};
  for (const auto& path : work) std::ofstream(path) << "x";
  std::ofstream(folder / "rec01.BRH") << "kept";
  EXPECT_TRUE(files.DeleteClosingSet());
  for (const auto& path : work) EXPECT_FALSE(std::filesystem::exists(path)) << path;
  EXPECT_TRUE(std::filesystem::exists(folder / "rec01.BRH"));
  EXPECT_TRUE(files.DeleteClosingSet());  // missing files are no error
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vx::beatforge
