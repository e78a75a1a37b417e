/*
 * Tests the import session on a temporary folder supplied by the fixture (folder_ for sources,
 * files_ for the store and program folder): the delete-source choice and its question, a failed
 * and a successful conversion, the example-window texts, and the errors raised for folders and cut
 * files. Recordings come from the synthetic generator written in one format, are opened with
 * OpenRecording and then passed to ConvertRecording in that order, since ConvertRecording takes
 * the Recording that OpenRecording returned. Each test checks files on disk as well as return
 * values.
 */
#include "beatforge/import/import_session.h"

#include <gtest/gtest.h>

#include <fstream>

#include "beatforge/import/test_folder.h"
#include "common/ini_file.h"
#include "common/platform.h"
#include "common/text_file.h"
#include "tools/recgen_readback/readable_recording.h"

namespace vx::beatforge {
namespace {

using ImportSession = TestFolder;

// The table pairs each choice with the answer the confirm callback gives and whether the file must
// be gone afterwards; only under kAsk does the answer change the result.
TEST_F(ImportSession, DeleteSourceOnlyAsChosen) {
  const auto source = folder_ / "rec.acq";
  const struct {
    DeleteSource choice;
    bool answer;
    bool deleted;
  } cases[] = {{DeleteSource::kKeep, true, false},
               {DeleteSource::kAsk, false, false},
               {DeleteSource::kAsk, true, true},
               {DeleteSource::kDelete, false, true}};
  for (const auto& c : cases) {
    { std::ofstream(source) << "x"; }
    std::string asked;
    const bool deleted = ApplyDeleteSource(c.choice, source, [&](const std::string& question) {
      asked = question;
      return c.answer;
    });
    EXPECT_EQ(deleted, c.deleted);
    EXPECT_EQ(std::filesystem::exists(source), !c.deleted);
    if (c.choice == DeleteSource::kAsk) {
      // The question names the source by its file name alone, without its folder.
      EXPECT_EQ(asked, "Do you really want to delete rec.acq?");
    }
  }
}

// The store is filled beforehand with the 14-byte text "previous store", so its size afterwards
// shows whether the failed conversion touched it.
TEST_F(ImportSession, FailedConversionKeepsTheSourceAndTheOldStore) {
  recgen::SyntheticParameters params;
  params.seconds = 4;
  auto written = recgen::AsReadable(recgen::WriteRaw(recgen::MakeSyntheticRecording(params), folder_ / "r.raw"));
  { std::ofstream(files_.EcgStore()) << "previous store"; }
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  written.options.delete_source = DeleteSource::kDelete;
  // Setting BP to the ECG channel makes the conversion throw after kDelete was chosen, so the test
  // shows that a failure neither deletes the source nor writes settings.
  written.options.bp_channel = written.options.ecg_channel;  // refused
  IniFile settings;
  EXPECT_THROW(
      ConvertRecording(written.format, *opened.recording, written.path, written.options, files_, &settings, {}),
      VxError);
  EXPECT_TRUE(std::filesystem::exists(written.path));
  EXPECT_EQ(std::filesystem::file_size(files_.EcgStore()), 14u);
  // The settings object stays without the format's section when the conversion throws.
  EXPECT_FALSE(settings.SectionExists("RAW Format"));
}

// The gain and the delete choice are set before opening, and the same options go to
// ConvertRecording, which stores them under the format's section.
TEST_F(ImportSession, SuccessfulConversionStoresSettingsAndDeletes) {
  recgen::SyntheticParameters params;
  params.seconds = 4;
  auto written = recgen::AsReadable(recgen::WriteCva(recgen::MakeSyntheticRecording(params), folder_ / "v.cva"));
  written.options.delete_source = DeleteSource::kDelete;
  written.options.ecg_gain = 2.5;
  auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
  IniFile settings;
  const auto outcome =
      ConvertRecording(written.format, *opened.recording, written.path, written.options, files_, &settings, {});
  EXPECT_TRUE(outcome.source_deleted);
  EXPECT_FALSE(std::filesystem::exists(written.path));
  EXPECT_EQ(settings.ReadString("VAGUS Format", "ECG gain"), "2.5");
  // The delete choice is written as an integer: kDelete reads back as 0 here, and
  // ReadImportOptions turns that 0 back into kDelete.
  EXPECT_EQ(settings.ReadInteger("VAGUS Format", "delete source", -1), 0);
  const auto read = ReadImportOptions(settings, InputFormat::kVagus);
  EXPECT_DOUBLE_EQ(read.ecg_gain, 2.5);
  EXPECT_EQ(read.delete_source, DeleteSource::kDelete);
}

// Example files are looked up in an FPsamples folder; placing one under folder_ lets the first
// window name it, while the other formats fall back to the not-included texts.
TEST_F(ImportSession, ExampleWindowTexts) {
  std::filesystem::create_directories(folder_ / "FPsamples");
  { std::ofstream(folder_ / "FPsamples" / "VX ECG_BP-ACQ_example.ACQ") << "x"; }
  const auto acq = BuildExampleWindow(InputFormat::kAcqKnowledge, "/d/rec.acq", folder_, "");
  EXPECT_EQ(acq.lines[0], "Selected file is not an AcqKnowledge\x99 (ver.<4.0) format compatible file.");
  EXPECT_EQ(acq.lines[2], "The file format should be identical to the format of the example file:");
  EXPECT_TRUE(acq.acq_note);

  // The fourth argument is an extra reason that appears as the second line, directly under the
  // refusal line.
  const auto text =
      BuildExampleWindow(InputFormat::kText, "/d/rec.txt", folder_, "or the parameters were set incorrectly.");
  EXPECT_EQ(text.lines[0], "Selected file is not a TEXT format compatible file");
  EXPECT_EQ(text.lines[1], "or the parameters were set incorrectly.");
  EXPECT_EQ(text.lines[3], "For technical reasons the full example file is not included in the downloaded package.");
  EXPECT_TRUE(text.download_link);

  // With a ".REC" file the kEdf window names the EDF90 variant, and its refusal text sits on the
  // second line.
  const auto edf90 = BuildExampleWindow(InputFormat::kEdf, "/d/rec.REC", folder_, "");
  EXPECT_EQ(edf90.lines[1], "Selected file is not an European Data Format (EDF90) compatible file.");
  EXPECT_EQ(edf90.lines[3], "The example file is not included in the downloaded package.");

  const auto placeholder = BuildExampleWindow(InputFormat::kSon, "/d/recNOTE.smr", folder_, "");
  EXPECT_EQ(placeholder.lines[2], "The example file is not included in the downloaded package.");
  EXPECT_TRUE(placeholder.line3_bold);
  EXPECT_TRUE(placeholder.lines[0].empty() && placeholder.lines[1].empty());
}

// A folder named like a recording must be refused by every reader in the table with the same
// message; ADD_FAILURE runs only when OpenRecording returns normally.
TEST_F(ImportSession, FolderGivenAsRecordingIsRefusedByEveryReader) {
  const auto folder = folder_ / "rec.txt";
  std::filesystem::create_directories(folder);
  for (const auto& reader : RecordingReaders()) {
    try {
      OpenRecording(reader.format, folder, {}, files_.program_dir);
      ADD_FAILURE() << reader.name << " accepted a folder";
    } catch (const VxError& error) {
      EXPECT_EQ(error.what(), PathToUtf8(folder) + " is a folder, not a file.") << reader.name;
    }
  }
}

// Each cut file must give an error that starts with the file's path and ": " and contains the
// reason for that cut.
TEST_F(ImportSession, RefusalsNameTheFileAndWhatWasExpected) {
  recgen::SyntheticParameters params;
  params.seconds = 2;
  const auto written =
      recgen::AsReadable(recgen::WriteAcq(recgen::MakeSyntheticRecording(params), folder_ / "rec.acq"));
  const auto size = std::filesystem::file_size(written.path);
  std::ifstream head(written.path, std::ios::binary);
  uint8_t bytes[10] = {};
  head.read(reinterpret_cast<char*>(bytes), 10);
  // Bytes 6 and 7 give the offset of the first channel header as a little-endian word; cutting 20
  // bytes past it ends the file inside that header.
  const uintmax_t first_channel_header = bytes[6] | bytes[7] << 8;  // small: the high bytes are 0
  const struct {
    uintmax_t keep;
    const char* reason;
  } cases[] = {
      {size - 1000, "shorter than the header declares"},         // cut inside the samples
      {first_channel_header + 20, "Read beyond end of file: "},  // cut inside a channel header
  };                                                             // each cut shorter than the one before
  // resize_file works on the file the previous case left, so the cases must shrink it in turn; a
  // longer later size would extend the file with zeros.
  for (const auto& c : cases) {
    std::filesystem::resize_file(written.path, c.keep);
    std::string message;
    try {
      auto opened = OpenRecording(written.format, written.path, written.options, files_.program_dir);
      // A null settings pointer is passed because nothing is stored here; the call only has to
      // reach the read error.
      ConvertRecording(written.format, *opened.recording, written.path, written.options, files_, nullptr, {});
    } catch (const VxError& error) {
      message = error.what();
    }
    // rfind with position 0 only matches at the start, so this checks that the message begins with
    // the path.
    EXPECT_EQ(message.rfind(PathToUtf8(written.path) + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
  }
}

// The example file is put beside the executable and the current folder is moved to folder_, with
// an empty program folder passed, so the window must find the file through the executable's
// folder.
TEST_F(ImportSession, ExampleFileIsFoundInTheProgramFolderFromAnyCurrentFolder) {
  const auto samples = ExecutableFolder() / "FPsamples";
  const auto example = samples / "VX ECG_BP-Dataquest_example.10A";
  std::filesystem::create_directories(samples);
  { std::ofstream(example) << "x"; }
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder_);
  const auto window = BuildExampleWindow(InputFormat::kDataquest, "/d/rec.10A", {}, "");
  // The current folder is restored before clean-up so the removals and later tests run from the
  // folder they started in.
  std::filesystem::current_path(previous);
  std::filesystem::remove(example);
  std::error_code ignored;
  // The error_code overload lets removal fail quietly when the folder still holds other files.
  std::filesystem::remove(samples, ignored);  // only when empty
  EXPECT_EQ(window.lines[2], "The file format should be identical to the format of the example file:");
  // The window gives the example's full path followed by a period.
  EXPECT_EQ(window.lines[3], PathToUtf8(example) + ".");
}

}  // namespace
}  // namespace vx::beatforge
