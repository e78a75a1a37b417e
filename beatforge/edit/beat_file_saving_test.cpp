/*
 * Tests saving against real files in a scratch folder: byte copies of the work files, marker file
 * handling, refusal to overwrite inputs, the overwrite question, the CD-ROM redirect, Save As
 * naming, and a disk that fills up during a save. SetUp writes two BRH and three RR work lines. It
 * targets the results folder with base name "rec01." and a separate BRH directory. FileSizeLimit
 * lowers the process's file size limit so that a write fails partway.
 */
#include "beatforge/edit/beat_file_saving.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "beatforge/detect/scratch_folder_for_test.h"
#include "beatforge/edit/edit_messages.h"
#include "common/error.h"
#include "common/strings.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

class SaveTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    results_ = files_.program_dir / "results";
    brh_dir_ = files_.program_dir / "BRHsamples";
    std::filesystem::create_directories(results_);
    std::filesystem::create_directories(brh_dir_);
    WriteTextLines(files_.BrhWork(), {"1000 800 120.00 93.33 80.00", "1800 800 121.00 94.00 80.50"});
    WriteTextLines(files_.RrWork(), {"1000 800", "1800 800", "2600 800"});
    // There are no input files by default, so outputs clash with nothing unless a test adds
    // inputs.
    targets_ = SaveTargets{results_, "rec01.", brh_dir_, {}};
  }
  static std::string Text(const std::filesystem::path& path) { return PathToUtf8(path); }
  std::filesystem::path results_, brh_dir_;
  SaveTargets targets_;
};

TEST_F(SaveTest, CopiesTheWorkFilesByteForByte) {
  WriteTextLines(files_.Markers(), {"12500\tstart"});
  // With default dialogs nothing is asked, because no output exists yet.
  const SaveResult result = SaveBeatFiles(files_, targets_, {});
  ASSERT_TRUE(result.saved);
  EXPECT_EQ(result.brh_path, results_ / "rec01.BRH");
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.BRH"), *ReadTextLines(files_.BrhWork()));
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.RRI"), *ReadTextLines(files_.RrWork()));
  EXPECT_TRUE(result.marker_written);
  EXPECT_EQ(std::filesystem::file_size(results_ / "rec01.ema"), std::filesystem::file_size(files_.Markers()));
}

TEST_F(SaveTest, WithoutMarkersNoEmaFile) {
  const SaveResult result = SaveBeatFiles(files_, targets_, {});
  EXPECT_FALSE(result.marker_written);
  EXPECT_FALSE(std::filesystem::exists(results_ / "rec01.ema"));
}

TEST_F(SaveTest, ReplacingASaveWithoutMarkersRemovesTheEarlierMarkerFile) {
  WriteTextLines(files_.Markers(), {"12500\tstart"});
  // The first save leaves rec01.ema, and the second, with the marker work file gone, must remove
  // it.
  ASSERT_TRUE(SaveBeatFiles(files_, targets_, {}).marker_written);
  std::filesystem::remove(files_.Markers());
  SaveDialogs dialogs;
  dialogs.confirm_overwrite = [](const std::string&) { return true; };
  const SaveResult result = SaveBeatFiles(files_, targets_, dialogs);
  EXPECT_TRUE(result.saved);
  EXPECT_FALSE(result.marker_written);
  EXPECT_FALSE(std::filesystem::exists(results_ / "rec01.ema"));
}

TEST_F(SaveTest, RefusesToWriteOverAnInputFileUnderAnyOutputName) {
  // Each output name in turn is made an input. Afterwards the folder must hold only that file,
  // which shows that no staged copy or other output was left behind.
  for (const char* name : {"rec01.BRH", "rec01.RRI", "rec01.ema"}) {
    SCOPED_TRACE(name);
    std::filesystem::remove_all(results_);
    std::filesystem::create_directories(results_);
    WriteTextLines(results_ / name, {"recorded"});
    SaveTargets targets = targets_;
    targets.input_files = {results_ / "rec01.txt", results_ / name};
    SaveDialogs dialogs;
    dialogs.confirm_overwrite = [](const std::string&) { return true; };
    try {
      SaveBeatFiles(files_, targets, dialogs);
      ADD_FAILURE() << "saved over the input";
    } catch (const VxError& error) {
      EXPECT_EQ(error.what(), OutputIsInputMessage(Text(results_ / name)));
    }
    EXPECT_EQ(*ReadTextLines(results_ / name), std::vector<std::string>{"recorded"});
    // Nothing of the save is written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results_), {}), 1);
  }
}

