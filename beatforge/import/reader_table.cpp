/*
 * Keeps one constant row per input format, holding its command-line name, description, example
 * file, probe and opener, and answers lookups by format number or by name. ReaderFor indexes the
 * array directly with the format number minus one, so a compile-time check ties row order to the
 * InputFormat numbering. Probes that need only the path are adapted to the common ProbeFunction
 * signature through PathProbe. Only the two-file probe reads an option, the BP extension, to find
 * its companion file.
 */
#include "beatforge/import/reader_table.h"

#include <array>

#include "beatforge/import/acq_reader.h"
#include "beatforge/import/csv_reader.h"
#include "beatforge/import/cva_reader.h"
#include "beatforge/import/dataquest_reader.h"
#include "beatforge/import/dsi_reader.h"
#include "beatforge/import/edf_reader.h"
#include "beatforge/import/grass_reader.h"
#include "beatforge/import/multichannel_reader.h"
#include "beatforge/import/poly5_reader.h"
#include "beatforge/import/raw_reader.h"
#include "beatforge/import/son_reader.h"
#include "beatforge/import/text_reader.h"
#include "beatforge/import/two_file_reader.h"
#include "beatforge/import/wdq_reader.h"
#include "beatforge/import/wfdb_reader.h"

namespace vx::beatforge {
namespace {

// Probes that need no options.
template <ProbeOutcome (*Probe)(const std::filesystem::path&)>
ProbeOutcome PathProbe(const std::filesystem::path& path, const ImportOptions&) {
  // The options are dropped here, so these probes see the path alone.
  return Probe(path);
}

ProbeOutcome TwoFileProbe(const std::filesystem::path& path, const ImportOptions& options) {
  // The BP extension lets the two-file probe look for the pressure file that sits beside the ECG
  // file.
  return ProbeTwoFile(path, options.bp_extension);
}

// "™" is character 153 of Windows-1252.
constexpr std::array<RecordingReader, kInputFormatCount> kReaders = {{
    {InputFormat::kMultichannelBinary, "multichannel", "a multichannel binary format", "VX ECG_BP-ADC_example.CH2",
     &PathProbe<ProbeMultichannel>, &OpenMultichannel},
    {InputFormat::kTwoFileBinary, "twofile", "a two channel binary format", "VX ECG_BP-TwoCh_example.BFD",
     &TwoFileProbe, &OpenTwoFile},
    {InputFormat::kText, "text", "a TEXT format", "VX ECG_BP-TEXT_example.TXT", &PathProbe<ProbeText>, &OpenText},
    {InputFormat::kCsv, "csv", "an MS-Excel\x99 CSV format", "VX ECG_BP-MS-Excel_example.CSV", &PathProbe<ProbeCsv>,
     &OpenCsv},
    {InputFormat::kDataTranslationRaw, "raw", "a Data Translation\x99 format", "", &PathProbe<ProbeRaw>, &OpenRaw},
    {InputFormat::kAcqKnowledge, "acq", "an AcqKnowledge\x99 (ver.<4.0) format", "VX ECG_BP-ACQ_example.ACQ",
     &PathProbe<ProbeAcq>, &OpenAcq},
    {InputFormat::kWinDaq, "wdq", "a CODAS\x99 WinDAQ\x99 format", "", &PathProbe<ProbeWdq>, &OpenWdq},
    {InputFormat::kGrassGamma, "grass", "a Grass Gamma\x99 format", "VX ECG_BP-Grass_example.txt",
     &PathProbe<ProbeGrass>, &OpenGrass},
    {InputFormat::kVagus, "cva", "a VAGUS\x99 2100 format", "", &PathProbe<ProbeCva>, &OpenCva},
    {InputFormat::kSon, "son", "a SON\x99 format", "", &PathProbe<ProbeSon>, &OpenSon},
    {InputFormat::kEdf, "edf", "an European Data Format (EDF/EDF+)", "", &PathProbe<ProbeEdf>, &OpenEdf},
    {InputFormat::kEdf90, "edf90", "an European Data Format (EDF90)", "", &PathProbe<ProbeEdf>, &OpenEdf},
    {InputFormat::kPoly5, "poly5", "a Poly5/TMS32\x99 format", "", &PathProbe<ProbePoly5>, &OpenPoly5},
    {InputFormat::kDataquest, "dataquest", "a Dataquest\x99 A.R.T. format", "VX ECG_BP-Dataquest_example.10A",
     &PathProbe<ProbeDataquest>, &OpenDataquest},
    {InputFormat::kDsiPonemah, "dsi", "an DSI-Ponemah\x99 RAW format", "", &PathProbe<ProbeDsi>, &OpenDsi},
    {InputFormat::kWfdb, "wfdb", "a WFDB record (PhysioNet)", "", &PathProbe<ProbeWfdb>, &OpenWfdb},
}};

// ReaderFor indexes the table by format number: each row must sit at its own.
constexpr bool RowsInFormatOrder() {
  // Format numbers start at 1, so row 0 must hold format 1; kText, the third row, must carry the
  // value 3.
  for (size_t row = 0; row < kReaders.size(); ++row)
    if (static_cast<size_t>(kReaders[row].format) != row + 1) return false;
  return true;
}
static_assert(RowsInFormatOrder(), "the reader table's rows must follow the InputFormat numbers");

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const RecordingReader> RecordingReaders() { return kReaders; }

// There is no bounds check: the format must lie in 1..kInputFormatCount.
const RecordingReader& ReaderFor(InputFormat format) { return kReaders[static_cast<int>(format) - 1]; }

// This is a linear, exact and case-sensitive match on the short name, and it returns null for an
// unknown name. kEdf and kEdf90 share OpenEdf but keep separate names.
const RecordingReader* ReaderByName(std::string_view name) {
  for (const auto& reader : kReaders)
    if (reader.name == name) return &reader;
  return nullptr;
}

}  // namespace vx::beatforge
