/*
 * Tests how Windows colour values resolve to RGB and how XOR pen colours are formed. They also
 * check how ComputeMainAppearance combines an edited Standard scheme with common settings,
 * including the fallbacks for damaged values, and that the main view state round-trips through the
 * common settings without touching other entries.
 */
#include "varlab/settings/main_appearance.h"

#include <gtest/gtest.h>

#include "varlab/settings/factory_defaults.h"

namespace vx::varlab {
namespace {

TEST(WinColorTest, PlainSystemAndDamagedValues) {
  struct Case {
    int32_t value;
    Rgb expected;
  } cases[] = {
      {0x0000FF, {255, 0, 0}},  // Windows colours are 0x00BBGGRR
      {0xFF8000, {0, 128, 255}},
      {static_cast<int32_t>(0xFF000005), {255, 255, 255}},  // system colour 5, window background
      {static_cast<int32_t>(0xFF0000F0), {9, 9, 9}},        // no such system colour
      {0x12345678, {9, 9, 9}},
      {-1, {9, 9, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveWinColor(c.value, {9, 9, 9}), c.expected) << c.value;
  // Per channel, 255 ^ 255 = 0 and 0 ^ 255 = 255.
  EXPECT_EQ(XorColor({255, 0, 0}, {255, 255, 255}), (Rgb{0, 255, 255}));
}

TEST(MainAppearanceTest, SchemeEntriesAndCommonSettings) {
  SettingsRow scheme = FactoryStandardScheme();
  scheme[kMainSbpColor] = WinColor(10, 20, 30);
  scheme[kMainBackWallColor] = WinColor(255, 255, 255);
  scheme[kMainMarker1Color] = WinColor(255, 0, 0);
  scheme[kMainWiderPen] = 1;
  scheme[kMainGradientVisible] = 1;
  scheme[kMainGradientDirection] = 4;
  scheme[kMainScaleFactor] = 15000;
  CommonSettings common;
  // Starting from the factory common settings means every entry the test does not set holds a
  // valid value.
  common.AssignFromFile(FactoryCommonSettings());
  common[kCommonTseg] = 120;
  common[kCommonSegmentsShown] = 1;
  common[kCommonRriAxisAutomatic] = 0;
  common[kCommonRriAxisMin] = 500;
  common[kCommonRriAxisMax] = 1000;
  common[kCommonPressureAxisAutomatic] = 0;
  common[kCommonPressureAxisMin] = 150;  // above the maximum: automatic
  common[kCommonPressureAxisMax] = 100;

  const MainAppearance a = ComputeMainAppearance(scheme, common, FactoryStandardScheme());
  EXPECT_EQ(a.sbp, (Rgb{10, 20, 30}));
  // Red marker over the white back wall set above gives cyan, as in WinColorTest.
  EXPECT_EQ(a.marker1_xor, (Rgb{0, 255, 255}));
  EXPECT_EQ(a.line_width, 2);
  EXPECT_TRUE(a.gradient_visible);
  EXPECT_EQ(a.gradient_direction, 4);
  // 15000 / 10000.
  EXPECT_DOUBLE_EQ(a.scale_factor, 1.5);
  EXPECT_EQ(a.view.tseg, 120);
  EXPECT_TRUE(a.view.segments_shown);
  EXPECT_FALSE(a.view.rri_automatic);
  EXPECT_EQ(a.view.rri_min, 500);
  EXPECT_EQ(a.view.rri_max, 1000);
  EXPECT_TRUE(a.view.bp_automatic);
  EXPECT_EQ(a.view.bp_min, 40);  // the default limits stand in

  // A Tseg of 10001 is rejected and replaced by the default.
  common[kCommonTseg] = 10001;
  // Any value other than 1 means one-pixel lines.
  scheme[kMainWiderPen] = 7;
  const MainAppearance b = ComputeMainAppearance(scheme, common, FactoryStandardScheme());
  EXPECT_EQ(b.view.tseg, kDefaultTseg);
  EXPECT_EQ(b.line_width, 1);
}

TEST(MainViewStateTest, RoundTripThroughTheCommonSettingsKeepsOtherEntries) {
  CommonSettings common;
  common.AssignFromFile(FactoryCommonSettings());
  // Entry 200 must survive WriteMainViewState, which shows it writes only its own entries.
  common[200] = 77;
  MainViewState view;
  view.segments_shown = true;
  // The stored cross-hair round-trips. Only ComputeMainAppearance switches it off.
  view.cross_hair = true;
  view.rri_automatic = false;
  view.rri_min = 300, view.rri_max = 1800;
  view.bp_min = 20, view.bp_max = 220;
  view.tseg = 45;
  view.grid = false;
  WriteMainViewState(common, view);
  const MainViewState read = ReadMainViewState(common);
  EXPECT_TRUE(read.segments_shown && read.cross_hair && !read.rri_automatic && read.bp_automatic && !read.grid);
  EXPECT_EQ(read.rri_max, 1800);
  EXPECT_EQ(read.bp_max, 220);
  EXPECT_EQ(read.tseg, 45);
  EXPECT_EQ(common[200], 77);
  // An appearance application switches the cross-hair off.
  EXPECT_FALSE(ComputeMainAppearance(FactoryStandardScheme(), common, FactoryStandardScheme()).view.cross_hair);
}

}  // namespace
}  // namespace vx::varlab
