// The WFDB reader against the real records of the data folder: every sample of
// the chosen ECG and pressure signals, in physical units, must equal the text
// export of the same record, and the beat annotations of ".atr" must be the
// reference beat lists. Skipped without the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/wfdb_annotations.h"
#include "beatforge/import/wfdb_record.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// One record to check: its folder under wfdb, the record name, the base name of its text export
// and reference beats, the ECG and pressure signal names looked up in the header, and whether an
// .atr file is compared with the reference beats.
struct WfdbCase {
  const char* folder;
  const char* record;
  const char* text_name;
  const char* ecg;
  const char* bp;  // empty: none
  bool annotated;
};

// VX_DETECT_DATA, when set, overrides the folder built in as VX_DETECT_DATA_DIR.
std::filesystem::path DataFolder() {
  if (const char* env = std::getenv("VX_DETECT_DATA")) return PathFromUtf8(env);
  return PathFromUtf8(VX_DETECT_DATA_DIR);
}

// Decodes signal `number` (1-based, hence the minus one) over the whole record and converts each
// value to physical units as (digital - baseline) / gain; for example digital 1224 with baseline
// 1024 and gain 200 gives 1.0.
std::vector<double> Physical(const WfdbHeader& header, const std::filesystem::path& folder, int number) {
  const WfdbSignal& signal = header.signals[static_cast<size_t>(number - 1)];
  const auto bytes = LoadFileBytes(folder / signal.file_name);
  std::vector<int> digital(static_cast<size_t>(header.samples));
  // Decoding starts at the signal's byte offset in its file and fills `digital`, which was sized
  // to the header's sample count.
  DecodeWfdbSignal(std::span(bytes).subspan(static_cast<size_t>(signal.byte_offset)), signal, 0, digital);
  std::vector<double> values;
  for (int d : digital) values.push_back((d - signal.baseline) / signal.gain);
  return values;
}

class WfdbRecordsTest : public ::testing::TestWithParam<WfdbCase> {};

TEST_P(WfdbRecordsTest, SamplesAndBeatsMatchTheTextExport) {
  const WfdbCase& c = GetParam();
  const auto folder = DataFolder() / "wfdb" / c.folder;
  const auto text = DataFolder() / "text" / (std::string(c.text_name) + ".txt");
  if (!std::filesystem::exists(folder / (std::string(c.record) + ".hea")) || !std::filesystem::exists(text))
    GTEST_SKIP() << "no record " << c.record;
  const WfdbHeader header = ReadWfdbHeader(folder / (std::string(c.record) + ".hea"));
  const auto ecg_number = WfdbSignalNumber(header, c.ecg);
  ASSERT_TRUE(ecg_number) << c.ecg;
  const auto ecg = Physical(header, folder, *ecg_number);
  std::vector<double> bp;
  // An empty pressure name means the record has no pressure signal; bp then stays empty and is
  // never indexed below.
  if (*c.bp) {
    const auto bp_number = WfdbSignalNumber(header, c.bp);
    ASSERT_TRUE(bp_number) << c.bp;
    bp = Physical(header, folder, *bp_number);
  }

  const auto lines = ReadTextLines(text);
  ASSERT_TRUE(lines);
  // The export must have exactly one line per sample, or the indexed reads of ecg and bp below
  // would run past their end.
  ASSERT_EQ(static_cast<int64_t>(lines->size()), header.samples);
  int wrong = 0;
  for (size_t i = 0; i < lines->size(); ++i) {
    const auto fields = SplitOn((*lines)[i], '\t');
    // Unparsable text becomes 1e9, far from any real sample, so it is counted as a mismatch
    // instead of matching by chance.
    const double ecg_text = ParseReal(fields[0]).value_or(1e9);
    const double bp_text = ParseReal(fields[1]).value_or(1e9);
    // ECG must agree within 1e-6 and pressure within 1e-5; mismatches are counted, so one EXPECT
    // reports how many samples differ instead of failing once per sample.
    if (std::abs(ecg[i] - ecg_text) > 1e-6 || (*c.bp && std::abs(bp[i] - bp_text) > 1e-5)) ++wrong;
  }
  EXPECT_EQ(wrong, 0);

  // The mimic record has no annotations, so only its samples are compared.
  if (!c.annotated) return;
  const auto beats = WfdbBeatSamples(ReadWfdbAnnotations(folder / (std::string(c.record) + ".atr")));
  const auto ref = ReadTextLines(DataFolder() / "ref" / (std::string(c.text_name) + "_beats.txt"));
  ASSERT_TRUE(ref);
  std::vector<int64_t> expected;
  for (const auto& line : *ref)
    if (const auto sample = ParseReal(SplitOn(line, '\t')[0])) expected.push_back(static_cast<int64_t>(*sample));
  EXPECT_EQ(beats, expected);
}

// Each case is named by its folder, which differs for all four records, so a failure names the
// record that broke.
INSTANTIATE_TEST_SUITE_P(Records, WfdbRecordsTest,
                         ::testing::Values(WfdbCase{"mitdb", "100", "100", "MLII", "", true},
                                           WfdbCase{"cinc2014_setp2", "1003", "cinc2014_setp2_1003", "ECG lead II",
                                                    "ART", true},
                                           WfdbCase{"cinc2014_setp", "101", "cinc2014_setp_101", "ECG", "BP", true},
                                           WfdbCase{"mimic", "3975656_0015", "3975656_0015", "II", "ABP", false}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace vx::beatforge
