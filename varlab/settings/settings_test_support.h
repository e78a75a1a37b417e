/*
 * Test fixture base that gives each test an empty temporary program folder, plus helpers that read
 * and write files as raw bytes.
 */
#pragma once
// A fresh program folder per test, removed afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vx::varlab {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The suite name and the test name together keep apart the folders of equally named tests in
    // different fixtures.
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("vx_settings_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Binary mode keeps CR and LF bytes as they are, for byte-exact comparisons.
  static std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
};

}  // namespace vx::varlab
