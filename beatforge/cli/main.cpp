// beatforge-cli: the headless path through the preparation program's core.
#include <iostream>
#include <string>
#include <vector>

#include "beatforge/cli/cli_verb.h"
#include "beatforge/cli/recording_arguments.h"
#include "common/error.h"

namespace {

void PrintUsage(std::ostream& out) {
  out << "usage: beatforge-cli VERB [arguments]\n\n";
  for (const auto& verb : vx::beatforge::cli::CliVerbs())
    out << "  " << verb.name << " " << verb.usage << "\n      " << verb.summary << "\n";
  out << "\nrecording options:\n" << vx::beatforge::cli::RecordingOptionsHelp();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vx::beatforge::cli;
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "help") {
    PrintUsage(argc < 2 ? std::cerr : std::cout);
    return argc < 2 ? kExitUsage : kExitOk;
  }
  const CliVerb* verb = FindVerb(argv[1]);
  if (!verb) {
    std::cerr << "beatforge-cli: unknown verb \"" << argv[1] << "\"\n";
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::vector<std::string> args(argv + 2, argv + argc);
  try {
    return verb->run(args, std::cout, std::cerr);
  } catch (const vx::VxError& error) {
    std::cerr << "beatforge-cli " << verb->name << ": " << error.what() << "\n";
    return kExitError;
  } catch (const std::exception& error) {
    std::cerr << "beatforge-cli " << verb->name << ": " << error.what() << "\n";
    return kExitError;
  }
}
