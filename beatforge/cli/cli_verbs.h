/*
 * Declares one entry point per verb; each takes the words after the verb name and the two output
 * streams, and returns one of the exit codes of cli_verb.h.
 */
#pragma once
// The entry points of the verbs listed in verb_table.cpp.
#include <iosfwd>
#include <span>
#include <string>

#include "beatforge/cli/cli_verb.h"

namespace vx::beatforge::cli {

int RunFormats(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunInfo(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunPipeline(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunEvaluate(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vx::beatforge::cli
