#pragma once
// Conversions between the core's strings (Windows-1252 file text, UTF-8 paths)
// and QString, so that windows never decode bytes by hand.
#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace vx::ui {

// Text as read from or written to a Windows-1252 file.
QString FromCp1252(std::string_view bytes);
std::string ToCp1252(const QString& text);

// Core strings that hold UTF-8 (paths and names kept in the stores).
QString FromUtf8(std::string_view text);
std::string ToUtf8(const QString& text);

QString QStringFromPath(const std::filesystem::path& path);
std::filesystem::path PathFromQString(const QString& text);

}  // namespace vx::ui
