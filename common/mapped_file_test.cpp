/*
 * Tests MappedFile on files in a fresh temporary folder. Released pages must read back with the
 * same bytes, an empty file must give an empty span, and missing and folder paths must give the
 * right VxError.
 */
#include "common/mapped_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <vector>

#include "common/error.h"
#include "common/text_file.h"

namespace vx {
namespace {

class MappedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / "vx_mapped_file_test";
    // Removes what an earlier run left, so each test starts with an empty folder.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(MappedFileTest, ReleasedPagesReadBackUnchanged) {
  // Three mebibytes plus 123 bytes cover many pages and end with a partial one.
  std::vector<uint8_t> bytes(3 * 1024 * 1024 + 123);
  // The i / 4096 term shifts the pattern from page to page, so pages do not repeat the same bytes.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 4096);
  const auto path = folder_ / "data.bin";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const MappedFile file(path);
  ASSERT_EQ(file.Bytes().size(), bytes.size());
  const auto sum = [&] { return std::accumulate(file.Bytes().begin(), file.Bytes().end(), uint64_t{0}); };
  const uint64_t expected = std::accumulate(bytes.begin(), bytes.end(), uint64_t{0});
  EXPECT_EQ(sum(), expected);
  file.Release(100, bytes.size() + 5000);  // unaligned, past the end
  EXPECT_EQ(sum(), expected);
  // Compares byte by byte, since an equal sum alone would not prove that each released page came
  // back in place.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), file.Bytes().begin()));
}

TEST_F(MappedFileTest, EmptyMissingAndFolder) {
  // An empty file gives an empty span without anything being mapped.
  std::ofstream(folder_ / "empty.bin").close();
  EXPECT_TRUE(MappedFile(folder_ / "empty.bin").Bytes().empty());
  EXPECT_THROW(MappedFile(folder_ / "missing.bin"), VxError);
  try {
    MappedFile file(folder_);
    FAIL() << "a folder was mapped";
  } catch (const VxError& error) {
    EXPECT_EQ(error.what(), PathToUtf8(folder_) + " is a folder, not a file.");
  }
}

}  // namespace
}  // namespace vx
