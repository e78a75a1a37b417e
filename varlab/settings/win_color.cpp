#include "varlab/settings/win_color.h"

#include <array>

namespace vx::varlab {
namespace {

constexpr uint32_t kSystemColorFlag = 0xFF000000u;

// The classic Windows palette of the 25 system colours (COLOR_SCROLLBAR ..
// COLOR_INFOBK), so that settings files written with system colours keep
// their look.
constexpr std::array<Rgb, 25> kSystemColors = {{
    {200, 200, 200}, {0, 128, 128},   {0, 0, 128},     {128, 128, 128}, {192, 192, 192},
    {255, 255, 255}, {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {255, 255, 255},
    {192, 192, 192}, {192, 192, 192}, {128, 128, 128}, {0, 0, 128},     {255, 255, 255},
    {192, 192, 192}, {128, 128, 128}, {128, 128, 128}, {0, 0, 0},       {192, 192, 192},
    {255, 255, 255}, {0, 0, 0},       {223, 223, 223}, {0, 0, 0},       {255, 255, 225},
}};

}  // namespace

Rgb ResolveWinColor(int32_t value, Rgb fallback) {
  const auto bits = static_cast<uint32_t>(value);
  if ((bits & 0xFF000000u) == 0)
    return {static_cast<uint8_t>(bits & 0xFF), static_cast<uint8_t>((bits >> 8) & 0xFF),
            static_cast<uint8_t>((bits >> 16) & 0xFF)};
  if ((bits & 0xFFFFFF00u) == kSystemColorFlag && (bits & 0xFF) < kSystemColors.size())
    return kSystemColors[bits & 0xFF];
  return fallback;
}

}  // namespace vx::varlab
