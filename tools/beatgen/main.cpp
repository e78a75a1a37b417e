// beatgen: writes a synthetic beat file and its event marker file.
//   beatgen OUTPUT [--minutes M] [--seed N] [--no-markers] [--format brh|text|csv]
// The text and csv forms are the beat lists of other systems (no marker file).
#include <iostream>
#include <string>

#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"
#include "tools/beatgen/beat_list_generator.h"

namespace {

constexpr const char* kUsage =
    "usage: beatgen OUTPUT [--minutes M] [--seed N] [--no-markers] [--format brh|text|csv]\n";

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
  std::string format = "brh";
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--no-markers") {
      markers = false;
    } else if (i + 1 < argc && option == "--format") {
      format = argv[++i];
      if (format != "brh" && format != "text" && format != "csv") {
        std::cerr << "--format takes brh, text or csv\n";
        return 2;
      }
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
    const auto beats = vx::tools::GenerateBeatList(parameters);
    if (format == "text") {
      vx::tools::WriteTextTable(path, beats);
      return 0;
    }
    if (format == "csv") {
      vx::tools::WriteExcelCsv(path, beats);
      return 0;
    }
    vx::tools::WriteBeatFile(path, beats);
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
