// Damaged files for every reader: truncated at many lengths, overwritten with
// noise, chains that loop. Each must end in a refusal or a clear error, and a
// failed conversion must leave no store behind.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "common/error.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

// Writes a synthetic recording in one input format, damages its bytes and runs it through
// TryImport, which counts a missing recording or any VxError as a refusal. After each try,
// ExpectNoPartialStore checks the program folder for leftover .part files and, when nothing
// converted, for ECG or BP stores. BadInput repeats the truncation and noise for every format, and
// it empties the program folder before each try so one case cannot leave files behind for the
// next. The DamagedHeader tests instead patch known header bytes: a self-linked SON block chain,
// and counts or offsets that no reader can accept.
class BadInput : public TestFolder, public ::testing::WithParamInterface<int> {};

// Reads every byte through the stream buffer, so the result is exactly the file's current content.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Truncates before writing, so a shorter cut replaces the whole file instead of leaving the old
// tail behind it.
void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Opens and converts; returns true when the store was written.
bool TryImport(const recgen::ReadableRecording& written, const WorkFiles& files) {
  // All three steps after opening run, because some damage only surfaces when the preview or the
  // conversion reads the samples; only VxError is caught, so any other exception fails the test.
  try {
    auto opened = OpenRecording(written.format, written.path, written.options, files.program_dir);
    if (!opened.recording) return false;
    opened.recording->FileInfo(written.options);
    opened.recording->Preview(written.options);
    opened.recording->Convert(written.options, files);
    return true;
  } catch (const VxError&) {
    return false;
  }
}

// The final stores are checked only for failed imports, since a noisy file can still convert; a
// .part file must never remain either way.
void ExpectNoPartialStore(const WorkFiles& files, bool converted) {
  for (const auto& entry : std::filesystem::directory_iterator(files.program_dir))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  if (!converted) {
    EXPECT_FALSE(std::filesystem::exists(files.EcgStore()));
    EXPECT_FALSE(std::filesystem::exists(files.BpStore()));
  }
}

TEST_P(BadInput, TruncatedAndNoisyFilesNeverLeaveAHalfStore) {
  const auto format = static_cast<InputFormat>(GetParam());
  recgen::SyntheticParameters params;
  params.seconds = 21;
  const auto rec = recgen::MakeSyntheticRecording(params);
  const auto written = recgen::WriteRecording(format, rec, folder_, "bad");
  const auto original = ReadAll(written.path);
  const size_t size = original.size();
  // Seeded with the format number, so each format gets the same noise on every run.
  std::mt19937 random(GetParam());
  const size_t cuts[] = {0,   1,   2,   8,    31,       100,      200,      256,     300,
                         520, 640, 700, 1200, size / 3, size / 2, size - 3, size - 1};
  for (size_t cut : cuts) {
    // Cuts past the end of a small file are skipped; the last two cuts keep all but three bytes
    // and all but one byte.
    if (cut > size) continue;
    WriteAll(written.path, std::vector<uint8_t>(original.begin(), original.begin() + cut));
    std::filesystem::remove_all(files_.program_dir);
    std::filesystem::create_directories(files_.program_dir);
    ExpectNoPartialStore(files_, TryImport(written, files_));
  }
  for (int round = 0; round < 12; ++round) {
    auto noisy = original;
    // Noise over the header area, where counts and offsets live.
    const size_t span = std::min<size_t>(noisy.size(), 2048);
    // 40 random bytes land inside the first 2048 bytes, or anywhere in the file when it is
    // smaller; a position may be hit twice.
    for (int i = 0; i < 40; ++i) noisy[random() % span] = static_cast<uint8_t>(random());
    WriteAll(written.path, noisy);
    std::filesystem::remove_all(files_.program_dir);
    std::filesystem::create_directories(files_.program_dir);
    ExpectNoPartialStore(files_, TryImport(written, files_));
  }
}

// Range excludes its end, hence kInputFormatCount + 1 to reach the last format; each case is named
// after its reader.
INSTANTIATE_TEST_SUITE_P(EveryFormat, BadInput, ::testing::Range(1, kInputFormatCount + 1), [](const auto& info) {
  return std::string(ReaderFor(static_cast<InputFormat>(info.param)).name);
});

using DamagedHeader = TestFolder;

TEST_F(DamagedHeader, SonChainThatLoopsIsRefused) {
  recgen::SyntheticParameters params;
  params.seconds = 4;
  const auto written =
      recgen::AsReadable(recgen::WriteSon(recgen::MakeSyntheticRecording(params), folder_ / "loop.smr"));
  auto bytes = ReadAll(written.path);
  // Point the first block of channel 1 back at itself.
  const int32_t first = bytes[512 + 6] | bytes[512 + 7] << 8 | bytes[512 + 8] << 16 | bytes[512 + 9] << 24;
  for (int i = 0; i < 4; ++i) bytes[first + 4 + i] = static_cast<uint8_t>(first >> (8 * i));
  WriteAll(written.path, bytes);
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  // Opening must succeed, because the loop is only met while converting, and the conversion must
  // refuse with exactly this message.
  ASSERT_TRUE(opened.recording);
  try {
    opened.recording->Convert(written.options, files_);
    ADD_FAILURE() << "a looping chain converted";
  } catch (const VxError& error) {
    EXPECT_EQ(std::string(error.what()), "The channel's block chain loops.");
  }
  ExpectNoPartialStore(files_, false);
}

TEST_F(DamagedHeader, AbsurdCountsAreRefusedWithAMessage) {
  recgen::SyntheticParameters params;
  params.seconds = 4;
  const auto rec = recgen::MakeSyntheticRecording(params);
  struct Patch {
    InputFormat format;
    size_t offset;
    std::vector<uint8_t> bytes;
  };
  const Patch patches[] = {
      {InputFormat::kAcqKnowledge, 16, {0, 0, 0, 0, 0, 0, 0, 0}},   // zero sample interval
      {InputFormat::kAcqKnowledge, 256, {0xFF, 0xFF, 0xFF, 0x7F}},  // channel header past the end
      {InputFormat::kWinDaq, 8, {0xFF, 0xFF, 0xFF, 0x7F}},          // data bytes past the end
      {InputFormat::kWinDaq, 28, {0, 0, 0, 0, 0, 0, 0, 0x80}},      // negative zero interval
      {InputFormat::kVagus, 173, {17, 0, 0, 0}},                    // 17 tests
      {InputFormat::kVagus, 173, {0xFF, 0xFF, 0xFF, 0xFF}},         // negative test count
      {InputFormat::kPoly5, 119, {0xFF, 0x7F}},                     // 32767 signals
      {InputFormat::kPoly5, 147, {0, 0}},                           // zero periods per block
      {InputFormat::kDsiPonemah, 193, {0xFF, 0x7F}},                // 32767 channels
      {InputFormat::kDataquest, 6, {0xF0, 0xFF, 0xFF, 0x0F}},       // header offset past the end
  };
  // Each patch overwrites bytes of a freshly written file at its offset, and the import must then
  // be refused with no store left.
  for (const auto& patch : patches) {
    const auto written = recgen::WriteRecording(patch.format, rec, folder_, "absurd");
    auto bytes = ReadAll(written.path);
    std::copy(patch.bytes.begin(), patch.bytes.end(), bytes.begin() + patch.offset);
    WriteAll(written.path, bytes);
    EXPECT_FALSE(TryImport(written, files_)) << ReaderFor(patch.format).name << " at " << patch.offset;
    ExpectNoPartialStore(files_, false);
  }
}

}  // namespace
}  // namespace vx::beatforge
