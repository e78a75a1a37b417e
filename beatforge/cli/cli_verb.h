#pragma once
// The verbs of beatforge-cli. Each verb lives in its own file and is listed
// once in verb_table.cpp; main() only dispatches.
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::beatforge::cli {

// Exit codes shared by every verb.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefused = 3;  // the file is not of the format

struct CliVerb {
  std::string_view name;
  std::string_view usage;    // the arguments after the verb
  std::string_view summary;  // one line for the help text
  int (*run)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
  bool reads_recording = false;  // takes the recording options
};

std::span<const CliVerb> CliVerbs();
const CliVerb* FindVerb(std::string_view name);

// The whole program: `args` are the words after the program name. Answers
// "--help" (alone or after a verb) with the usage on `out`; a command line it
// cannot take gives kExitUsage, a failure kExitError, both with the reason on
// `err`.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vx::beatforge::cli
