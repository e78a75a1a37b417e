#pragma once
// DSI Ponemah raw recordings (".RAW").
//
// What the reader relies on (little endian): a first uint32 of 0xAA5555A5
// (int16 channel count at 193), 0xAA5555AA (int16 channel count at 201) or
// 0x51AAAA55 (8 channels, no count field; the names start at 193). The
// channel names follow the count as length byte + text; the samples follow the
// last name as interleaved int16 frames, channel 1 first, to the end of the
// file. The file holds no rate we rely on, so the window gives it.
//
// Conversion: ECG = round(+-x x ECG gain + zero offset), the zero offset being
// "zero adj." % of 2048 (the store's half span); BP = round(x x BP gain x
// 1.024), so that the BP gain is mmHg per recorded count; calibrations 1.0.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct DsiHeader {
  uint32_t signature = 0;
  int channel_count = 0;
  std::vector<std::string> channel_names;
  int64_t data_start = 0;
  int64_t frames = 0;
};

ProbeOutcome ProbeDsi(const std::filesystem::path& path);
DsiHeader ParseDsiHeader(const ByteView& file);
std::unique_ptr<Recording> OpenDsi(const std::filesystem::path& path);

}  // namespace vx::beatforge
