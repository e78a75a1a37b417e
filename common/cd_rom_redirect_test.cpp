/*
 * Checks that JeCD moves only a path its probe reports as on a CD-ROM into the results folder,
 * keeping the file name, and returns any other path unchanged.
 */
#include "common/cd_rom_redirect.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(JeCD, OnlyAPathOnACdRomMovesIntoTheResultsFolder) {
  // A fake probe treats every path under /media/cdrom as a CD-ROM, so no real drive is needed.
  const auto on_cd = [](const std::filesystem::path& path) { return path.string().starts_with("/media/cdrom"); };
  const JeCDResult moved = JeCD("/media/cdrom/study/rec01.BRH", "/home/me/results", on_cd);
  EXPECT_TRUE(moved.moved);
  EXPECT_EQ(moved.path, std::filesystem::path("/home/me/results/rec01.BRH"));
  const JeCDResult kept = JeCD("/data/rec01.BRH", "/home/me/results", on_cd);
  EXPECT_FALSE(kept.moved);
  EXPECT_EQ(kept.path, std::filesystem::path("/data/rec01.BRH"));
}

}  // namespace
}  // namespace vx
