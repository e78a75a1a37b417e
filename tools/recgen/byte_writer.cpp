/*
 * Saves the assembled bytes to a file and rounds values into 16-bit samples for the format
 * writers.
 */
#include "tools/recgen/byte_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "common/error.h"

namespace vx::recgen {

void ByteWriter::Save(const std::filesystem::path& path) const {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(bytes_.data()), static_cast<std::streamsize>(bytes_.size()));
  // The state is checked after the write, so a failure to open and a failure to write both raise
  // VxError.
  if (!stream) throw VxError("Cannot write " + path.string());
}

// Rounds in the current rounding mode (ties to even by default), then clamps: 40000.4 becomes
// 32767.
int16_t ToInt16(double value) { return static_cast<int16_t>(std::clamp(std::nearbyint(value), -32768.0, 32767.0)); }

}  // namespace vx::recgen
