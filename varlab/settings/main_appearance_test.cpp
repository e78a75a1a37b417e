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
      {0x0000FF, {255, 0, 0}},                       // Windows colours are 0x00BBGGRR
      {0xFF8000, {0, 128, 255}},
      {static_cast<int32_t>(0xFF000005), {255, 255, 255}},  // system colour 5, window background
      {static_cast<int32_t>(0xFF0000F0), {9, 9, 9}},  // no such system colour
      {0x12345678, {9, 9, 9}},
      {-1, {9, 9, 9}},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveWinColor(c.value, {9, 9, 9}), c.expected) << c.value;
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
  EXPECT_EQ(a.marker1_xor, (Rgb{0, 255, 255}));
  EXPECT_EQ(a.line_width, 2);
  EXPECT_TRUE(a.gradient_visible);
  EXPECT_EQ(a.gradient_direction, 4);
  EXPECT_DOUBLE_EQ(a.scale_factor, 1.5);
  EXPECT_EQ(a.tseg_s, 120);
  EXPECT_TRUE(a.segments_shown);
  EXPECT_FALSE(a.rri_axis.automatic);
  EXPECT_EQ(a.rri_axis.min, 500);
  EXPECT_DOUBLE_EQ(a.rri_axis.increment, 100);
  EXPECT_TRUE(a.pressure_axis.automatic);

  common[kCommonTseg] = 10001;
  scheme[kMainWiderPen] = 7;
  const MainAppearance b = ComputeMainAppearance(scheme, common, FactoryStandardScheme());
  EXPECT_EQ(b.tseg_s, kDefaultTseg);
  EXPECT_EQ(b.line_width, 1);
}

}  // namespace
}  // namespace vx::varlab
