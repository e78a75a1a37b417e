#pragma once
// Field extraction of the beat-list importers. A data line is squeezed (runs of
// blanks, and of TABs, become one; both ends trimmed) and cut at the separator;
// a field converts when, after keeping only digits, "," and "." and reading ","
// as the decimal point, it is a number. Minus signs are dropped by that filter,
// as every export in the field writes its values unsigned.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::varlab {

// The importers' separator numbers: 1 ",", 2 blank, 3 TAB, 4 ";".
enum class FieldSeparator { kComma = 1, kBlank = 2, kTab = 3, kSemicolon = 4 };
char SeparatorChar(FieldSeparator separator);

// Cuts one line into fields. `glue_clock_marks` keeps a clock time's AM/PM
// mark with the time when the separator is a blank ("10:15:30 PM" stays one
// field). `scratch` holds the squeezed line the views point into.
void SplitDataLine(std::string_view line, char separator, bool glue_clock_marks, std::string& scratch,
                   std::vector<std::string_view>& fields);

// The field's number after the filter, or nullopt.
std::optional<double> FieldValue(std::string_view field);

// Quoted CSV: every `","` becomes ";" and the remaining double quotes go.
std::string UnquoteCsvLine(std::string_view line);
void UnquoteCsvLine(std::string_view line, std::string& result);

// A clock time "h:m:s[.fff][ AM|PM]" in ms from midnight; nullopt when the
// field is not one. 12 AM is midnight and 12 PM noon.
std::optional<double> ClockTimeMs(std::string_view field);

// "h:m:s" of a time of day in ms (whole seconds, no leading zeros).
std::string ClockText(double time_ms);

}  // namespace vx::varlab
