#pragma once
// Picks the reader for a file without asking the user: by extension first,
// then by signature where one extension serves two formats (".TXT" text or
// Grass, ".RAW" Data Translation or DSI). The windows do not need this (the
// user picks the format); the command-line tool does.
#include <filesystem>
#include <optional>

#include "beatforge/import/input_format.h"

namespace vx::beatforge {

std::optional<InputFormat> DetectFormat(const std::filesystem::path& path);

}  // namespace vx::beatforge
