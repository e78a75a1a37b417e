/*
 * Gives each test its own empty program folder under the system temp directory, named after the
 * suite and the test and deleted when the test ends; tests reach it through files_.program_dir.
 */
#pragma once
// A fresh program folder per test, removed afterwards (tests only).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "beatforge/store/work_files.h"

namespace vx::beatforge {

class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    files_.program_dir = std::filesystem::temp_directory_path() /
                         ("bf_detect_" + std::string(info->test_suite_name()) + "_" + info->name());
    // Clearing it first keeps leftovers of an aborted earlier run out of this test.
    std::filesystem::remove_all(files_.program_dir);
    std::filesystem::create_directories(files_.program_dir);
  }
  void TearDown() override { std::filesystem::remove_all(files_.program_dir); }

  WorkFiles files_;
};

}  // namespace vx::beatforge
