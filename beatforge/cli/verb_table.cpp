// The one list of verbs; a new verb adds its file and one row here.
#include <array>

#include "beatforge/cli/cli_verb.h"
#include "beatforge/cli/cli_verbs.h"

namespace vx::beatforge::cli {
namespace {

// Each row gives name, usage, description and handler. A fifth field, set true here, appears only
// on info, convert and pipeline, the verbs that take a recording FILE.
const std::array kVerbs = {
    CliVerb{"formats", "", "list the recording formats", &RunFormats},
    CliVerb{"info", "FILE [options]", "print a recording's header and File Info rows", &RunInfo, true},
    CliVerb{"convert", "FILE --out FOLDER [options]", "read a recording into the raw sample store in FOLDER",
            &RunConvert, true},
    CliVerb{"pipeline",
            "FILE --out FOLDER [--work DIR] [--edits FILE] [--smooth N] "
            "[--preset animal|human] [--detector slope|qrs] [--overwrite] [options]",
            "detect beats and pressures and write the BRH, RRI and EMA files into FOLDER as Save does", &RunPipeline,
            true},
    CliVerb{"evaluate", "DETECTED REFERENCE|REF.atr [--window MS] [--ref-column N] [--from MS] [--to MS] [--fs HZ]",
            "compare detected R peaks with reference beats: Se, +P and the counts", &RunEvaluate},
};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const CliVerb> CliVerbs() { return kVerbs; }

// Exact-name linear search; nullptr for an unknown verb, and on a duplicate name the first row
// wins.
const CliVerb* FindVerb(std::string_view name) {
  for (const auto& verb : kVerbs)
    if (verb.name == name) return &verb;
  return nullptr;
}

}  // namespace vx::beatforge::cli
