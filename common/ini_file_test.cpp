/*
 * Exercises IniFile through in-memory lines and temporary files. The tests cover case-insensitive
 * lookup, lenient reals, writes that keep the order, auto-save on destruction and refusal of files
 * that were not read whole, including a registry given a folder.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/error.h"
#include "common/registry.h"
#include "common/text_file.h"

namespace vx {
namespace {

TEST(IniFile, CaseInsensitiveNamesAndLenientReals) {
  IniFile ini;
  // The leading comment falls into the preamble, and the blank line stays an entry of [System].
  ini.FromLines({"; comment", "[System]", "Results Directory=/tmp/r", "f-lf-min=0,04", "", "[Other]", "x=abc"});
  EXPECT_EQ(ini.ReadString("SYSTEM", "results directory"), "/tmp/r");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("system", "F-LF-MIN", 9), 0.04);
  // "abc" is not a whole number, so the fallback 7 comes back; a missing section does the same.
  EXPECT_EQ(ini.ReadInteger("Other", "x", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Missing", "x", 7), 7);
  // There is no such key, so the true fallback passes through as 1 and reads back as true.
  EXPECT_TRUE(ini.ReadBool("Other", "none", true));
}

TEST(IniFile, WritesKeepOrderAndComments) {
  IniFile ini;
  ini.FromLines({"; head", "[A]", "k1=1", "k2=2", "", "[B]", "z=0"});
  ini.WriteInteger("a", "K2", 20);
  ini.WriteFloat("A", "k3", 0.15);
  ini.WriteBool("C", "on", true);
  // k2 is changed in place, k3 lands before the blank line that ends [A], and [C] is created at
  // the end.
  EXPECT_EQ(ini.ToLines(),
            (std::vector<std::string>{"; head", "[A]", "k1=1", "k2=20", "k3=0.15", "", "[B]", "z=0", "[C]", "on=1"}));
  EXPECT_TRUE(ini.IsModified());
}

TEST(IniFile, SavesOnDestructionUnlessDiscarded) {
  const auto path = std::filesystem::temp_directory_path() / "vx_ini_test.ini";
  std::filesystem::remove(path);
  {
    IniFile ini(path);
    ini.WriteString("S", "k", "v");
  }
  // The first object saved itself on leaving its scope; this one is opened without auto-save only
  // to read the value back.
  EXPECT_EQ(IniFile(path, false).ReadString("S", "k"), "v");
  {
    IniFile ini(path);
    ini.WriteString("S", "k", "changed");
    // Discarding clears the modified flag, so the destructor does not save "changed".
    ini.DiscardChanges();
  }
  EXPECT_EQ(IniFile(path, false).ReadString("S", "k"), "v");
  std::filesystem::remove(path);
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A file not read whole (an over-long line) is refused by its line number and
// never written back, neither by Save() nor by the auto-save.
TEST(IniFile, OverLongLineRefusesTheFileAndItIsNeverWrittenBack) {
  const auto path = std::filesystem::temp_directory_path() / "vx_ini_long.ini";
  WriteTextLines(path, {"[S]", "k=" + std::string(IniFile::kMaxLineLength + 1, 'x'), "other=1"});
  const std::string bytes = Bytes(path);
  {
    IniFile ini(path);
    EXPECT_NE(ini.LoadError().find(PathToUtf8(path) + ", line 2: longer than"), std::string::npos) << ini.LoadError();
    EXPECT_FALSE(ini.ValueExists("S", "other"));
    ini.WriteString("S", "new", "1");
    EXPECT_THROW(ini.Save(), VxError);
  }
  // Neither the explicit Save nor the destructor's auto-save changed a byte.
  EXPECT_EQ(Bytes(path), bytes);

  // A line exactly at the limit is read whole.
  WriteTextLines(path, {"[S]", "k=" + std::string(IniFile::kMaxLineLength - 2, 'x'), "other=1"});
  // "k=" plus limit − 2 characters is exactly kMaxLineLength long, so the file is read whole.
  IniFile whole(path, false);
  EXPECT_TRUE(whole.LoadError().empty());
  EXPECT_EQ(whole.ReadInteger("S", "other", 0), 1);
}

TEST(IniFile, RegistryGivenAsAFolderIsReportedAndLeftAlone) {
  const auto folder = std::filesystem::temp_directory_path() / "vx_registry_folder";
  std::filesystem::create_directories(folder);
  {
    // A folder given as the registry's file is refused at load with the folder message, and a
    // flush then throws instead of writing.
    Registry registry(folder);
    EXPECT_EQ(registry.LoadError(), PathToUtf8(folder) + " is a folder, not a file.");
    registry.WriteString("\\Software", "k", "v");
    EXPECT_THROW(registry.Flush(), VxError);
  }
  // The folder is still a folder after the registry is destroyed, so nothing replaced it.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace vx
