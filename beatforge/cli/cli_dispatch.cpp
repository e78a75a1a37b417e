// Dispatch of the command line to the verbs, kept out of main() so that the
// tests run the program's own answers.
#include <algorithm>
#include <ostream>

#include "beatforge/cli/cli_args.h"
#include "beatforge/cli/cli_verb.h"
#include "beatforge/cli/recording_arguments.h"
#include "common/error.h"

namespace vx::beatforge::cli {
namespace {

// Only the first word is tested with this; after a verb, only "--help" counts as a request for
// help.
bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

void PrintUsage(std::ostream& out) {
  out << "usage: beatforge-cli VERB [arguments]\n"
         "       beatforge-cli VERB --help\n\n";
  // Each verb in the table gets its usage line and summary, and the recording options follow once
  // at the end.
  for (const auto& verb : CliVerbs())
    out << "  " << verb.name << " " << verb.usage << "\n      " << verb.summary << "\n";
  out << "\nrecording options:\n" << RecordingOptionsHelp();
}

void PrintVerbUsage(const CliVerb& verb, std::ostream& out) {
  out << "usage: beatforge-cli " << verb.name << " " << verb.usage << "\n  " << verb.summary << "\n";
  // Only verbs marked reads_recording show the recording options.
  if (verb.reads_recording) out << "\noptions:\n" << RecordingOptionsHelp();
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // No words at all is a usage error, so the usage goes to err rather than out.
  if (args.empty()) {
    PrintUsage(err);
    return kExitUsage;
  }
  if (IsHelp(args.front())) {
    PrintUsage(out);
    return kExitOk;
  }
  const CliVerb* verb = FindVerb(args.front());
  if (!verb) {
    err << "beatforge-cli: unknown verb \"" << args.front() << "\"\n";
    PrintUsage(err);
    return kExitUsage;
  }
  const auto verb_args = args.subspan(1);
  // Any "--help" among the verb's words wins before the verb runs, even next to invalid words:
  // "info --bogus --help" prints the usage and gives kExitOk.
  if (std::any_of(verb_args.begin(), verb_args.end(), [](const std::string& arg) { return arg == "--help"; })) {
    PrintVerbUsage(*verb, out);
    return kExitOk;
  }
  try {
    return verb->run(verb_args, out, err);
  } catch (const CliUsageError& error) {
    err << "beatforge-cli " << verb->name << ": " << error.what() << "\n"
        << "(beatforge-cli " << verb->name << " --help shows the usage)\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    err << "beatforge-cli " << verb->name << ": " << error.what() << "\n";
    return kExitError;
  }
}

}  // namespace vx::beatforge::cli
