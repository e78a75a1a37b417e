// recgen: writes a synthetic ECG + pressure recording in every format the
// preparation program reads, for the tests and as the example files.
//
//   recgen FOLDER [--seconds S] [--fs HZ] [--stem NAME] [--examples yes]
//
// With "--examples yes" it writes the example files under their own names.
#include <cstdio>
#include <string>

#include "common/error.h"
#include "common/strings.h"
#include "tools/recgen/format_writers.h"

namespace {

constexpr const char* kUsage =
    "usage: recgen FOLDER [--seconds S] [--fs HZ] [--stem NAME] [--examples yes]\n"
    "  writes a synthetic ECG + pressure recording in every format into FOLDER\n"
    "  --seconds S      length, 2 to 86400 s (default 30)\n"
    "  --fs HZ          sampling rate, 50 to 10000 Hz\n"
    "  --stem NAME      file name without extension\n"
    "  --examples yes   write the example files under their own names\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--help" || first == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // An option where the folder belongs is a mistake, not a folder name.
  if (argc < 2 || first.starts_with("-") || argc % 2 != 0) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  vx::recgen::SyntheticParameters params;
  params.seconds = 30.0;
  std::string stem = "VX ECG_BP-synthetic";
  bool examples = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const auto value = vx::ParseReal(argv[i + 1]);
    if (option == "--stem")
      stem = argv[i + 1];
    else if (option == "--examples")
      examples = std::string(argv[i + 1]) == "yes";
    else if (option == "--seconds" && value && *value >= 2 && *value <= 86400)
      params.seconds = *value;
    else if (option == "--fs" && value && *value >= 50 && *value <= 10000)
      params.fs_hz = *value;
    else {
      std::fprintf(stderr, "recgen: bad option %s %s\n", argv[i], argv[i + 1]);
      return 2;
    }
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto recording = vx::recgen::MakeSyntheticRecording(params);
    const auto written_files = examples ? vx::recgen::WriteExampleFiles(recording, folder)
                                        : vx::recgen::WriteEveryFormat(recording, folder, stem);
    for (const auto& written : written_files) std::printf("%s\n", written.path.string().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "recgen: %s\n", error.what());
    return 1;
  }
  return 0;
}
