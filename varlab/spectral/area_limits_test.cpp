/*
 * Tests the Area Limits checks from the standard bands with a 0.04 Hz n.u. limit. It applies one
 * change per case and compares the exact message and retry flag. It also shows that disabled bands
 * escape the range and order rules, and checks the rounding of the stored n.u. limit.
 */
#include "varlab/spectral/area_limits.h"

#include <gtest/gtest.h>

#include <functional>

#include "varlab/spectral/spectral_test_support.h"

namespace vx::spectral {
namespace {

// Each case starts from a fresh copy, so changes never leak between cases.
AreaLimitsEntry Standard() { return {test_support::StandardBands(), 0.04}; }

TEST(AreaLimits, StandardBandsPass) { EXPECT_FALSE(CheckAreaLimits(Standard())); }

TEST(AreaLimits, FailedChecksNameTheBandAndTheRule) {
  struct Case {
    const char* what;
    std::function<void(AreaLimitsEntry&)> change;
    const char* message;
    bool retry;
  };
  // The first three cases change one value each and must trip the enabled rule, the min/max rule
  // and the overlap rule in that order. The last three fail the range pass and offer no retry.
  const Case cases[] = {
      {"all off", [](AreaLimitsEntry& e) { e.bands.BandEnabled.fill(false); }, "Invalid 'ENABLED' entry!", true},
      {"VLF reversed", [](AreaLimitsEntry& e) { e.bands.BandMax[kVlf] = 0.002; },
       "Invalid VLF SCALE entry!   (max<min)", true},
      {"VLF overlaps ULF", [](AreaLimitsEntry& e) { e.bands.BandMin[kVlf] = 0.003; },
       "Invalid VLF SCALE entry!   (f_VLF_min < f_ULF_max)", true},
      {"LF overlaps VLF", [](AreaLimitsEntry& e) { e.bands.BandMin[kLf] = 0.03; },
       "Invalid LF SCALE entry!   (f_LF_min < f_VLF_max)", true},
      {"equal limits", [](AreaLimitsEntry& e) { e.bands.BandMin[kHf] = e.bands.BandMax[kHf] = 0.2; },
       "Invalid HF SCALE entry!   (max<min)", true},
      {"overlap with a disabled band before",
       [](AreaLimitsEntry& e) {
         // HF is switched off but its maximum still counts as the band before VHF.
         e.bands.BandEnabled[kHf] = false;
         // 0.3 Hz lies below the standard HF maximum, so VHF overlaps it.
         e.bands.BandMin[kVhf] = 0.3;
       },
       "Invalid VHF SCALE entry!   (f_VHF_min < f_HF_max)", true},
      {"field above 5 Hz", [](AreaLimitsEntry& e) { e.bands.BandMax[kVhf] = 5.5; }, "Invalid VHF MAXIMUM entry!",
       false},
      {"negative field", [](AreaLimitsEntry& e) { e.bands.BandMin[kUlf] = -0.1; }, "Invalid ULF MINIMUM entry!", false},
      {"n.u. limit above 1 Hz", [](AreaLimitsEntry& e) { e.nu_low_hz = 1.5; }, "Invalid Frequency entry!", false},
  };
  for (const Case& c : cases) {
    AreaLimitsEntry entry = Standard();
    c.change(entry);
    const auto problem = CheckAreaLimits(entry);
    ASSERT_TRUE(problem) << c.what;
    EXPECT_EQ(problem->message, c.message) << c.what;
    EXPECT_EQ(problem->retry, c.retry) << c.what;
  }
}

// A reversed LF and a 9 Hz VHF maximum both pass once the band is disabled.
TEST(AreaLimits, DisabledBandsAreNotCheckedForOrder) {
  AreaLimitsEntry entry = Standard();
  entry.bands.BandEnabled[kLf] = false;
  entry.bands.BandMin[kLf] = 0.2;
  entry.bands.BandMax[kLf] = 0.1;  // reversed, but off
  EXPECT_FALSE(CheckAreaLimits(entry));
  entry.bands.BandEnabled[kVhf] = false;
  entry.bands.BandMax[kVhf] = 9.0;  // out of range, but off
  EXPECT_FALSE(CheckAreaLimits(entry));
}

TEST(AreaLimits, NuLowFreqSettingRoundsToTenMicrohertz) {
  EXPECT_EQ(NuLowFreqToSetting(0.04), 4000);
  // 0.123456 Hz gives 12345.6 units, which rounds to 12346.
  EXPECT_EQ(NuLowFreqToSetting(0.123456), 12346);
  EXPECT_DOUBLE_EQ(NuLowFreqFromSetting(4000), 0.04);
}

}  // namespace
}  // namespace vx::spectral
