#pragma once
// Names and unit texts shown in the spectral windows and written to their
// result files, kept in one place.
#include <array>
#include <string_view>

namespace vx::spectral {

// `BPChannel`: 1 SBP, 2 MBP, 3 DBP, 4 PP (0 is taken as 1).
inline constexpr std::array<std::string_view, 4> kChannelNames = {"SBP", "MBP", "DBP", "PP"};
inline std::string_view ChannelName(int bp_channel) {
  return kChannelNames[static_cast<size_t>(bp_channel >= 1 && bp_channel <= 4 ? bp_channel - 1 : 0)];
}

// `SpectrumKind`: 1 Amplitude, 2 RMS, 3 Power.
inline constexpr std::array<std::string_view, 3> kSpectrumKindNames = {"Amplitude", "RMS", "Power"};
inline std::string_view SpectrumKindName(int spectrum_kind) {
  return kSpectrumKindNames[static_cast<size_t>(spectrum_kind >= 1 && spectrum_kind <= 3 ? spectrum_kind - 1 : 2)];
}

// Band names of the result tables, ULF .. VHF (LF and HF with a leading blank).
inline constexpr std::array<std::string_view, 5> kBandNames = {"ULF", "VLF", " LF", " HF", "VHF"};

// Unit texts by kind (Amplitude, RMS, Power).
inline constexpr std::array<std::string_view, 3> kRriSecondUnits = {"s/sqrt(Hz)", "s/sqrt(Hz)", "s*s/Hz"};
inline constexpr std::array<std::string_view, 3> kRriMillisecondUnits = {"ms/sqrt(Hz)", "ms/sqrt(Hz)", "ms*ms/Hz"};
inline constexpr std::array<std::string_view, 3> kBpUnits = {"mmHg/sqrt(Hz)", "mmHg/sqrt(Hz)", "mmHg*mmHg/Hz"};

// Written in place of a number that is undefined for the data (a ratio over a
// zero power, a deviation of fewer than two values, ...).
inline constexpr std::string_view kUnavailableText = "n/a";

}  // namespace vx::spectral
