/*
 * Fixed user-facing texts for the importers: format descriptions, example file names,
 * incompatibility messages and column-conflict messages. Line breaks inside the texts are "\r\n".
 * The functions declared at the end are defined in beat_list_importer.cpp, because their texts
 * depend on an extension or a range.
 */
#pragma once
// The texts of the beat-list importers (UTF-8; "™" is character 153 of the
// files' code page).
#include <string>
#include <string_view>

namespace vx::varlab {

// Each description carries its own article ("a" or "an"), so it can be placed directly into a
// sentence.
inline constexpr const char* kTextFormatDescription = "a TEXT format";
// Only the text and CSV formats name an example file; the other descriptions here stand alone.
inline constexpr const char* kTextExampleFile = "VX ZAR-TEXT_example.TXT";
inline constexpr const char* kChartFormatDescription = "a PowerLab™ Chart TXT format";
inline constexpr const char* kExcelFormatDescription = "an MS-Excel™ CSV format";
inline constexpr const char* kExcelExampleFile = "VX ZAR-MS-Excel_example.CSV";
inline constexpr const char* kNexfinFormatDescription = "a BMEYE™ Nexfin™ CSV format";

// All four incompatibility messages share one wording and differ only in the format named.
inline constexpr const char* kTextIncompatible =
    "The selected file either is not a Text format compatible file\r\n or the parameters were set incorrectly.";
inline constexpr const char* kChartIncompatible =
    "The selected file either is not a PowerLab™ Chart compatible file\r\n or the parameters were set incorrectly.";
inline constexpr const char* kExcelIncompatible =
    "The selected file either is not an MS-Excel™ CSV compatible file\r\n or the parameters were set incorrectly.";
inline constexpr const char* kNexfinIncompatible =
    "The selected file either is not a BMEYE™ Nexfin™ CSV compatible file\r\n or the parameters were set "
    "incorrectly.";

inline constexpr const char* kSameSignalColumn =
    "The parameters are set incorrectly.\r\n\r\nThe ECG and BP signals are in the same column.";
// Unlike its neighbours, this message has no leading "parameters are set incorrectly" line.
inline constexpr const char* kSamePressureColumn = "The SBP and DBP signals are in the same column.";
inline constexpr const char* kMarkerOnSignalColumn =
    "The parameters are set incorrectly.\r\n\r\nThe Marker column is the same as the signal (ECG or BP) column.";
inline constexpr const char* kMarkerOnMbpColumn =
    "The parameters are set incorrectly.\r\n\r\nThe Marker column is the same as the MBP column.";
// The limit of 100 markers is stated only in this text; the count itself is checked elsewhere.
inline constexpr const char* kTooManyMarkers =
    "Number of Event Markers is more than 100!\r\nThe file has either no MARKER column or the column number were "
    "set incorrectly.\r\rThe EMA file will not be created.";

// These take the file's extension, so the message names the actual variant, for example ".csv".
std::string FinometerFormatDescription(std::string_view extension);
std::string FinometerIncompatible(std::string_view extension);

// The dialogs' range messages.
std::string InvalidOffsetMessage(int minimum, int maximum);
std::string InvalidGainMessage(double minimum, double maximum);

}  // namespace vx::varlab
