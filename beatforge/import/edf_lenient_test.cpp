// EDF files as converters write them: non-ASCII bytes in text fields, "EDF+C"
// without an annotation signal, and files cut short after an intact header.
#include <gtest/gtest.h>

#include <fstream>

#include "beatforge/import/import_session.h"
#include "beatforge/import/test_folder.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

using EdfLenient = TestFolder;

// A short synthetic recording keeps the EDF files small and the conversions fast.
recgen::SyntheticRecording FourSeconds() {
  recgen::SyntheticParameters params;
  params.seconds = 4.0;
  return recgen::MakeSyntheticRecording(params);
}

// Opening with in and out modes keeps the existing contents, so only the given bytes are replaced
// in place.
void Overwrite(const std::filesystem::path& path, std::streamoff pos, std::string_view bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(pos);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing row yields a readable text instead of throwing, so the failed expectation shows which
// label was absent.
std::string Row(const std::vector<FileInfoRow>& rows, const std::string& label, size_t column = 0) {
  for (const auto& row : rows)
    if (row.label == label) return row.values.at(column);
  return "(no row " + label + ")";
}

TEST_F(EdfLenient, DegreeUnitAndEdfPlusWithoutAnnotationsAreRead) {
  const auto rec = FourSeconds();
  // The file is written as plain EDF, so it has no annotation signal. The "EDF+C" stamped into the
  // reserved field next tests the rule that this still reads as EDF.
  auto written = recgen::AsReadable(recgen::WriteEdf(rec, folder_ / "rec.rec", /*edf90=*/true));  // plain EDF
  const int signals = static_cast<int>(rec.channels.size());
  Overwrite(written.path, 192, "EDF+C");
  // The dimension fields start at 256 + 96 x signals, 8 bytes per signal. The literal is split so
  // that the compiler does not read "\xB0C" as one hex escape.
  Overwrite(written.path, 256 + 96 * signals + 8 * (rec.bp_channel - 1),
            "\xB0"
            "C     ");
  written.format = InputFormat::kEdf;
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  ASSERT_TRUE(opened.recording);
  const auto info = opened.recording->FileInfo(written.options);
  // "EDF+C" without an annotation signal must be reported as plain EDF.
  EXPECT_EQ(Row(info, "File Type"), "EDF");
  EXPECT_EQ(Row(info, "Physical Dimension", 1),
            "\xB0"
            "C");
  const auto result = opened.recording->Convert(written.options, files_);
  EXPECT_EQ(result.frames, rec.Frames());
}

TEST_F(EdfLenient, FileCutShortAfterTheHeaderSaysTheDataIsShorter) {
  const auto written = recgen::AsReadable(recgen::WriteEdf(FourSeconds(), folder_ / "rec.edf"));
  // Removing the last 100 bytes leaves the header intact but makes the declared records exceed
  // what the file holds. The constructor must then fail with its "shorter" message.
  std::filesystem::resize_file(written.path, std::filesystem::file_size(written.path) - 100);
  try {
    OpenRecording(written.format, written.path, written.options, files_.program_dir);
    FAIL() << "a cut file was opened";
  } catch (const VxError& error) {
    EXPECT_NE(std::string(error.what()).find("The data is shorter than the header declares"), std::string::npos)
        << error.what();
  }
}

TEST_F(EdfLenient, RealFilesWithDegreeUnitsOpenAndConvert) {
  // Two stored files from a signal generator must both open with 11 channels and convert to 120000
  // frames at 200 Hz, which is 600 s. Each must also give two markers, the second at 600000 ms.
  for (const char* name : {"test_generator_2.edf", "test_generator.edf"}) {
    const auto path = SharedFormatFile(name);
    // The shared files are optional, so the test is skipped rather than failed when one is absent.
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "shared data file missing: " << path;
    ImportOptions options;
    options.ecg_channel = 2;
    options.bp_channel = 3;
    auto opened = OpenRecording(InputFormat::kEdf, path, options, files_.program_dir);
    ASSERT_TRUE(opened.recording) << name;
    EXPECT_EQ(opened.recording->Summary().channels.size(), 11u) << name;
    const auto result = opened.recording->Convert(options, files_);
    EXPECT_EQ(result.fs_hz, 200) << name;
    EXPECT_EQ(result.frames, 120000) << name;
    ASSERT_EQ(result.markers.size(), 2u) << name;
    EXPECT_EQ(result.markers[1].time_ms, 600000) << name;
  }
  const auto path = SharedFormatFile("test_generator_2.edf");
  auto opened = OpenRecording(InputFormat::kEdf, path, {}, files_.program_dir);
  // The ninth channel's unit is the single byte 0xB0, and it must come through as stored, without
  // conversion.
  EXPECT_EQ(opened.recording->Summary().channels[8].units, "\xB0");
}

}  // namespace
}  // namespace vx::beatforge
