#pragma once
// The texts the readers refuse with, in one place so that they can be checked
// and tested. Windows-1252, shown by the windows as they stand.
#include <string_view>

namespace vx::beatforge {

inline constexpr std::string_view kTooShort = "Selected file is too short!";
inline constexpr std::string_view kColumnEmpty = "The record in this column is EMPTY!";
inline constexpr std::string_view kSameColumn = "The ECG column can NOT be a BP column!";
inline constexpr std::string_view kSameChannel = "The ECG channel can NOT be a BP channel!";
// The second line of the example-file window for a text value that does not parse.
inline constexpr std::string_view kParametersWrong = "or the parameters were set incorrectly.";
// The field accepts 0..10000 lines; the message names that range.
inline constexpr std::string_view kOffsetInvalid = "Invalid OFFSET entry!\r\n(OFFSET must be: 0 to 10000)";
inline constexpr std::string_view kSamplingRateInvalid =
    "Invalid SAMPLING RATE entry!\r\n(SAMPLING RATE must be in the range of ";
inline constexpr std::string_view kBpFileMissing = "Blood Pressure File not found!";
inline constexpr std::string_view kDataquestSameFile =
    "Selected file cannot be opened. It is already in use as an ECG file.";
inline constexpr std::string_view kAcqExportNote =
    "If your file is an ACQ ver.4.0 or 4.1 file, please see the Help & Manual for export instructions.";

}  // namespace vx::beatforge
