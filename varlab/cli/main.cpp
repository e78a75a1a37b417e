// varlab-cli: the analysis program's computations without a window, for batch
// use and tests. Each command lives in its own file.
#include <iostream>
#include <string_view>

#include "varlab/cli/cli_commands.h"
#include "varlab/cli/import_options.h"

namespace {

using vx::varlab::cli::Command;

// Usage lists the commands in this order, and main runs the first entry whose name equals argv[1]
// exactly.
constexpr Command kCommands[] = {
    {"info", "info FILE          beats, samples, record duration and markers of a beat file", vx::varlab::cli::RunInfo},
    {"resample", "resample FILE      the resampled series: time RRI SBP MBP DBP PP", vx::varlab::cli::RunResample},
    {"statistics",
     "statistics FILE [--from S] [--to S] [--tseg S] [--decimals BASIC,EXTENDED]\n"
     "                     the Statistics results file of the window those limits give",
     vx::varlab::cli::RunStatistics},
    {"fft",
     "fft FILE [--from S] [--to S] [--channel SBP|MBP|DBP|PP] [--kind amplitude|rms|power]\n"
     "                     [--window 0-11] [--smooth K] [--area original|smoothed] [--fmax HZ]\n"
     "                     [--nu] [--nu-low HZ] [--ULF|--VLF|--LF|--HF|--VHF MIN,MAX]\n"
     "                     [--band-on|--band-off NAMES] [--file density|area|area-noheader]\n"
     "                     the FFT Spectrum results file",
     vx::varlab::cli::RunFft},
    {"ar",
     "ar FILE [--from S] [--to S] [--channel ...] [--order M] [--nu] [--nu-low HZ] [bands]\n"
     "                     [--file density|area|area-noheader]   the Autoregressive Spectrum results file",
     vx::varlab::cli::RunAr},
    {"poincare", "poincare FILE [--from S] [--to S] [--decimals BASIC,EXTENDED]   the Poincare results file",
     vx::varlab::cli::RunPoincare},
    {"import",
     "import FILE --format text|csv|chart|finometer|nexfin [--out FILE.BRH] [--offset N] [--rri N]\n"
     "                     [--sbp N] [--mbp N|calculated] [--dbp N] [--markers N] [--gain G] [--ecg rri|hr|time]\n"
     "                     converts a beat list of another system into a BRH file; every other\n"
     "                     command takes such a file with the same options",
     vx::varlab::cli::RunImport},
    {"segments",
     "segments FILE [--from S] [--to S] [--tseg S] [--channel SBP|MBP|DBP|PP] [--decimals B,E]\n"
     "                     [--pick P1,P2]   the Segmented Statistics results file (t-test of P1 and P2)",
     vx::varlab::cli::RunSegments},
    {"histogram",
     "histogram FILE [--from S] [--to S] [--class-width RR[,BP]] [--rri-scale MIN,MAX]\n"
     "                     (widths 7.8125,2 and scales 400,1400 and 40,200 unless given)\n"
     "                     [--bp-scale MIN,MAX] [--decimals B,E]   the Histogram results file",
     vx::varlab::cli::RunHistogram},
    {"trend",
     "trend FILE [--from S] [--to S] [--tseg S] [--channel SBP|MBP|DBP|PP] [--decimals B,E]\n"
     "                     the Trend results file",
     vx::varlab::cli::RunTrend},
};

// Each usage text already holds its own continuation lines, indented to sit under the command.
void PrintUsage(std::ostream& stream) {
  stream << "usage: varlab-cli COMMAND ARGUMENTS\n";
  for (const auto& command : kCommands) stream << "  " << command.usage << "\n";
}

// Errors print the usage on stderr and exit with 2, while --help prints it on stdout and exits
// with 0.
int Usage() {
  PrintUsage(std::cerr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // --help or -h anywhere on the line wins, even after a command name or in the place of an option
  // value, so "varlab-cli info -h" prints the usage.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      PrintUsage(std::cout);
      return 0;
    }
  }
  // No command name was given at all.
  if (argc < 2) return Usage();
  const std::string_view name = argv[1];
  for (const auto& command : kCommands) {
    if (name != command.name) continue;
    // The arguments after the command name are copied into args, and the context writes straight
    // to the process streams.
    vx::varlab::cli::CommandContext context{{argv + 2, argv + argc}, std::cout, std::cerr};
    // A beat list of another system is converted first, as the window opens it.
    vx::varlab::cli::ForeignFileArguments foreign;
    // import handles --format itself; for every other command Prepare runs first, so args[0]
    // already names a BRH file, and foreign stays in scope until run returns.
    if (name != "import") {
      const int prepared = foreign.Prepare(context.args, std::cerr);
      // Option errors (2) add the usage text, while a refused file (1) exits after the message
      // Prepare printed.
      if (prepared != 0) return prepared == 2 ? Usage() : prepared;
    }
    const int status = command.run(context);
    // A command returning 2 gets the usage text added; every other status is passed through as the
    // exit code.
    return status == 2 ? Usage() : status;
  }
  // No entry matched the command name.
  return Usage();
}
