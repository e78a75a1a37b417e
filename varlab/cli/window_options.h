#pragma once
// Options every analysis command shares: the beat file, the analysis window
// (typed zoom limits, as the Set Zoom dialog takes them), the time segment and
// the decimal places; and the command-specific options collected as name/value
// pairs for the command to read.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "varlab/cli/cli_commands.h"

namespace vx::varlab::cli {

struct AnalysisOptions {
  std::string file;
  std::optional<double> from_s, to_s;
  std::optional<int> tseg_s;
  int dec_basic = 0, dec_extended = 3;
  // "--name value" options the command itself reads; "--flag" gives "".
  std::map<std::string, std::string> extra;
};

// Parses the arguments; `flags` names the options without a value. Returns an
// error text when they are not sound.
std::optional<std::string> ParseAnalysisOptions(const std::vector<std::string>& args,
                                                const std::vector<std::string>& flags, AnalysisOptions& options);

// Opens the file, sets Tseg, applies the typed zoom and recomputes the window.
// Prints the refusal and returns nullopt when the file or the zoom is refused.
std::optional<OpenedFile> OpenAnalysisWindow(const AnalysisOptions& options, std::ostream& err);

}  // namespace vx::varlab::cli
