#include "common/ini_file.h"

#include <gtest/gtest.h>

#include "common/text_file.h"

namespace vx {
namespace {

TEST(IniFile, CaseInsensitiveNamesAndLenientReals) {
  IniFile ini;
  ini.FromLines({"; comment", "[System]", "Results Directory=/tmp/r", "f-lf-min=0,04", "", "[Other]",
                 "x=abc"});
  EXPECT_EQ(ini.ReadString("SYSTEM", "results directory"), "/tmp/r");
  EXPECT_DOUBLE_EQ(ini.ReadFloat("system", "F-LF-MIN", 9), 0.04);
  EXPECT_EQ(ini.ReadInteger("Other", "x", 7), 7);
  EXPECT_EQ(ini.ReadInteger("Missing", "x", 7), 7);
  EXPECT_TRUE(ini.ReadBool("Other", "none", true));
}

TEST(IniFile, WritesKeepOrderAndComments) {
  IniFile ini;
  ini.FromLines({"; head", "[A]", "k1=1", "k2=2", "", "[B]", "z=0"});
  ini.WriteInteger("a", "K2", 20);
  ini.WriteFloat("A", "k3", 0.15);
  ini.WriteBool("C", "on", true);
  EXPECT_EQ(ini.ToLines(), (std::vector<std::string>{"; head", "[A]", "k1=1", "k2=20", "k3=0.15", "",
                                                     "[B]", "z=0", "[C]", "on=1"}));
  EXPECT_TRUE(ini.IsModified());
}

TEST(IniFile, SavesOnDestructionUnlessDiscarded) {
  const auto path = std::filesystem::temp_directory_path() / "vx_ini_test.ini";
  std::filesystem::remove(path);
  {
    IniFile ini(path);
    ini.WriteString("S", "k", "v");
  }
  EXPECT_EQ(IniFile(path, false).ReadString("S", "k"), "v");
  {
    IniFile ini(path);
    ini.WriteString("S", "k", "changed");
    ini.DiscardChanges();
  }
  EXPECT_EQ(IniFile(path, false).ReadString("S", "k"), "v");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vx
