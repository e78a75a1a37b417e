#pragma once
// Recordings kept as text, one sample per line with the channels in columns:
// the text format and the MS-Excel CSV format. They differ only in how a line
// is split into fields.
//
// A file must hold at least 10000 lines, counted up to 10001 with an empty
// line and the line after it counting as one. The first `offset` lines are
// skipped; empty data lines are skipped. ECG = round(+-v x ECG gain + zero
// offset) with the zero offset "zero adj." % of 4096; BP = round(w x BP gain x
// 1.024); both store files get the trailer; the rate comes from the window.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beatforge/import/import_messages.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

inline constexpr int kMinTextLines = 10000;
inline constexpr int kTextColumns = 8;
inline constexpr double kMinTextRateHz = 1.0;
inline constexpr double kMaxTextRateHz = 10000.0;

enum class TextSeparator { kBlank, kTab, kNone };
enum class DelimitedDialect { kText, kCsv };

// Lines counted up to `limit`, an empty line and its follower counting as one.
int CountTextLines(const std::filesystem::path& path, int limit = kMinTextLines + 1);

// A line starting with a TAB loses its characters up to the first sign or
// digit; one ending with a TAB loses its characters after the last one.
std::string TrimTabEdges(const std::string& line);

// Text format: leading blanks, ':' and ';' removed, ',' turned into '.'.
std::string PrepareTextLine(std::string_view line);
// A blank anywhere makes the file blank-separated, else a TAB TAB-separated.
TextSeparator DetectSeparator(std::string_view prepared_line);

// The fields of one raw line in the given dialect (`separator` only for text).
std::vector<std::string> SplitDelimitedLine(std::string_view raw_line, DelimitedDialect dialect,
                                            TextSeparator separator);

// A sample field read as ParseRealLenient reads it, plain decimals on a fast
// exact path.
std::optional<double> ParseSampleValue(std::string_view text);

std::unique_ptr<Recording> OpenDelimited(const std::filesystem::path& path, DelimitedDialect dialect);

}  // namespace vx::beatforge
