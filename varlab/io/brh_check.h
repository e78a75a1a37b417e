#pragma once
// The open dialog's check of a BRH file: read up to ten lines; the tenth,
// squeezed, must hold exactly four blanks and keep something after dropping
// all but "," "-" "." and digits.
#include <filesystem>

namespace vx::varlab {

bool PassesBrhCheck(const std::filesystem::path& path);

}  // namespace vx::varlab
