// beatgen: writes a synthetic beat file and its event marker file.
//   beatgen OUTPUT.BRH [--minutes M] [--seed N] [--no-markers]
#include <iostream>
#include <string>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tools/beatgen/beat_list_generator.h"

namespace {

constexpr const char* kUsage = "usage: beatgen OUTPUT.BRH [--minutes M] [--seed N] [--no-markers]\n";

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (IsHelp(argv[i])) {
      std::cout << kUsage;
      return 0;
    }
  }
  // An output name that looks like an option is a mistyped option, not a file to create.
  if (argc < 2 || argv[1][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  vx::tools::BeatListParameters parameters;
  bool markers = true;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--no-markers") {
      markers = false;
    } else if (i + 1 < argc && (option == "--minutes" || option == "--seed")) {
      // Bounded so that the minutes and the seed convert without overflow.
      const auto value = vx::ParseRealInRange(argv[++i], 0, option == "--minutes" ? 24 * 60 * 7 : 4294967295.0);
      if (!value || *value <= 0) {
        std::cerr << option << " needs a positive number\n";
        return 2;
      }
      if (option == "--minutes")
        parameters.duration_s = *value * 60;
      else
        parameters.seed = static_cast<uint32_t>(*value);
    } else {
      std::cerr << "unknown option " << option << "\n";
      return 2;
    }
  }
  try {
    const auto path = vx::PathFromUtf8(argv[1]);
    vx::tools::WriteBeatFile(path, vx::tools::GenerateBeatList(parameters));
    if (markers) {
      auto ema = path;
      ema.replace_extension(".ema");
      vx::tools::WriteMarkerFile(ema, vx::tools::GenerateMarkers(parameters));
    }
  } catch (const vx::VxError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}