// Writes beyond `bytes` fail (EFBIG) while it lives, as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // SIGXFSZ is ignored so that going over the limit makes the write fail with EFBIG instead of
    // ending the process; the old handler and limit are kept for the destructor.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    // Only the soft limit changes, so the destructor can set the saved limit back.
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST_F(SaveTest, AFailedWriteLeavesEveryEarlierFileWhole) {
  WriteTextLines(results_ / "rec01.BRH", {"old beats"});
  WriteTextLines(results_ / "rec01.RRI", {"old intervals"});
  WriteTextLines(results_ / "rec01.ema", {"old markers"});
  // The new BRH file fits, the RRI file does not.
  WriteTextLines(files_.BrhWork(), std::vector<std::string>(20, "1000 800 120.00 93.33 80.00"));
  WriteTextLines(files_.RrWork(), std::vector<std::string>(2000, "1000 800"));
  SaveDialogs dialogs;
  dialogs.confirm_overwrite = [](const std::string&) { return true; };
  {
    // The limit lives only in this block, so the checks and the retry below write freely.
    const FileSizeLimit full_disk(4096);
    EXPECT_THROW(SaveBeatFiles(files_, targets_, dialogs), VxError);
  }
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.BRH"), std::vector<std::string>{"old beats"});
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.RRI"), std::vector<std::string>{"old intervals"});
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.ema"), std::vector<std::string>{"old markers"});
  // Three entries means only the old files remain and every staged copy was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results_), {}), 3);

  // The retry succeeds and, because the marker work file does not exist, removes the old
  // rec01.ema.
  EXPECT_TRUE(SaveBeatFiles(files_, targets_, dialogs).saved);
  EXPECT_EQ(ReadTextLines(results_ / "rec01.RRI")->size(), 2000u);
  EXPECT_FALSE(std::filesystem::exists(results_ / "rec01.ema"));
}

TEST_F(SaveTest, AnsweringNoToTheOverwriteQuestionWritesNothing) {
  WriteTextLines(results_ / "rec01.BRH", {"old"});
  std::string asked;
  SaveDialogs dialogs;
  dialogs.confirm_overwrite = [&](const std::string& question) {
    asked = question;
    return false;
  };
  const SaveResult result = SaveBeatFiles(files_, targets_, dialogs);
  EXPECT_FALSE(result.saved);
  // The question names the BRH path in upper case.
  EXPECT_EQ(asked, OverwriteQuestion(ToUpperAscii(Text(results_ / "rec01.BRH"))));
  EXPECT_EQ(*ReadTextLines(results_ / "rec01.BRH"), std::vector<std::string>{"old"});
  // Declining stops before any copy, so the RRI file is not created either.
  EXPECT_FALSE(std::filesystem::exists(results_ / "rec01.RRI"));

  dialogs.confirm_overwrite = [](const std::string&) { return true; };
  EXPECT_TRUE(SaveBeatFiles(files_, targets_, dialogs).saved);
  EXPECT_EQ(ReadTextLines(results_ / "rec01.BRH")->size(), 2u);
}

TEST_F(SaveTest, ACdRomTargetIsWrittenIntoTheBrhDirectory) {
  std::string told;
  SaveDialogs dialogs;
  dialogs.inform = [&](const std::string& message) { told = message; };
  // Only paths in the results folder count as CD-ROM, so every output moves to the BRH directory
  // and the inform callback gets the redirect message.
  dialogs.is_on_cd_rom = [&](const std::filesystem::path& path) { return path.parent_path() == results_; };
  const SaveResult result = SaveBeatFiles(files_, targets_, dialogs);
  EXPECT_EQ(result.brh_path, brh_dir_ / "rec01.BRH");
  EXPECT_EQ(result.rri_path, brh_dir_ / "rec01.RRI");
  EXPECT_TRUE(std::filesystem::exists(brh_dir_ / "rec01.BRH"));
  EXPECT_EQ(told, CdRomRedirectMessage(Text(brh_dir_)));
}

TEST_F(SaveTest, SaveAsNamesTheRriFileAfterTheChosenPath) {
  const SaveResult result = SaveBeatFilesAs(files_, results_ / "other.BRH");
  EXPECT_EQ(result.rri_path, results_ / "other.RRI");
  EXPECT_EQ(*ReadTextLines(results_ / "other.RRI"), *ReadTextLines(files_.RrWork()));
  EXPECT_EQ(*ReadTextLines(results_ / "other.BRH"), *ReadTextLines(files_.BrhWork()));
}

// A Grass recording "rec.txt" comes with its "rec.RRI": Save As "rec.BRH"
// beside it would write its RRI file over that input.
TEST_F(SaveTest, SaveAsNeverWritesOverAnInputFile) {
  WriteTextLines(results_ / "rec.RRI", {"recorded intervals"});
  const std::vector<std::filesystem::path> inputs = {results_ / "rec.txt", results_ / "rec.RRI"};
  // "rec.BRH" would put its RRI file on rec.RRI, which is an input, so nothing is written;
  // "rec2.BRH" clashes with nothing.
  EXPECT_THROW(SaveBeatFilesAs(files_, results_ / "rec.BRH", inputs), VxError);
  EXPECT_EQ(*ReadTextLines(results_ / "rec.RRI"), std::vector<std::string>{"recorded intervals"});
  EXPECT_FALSE(std::filesystem::exists(results_ / "rec.BRH"));
  EXPECT_NO_THROW(SaveBeatFilesAs(files_, results_ / "rec2.BRH", inputs));
}

TEST_F(SaveTest, CopyOfAMissingFileFails) {
  EXPECT_THROW(CopyFileTXT(files_.program_dir / "none.tmp", results_ / "x"), VxError);
}

TEST_F(SaveTest, CopyKeepsLargeBinaryContent) {
  std::string content(10000, '\0');
  // Because 7 and 256 share no factor, i * 7 runs through every byte value, zero included, and the
  // 10000 bytes take three blocks of up to 4096.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  { std::ofstream(files_.program_dir / "big.bin", std::ios::binary) << content; }
  CopyFileTXT(files_.program_dir / "big.bin", results_ / "big.bin");
  std::ifstream in(results_ / "big.bin", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), content);
}

}  // namespace
}  // namespace vx::beatforge
