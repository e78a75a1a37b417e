#pragma once
// Colours as the settings files hold them: Windows colour values, 0x00BBGGRR
// for a plain colour, 0xFF0000nn (a negative 32-bit value) for system colour nn.
#include <cstdint>

namespace vx::varlab {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

constexpr int32_t ToWinColor(Rgb c) { return c.r | (c.g << 8) | (c.b << 16); }
constexpr int32_t WinColor(uint8_t r, uint8_t g, uint8_t b) { return ToWinColor({r, g, b}); }

// A plain colour as it stands; a system colour as the classic Windows palette
// shows it; anything else (a damaged file) gives `fallback`.
Rgb ResolveWinColor(int32_t value, Rgb fallback);

// Channel-wise exclusive or, as an XOR pen shows one colour over another.
constexpr Rgb XorColor(Rgb a, Rgb b) {
  return {static_cast<uint8_t>(a.r ^ b.r), static_cast<uint8_t>(a.g ^ b.g), static_cast<uint8_t>(a.b ^ b.b)};
}

}  // namespace vx::varlab
