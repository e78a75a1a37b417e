/*
 * Runs PrepareLaunch and the registry lookup in a scratch folder whose program folder holds blanks
 * and whose results path is long and holds shell characters, so the argument must stay one whole
 * path. SetUp writes the work files, and each test creates only the program file it needs.
 */
#include "beatforge/edit/analysis_launch.h"

#include <gtest/gtest.h>

#include "beatforge/detect/scratch_folder_for_test.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

class LaunchTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    programs_ = files_.program_dir / "programs with blanks";
    results_ = files_.program_dir / std::string(150, 'r') / "a b;$(x)";
    std::filesystem::create_directories(programs_);
    std::filesystem::create_directories(results_);
    WriteTextLines(files_.BrhWork(), {"1000 800 120.00 93.33 80.00"});
    WriteTextLines(files_.RrWork(), {"1000 800", "1800 800"});
    targets_ = SaveTargets{results_, std::string(120, 'n') + ".", files_.program_dir, {}};
  }
  // ZAR and ZUR append the file name directly after the folder, so the folder is given with its
  // closing separator.
  std::string Folder() const { return PathToUtf8(programs_) + "/"; }
  std::filesystem::path programs_, results_;
  SaveTargets targets_;
};

TEST_F(LaunchTest, AMissingProgramIsReportedAndNothingIsSaved) {
  // No VXBRS file exists, so only the message comes back and no BRH file is written.
  const auto prep = PrepareLaunch(AnalysisProgram::kZur, Folder(), files_, targets_, {});
  EXPECT_FALSE(prep.command);
  EXPECT_EQ(prep.missing_message, "Corvantis VX-ZUR is NOT installed on this computer!");
  EXPECT_FALSE(std::filesystem::exists(BRHPath(targets_)));
}

TEST_F(LaunchTest, TheHrvProgramsGetACopyOfTheRRWorkFileEvenWhenMissing) {
  // Long-term HRV takes the RRI path, so the RR work file is copied before the program lookup
  // fails.
  const auto prep = PrepareLaunch(AnalysisProgram::kLongTermHrv, Folder(), files_, targets_, {});
  EXPECT_FALSE(prep.command);
  EXPECT_EQ(*ReadTextLines(files_.HrvCopy()), *ReadTextLines(files_.RrWork()));
}

TEST_F(LaunchTest, ALongPathStaysOneWholeArgument) {
  // Only the bare name exists, so the lookup falls back to it after the ".EXE" name fails.
  WriteTextLines(programs_ / "VarLab", {"#!"});  // found without its ".EXE"
  const auto prep = PrepareLaunch(AnalysisProgram::kZar, Folder(), files_, targets_, {});
  ASSERT_TRUE(prep.command);
  EXPECT_EQ(prep.command->program, PathFromUtf8(Folder() + "VarLab"));
  EXPECT_EQ(prep.command->argument, PathToUtf8(BRHPath(targets_)));
  // The 150- and 120-character path parts push the display line past 255 characters.
  EXPECT_GT(prep.command->CommandLine().size(), 255u);
  EXPECT_EQ(prep.command->CommandLine(), PathToUtf8(prep.command->program) + " " + prep.command->argument);
  EXPECT_TRUE(std::filesystem::exists(BRHPath(targets_)));
}

TEST_F(LaunchTest, TheHrvProgramTakesTheRriPathAndASeparator) {
  WriteTextLines(programs_ / "VXPulsana.EXE", {"#!"});
  // No trailing separator is given here, because the HRV program adds one itself.
  const auto prep = PrepareLaunch(AnalysisProgram::kHrv, PathToUtf8(programs_), files_, targets_, {});
  ASSERT_TRUE(prep.command);
  EXPECT_EQ(prep.command->program, programs_ / "VXPulsana.EXE");
  EXPECT_EQ(prep.command->argument, PathToUtf8(RRIPath(targets_)));
}

TEST_F(LaunchTest, FoldersComeFromTheRegistry) {
  Registry registry(files_.program_dir / "registry.ini");
  // With no key at all the folder is empty, and a value written for ZUR leaves the HRV key absent.
  EXPECT_EQ(AnalysisProgramFolder(registry, AnalysisProgram::kZur), "");
  registry.WriteString("\\Software\\Corvantis\\VX-ZUR", "ProgramDir", "/opt/zur/");
  EXPECT_EQ(AnalysisProgramFolder(registry, AnalysisProgram::kZur), "/opt/zur/");
  EXPECT_EQ(AnalysisProgramFolder(registry, AnalysisProgram::kHrv), "");
}

}  // namespace
}  // namespace vx::beatforge
