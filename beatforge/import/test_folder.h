#pragma once
// A fresh temporary folder per test, with a work folder for the store.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "beatforge/store/work_files.h"

namespace vx::beatforge {

// A file of the shared folder of real recordings beside the source tree
// (VX_SOURCE_DIR, else the source tree the test was built from); tests skip
// when it is absent.
inline std::filesystem::path SharedFormatFile(const char* name) {
  const char* source = std::getenv("VX_SOURCE_DIR");
  const std::filesystem::path root = source ? source : VX_SOURCE_DIR_FALLBACK;
  return root / ".." / "shared" / "data" / "formats" / name;
}

class TestFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    folder_ = std::filesystem::temp_directory_path() / ("bf_" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "work");
    files_.program_dir = folder_ / "work";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  WorkFiles files_;
};

}  // namespace vx::beatforge
