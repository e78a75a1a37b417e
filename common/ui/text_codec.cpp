/*
 * Wraps the core's converters as QString functions: each Windows-1252 or path conversion goes
 * through UTF-8, using the core's byte converters and QString's own UTF-8 codec.
 */
#include "common/ui/text_codec.h"

#include "common/text_file.h"

namespace vx::ui {

QString FromCp1252(std::string_view bytes) { return FromUtf8(Cp1252ToUtf8(bytes)); }

std::string ToCp1252(const QString& text) { return Utf8ToCp1252(ToUtf8(text)); }

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// QString::toStdString gives UTF-8, which is what the core's UTF-8 converters expect.
std::string ToUtf8(const QString& text) { return text.toStdString(); }

QString QStringFromPath(const std::filesystem::path& path) { return FromUtf8(PathToUtf8(path)); }

std::filesystem::path PathFromQString(const QString& text) { return PathFromUtf8(ToUtf8(text)); }

}  // namespace vx::ui
