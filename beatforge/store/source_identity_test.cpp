/*
 * Checks base-name trimming, including on a name too short to trim, and both choices of results
 * folder.
 */
#include "beatforge/store/source_identity.h"

#include <gtest/gtest.h>

namespace vx::beatforge {
namespace {

TEST(SourceIdentityTest, BaseNameEndsInTheDotAndResultsFollowTheSetting) {
  EXPECT_EQ(SourceBaseName("/data/rec01.acq"), "rec01.");
  // Exactly three characters are dropped whatever the extension, so "x.10A" keeps its dot.
  EXPECT_EQ(SourceBaseName("/data/x.10A"), "x.");
  EXPECT_EQ(SourceBaseName("ab"), "");
  const auto beside = IdentifySource("/data/rec01.acq", true, "/brh");
  EXPECT_EQ(beside.source_folder, std::filesystem::path("/data"));
  EXPECT_EQ(beside.results_dir, std::filesystem::path("/data"));
  EXPECT_EQ(IdentifySource("/data/rec01.acq", false, "/brh").results_dir, std::filesystem::path("/brh"));
}

}  // namespace
}  // namespace vx::beatforge
