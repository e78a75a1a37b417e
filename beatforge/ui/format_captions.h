#pragma once
// Captions of the format windows and their File Info windows.
#include <QString>
#include <filesystem>

#include "beatforge/import/input_format.h"

namespace vx::beatforge {

QString FormatWindowCaption(InputFormat format, const std::filesystem::path& source);
QString FileInfoCaption(InputFormat format, const std::filesystem::path& source);

}  // namespace vx::beatforge
