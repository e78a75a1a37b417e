// beatforge-cli: the headless path through the preparation program's core.
#include <iostream>
#include <string>
#include <vector>

#include "beatforge/cli/cli_verb.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return vx::beatforge::cli::RunCli(args, std::cout, std::cerr);
}
