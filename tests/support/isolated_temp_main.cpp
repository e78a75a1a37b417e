// The main() of every GoogleTest program: ctest runs each test case in its own
// process, two at a time, and many tests write files under fixed names in the
// temporary folder. Each process therefore gets a temporary folder of its own
// (TMPDIR, which temp_directory_path() honours), removed when it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace {

std::filesystem::path MakeOwnTempFolder() {
  const auto base = std::filesystem::temp_directory_path();
  std::mt19937_64 random(std::random_device{}() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto folder = base / ("vx_test_" + std::to_string(random()));
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder;
  }
  return {};
}

void SetTempFolder(const std::filesystem::path& folder) {
#if defined(_WIN32)
  _putenv_s("TMP", folder.string().c_str());
  _putenv_s("TEMP", folder.string().c_str());
#else
  setenv("TMPDIR", folder.c_str(), 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const auto folder = MakeOwnTempFolder();
  if (!folder.empty()) SetTempFolder(folder);
  const int status = RUN_ALL_TESTS();
  if (!folder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  return status;
}
