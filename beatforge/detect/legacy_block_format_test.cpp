/*
 * Tests the legacy block format on a file built in memory. It covers the signature check, decoding
 * one full block and one short block, and in-place conversion that leaves a file no longer
 * recognised as legacy.
 */
#include "beatforge/detect/legacy_block_format.h"

#include <gtest/gtest.h>

#include <fstream>

#include "beatforge/detect/scratch_folder_for_test.h"
#include "beatforge/store/raw_sample_store.h"

namespace vx::beatforge {
namespace {

// Appends a 16-bit word low byte first, the order the decoder reads.
void PutWord(std::vector<uint8_t>& bytes, int16_t word) {
  bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(word) & 0xFF));
  bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(word) >> 8));
}

// A file header with the signature, one full block and a short one of 3 samples.
std::vector<uint8_t> LegacyFile() {
  std::vector<uint8_t> bytes(kLegacyFileHeaderBytes, 0);
  // These five bytes sum to 536, the signature.
  bytes[55] = 100;
  bytes[56] = 100;
  bytes[57] = 100;
  bytes[58] = 100;
  bytes[59] = 136;
  for (int block = 0; block < 2; ++block) {
    bytes.insert(bytes.end(), kLegacyBlockHeaderBytes, 0xEE);
    const int words = block == 0 ? 2000 : 3;
    // Word i is 16 i + 15 when i is even and -(16 i + 15) when odd, so dividing toward zero by 16
    // gives i and -i, for example -1999 at 1999.
    for (int i = 0; i < words; ++i) PutWord(bytes, static_cast<int16_t>(i % 2 == 0 ? 16 * i + 15 : -16 * i - 15));
  }
  return bytes;
}

TEST(LegacyBlockFormatTest, RecognisesTheSignature) {
  auto bytes = LegacyFile();
  EXPECT_TRUE(IsLegacyBlockFormat(bytes));
  bytes[59] = 135;
  EXPECT_FALSE(IsLegacyBlockFormat(bytes));
  // One byte short of the header size is rejected even though the signature bytes are in place.
  EXPECT_FALSE(IsLegacyBlockFormat(std::span(bytes).first(268)));
}

TEST(LegacyBlockFormatTest, DropsHeadersAndDividesBySixteenTowardZero) {
  const auto samples = DecodeLegacyBlocks(LegacyFile());
  ASSERT_EQ(samples.size(), 2003u);
  EXPECT_EQ(samples[0], 0);   // 15 / 16
  EXPECT_EQ(samples[1], -1);  // -31 / 16
  EXPECT_EQ(samples[1999], -1999);
  EXPECT_EQ(samples[2000], 0);  // first sample of the short block
  EXPECT_EQ(samples[2002], 2);
}

using LegacyBlockFileTest = ScratchFolderTest;

TEST_F(LegacyBlockFileTest, RewritesOnlyLegacyFiles) {
  const auto bytes = LegacyFile();
  {
    std::ofstream out(files_.EcgStore(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  EXPECT_TRUE(ConvertLegacyBlockFile(files_.EcgStore()));
  EXPECT_EQ(ReadStoreFile(files_.EcgStore()), DecodeLegacyBlocks(bytes));
  // The second call is expected to find no signature in the rewritten samples and to leave the
  // file alone.
  EXPECT_FALSE(ConvertLegacyBlockFile(files_.EcgStore()));  // plain samples now
}

}  // namespace
}  // namespace vx::beatforge
