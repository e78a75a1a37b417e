#pragma once
// CODAS / WinDAQ recordings (".WDQ").
//
// Layout (little endian): word 0, low 5 bits: channel count n; byte 5: size
// of one channel entry; int16 at 6: header size = data start (the word at
// header size - 2 must be 0x8001); int32 at 8: data bytes; int32 at 12:
// event-marker bytes; int16 at 16: annotation bytes; float64 at 28: sample
// interval in s. Channel entry i at 110 + i x entry size: two float32, two
// float64, 6-char units, one byte, three bytes of which the last holds the
// full-scale code (high 4 bits) and the gain code (low 4 bits). Data:
// interleaved int16 frames; then the int32 event-marker entries, the channel
// annotations and the zero-terminated user annotations.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct WdqChannel {
  std::string units;
  std::string annotation;   // the channel's label
  int full_scale_code = 0;  // index into 5000, 10000, 2500, 2048, 1280, 500000, 1000000
  int gain_code = 0;        // index into 1, 2, 5, 10, 50, 100, 500, 1000
};

struct WdqHeader {
  int channel_count = 0;
  int entry_size = 0;
  int header_size = 0;
  int32_t data_bytes = 0;
  int32_t marker_bytes = 0;
  int annotation_bytes = 0;
  double sample_interval_s = 0.0;
  double fs_hz = 0.0;
  int64_t samples_per_channel = 0;
  std::vector<WdqChannel> channels;
};

// Volts per count of a channel (FS / (G x 32768000)); throws VxError for codes
// outside the tables.
double WdqVoltsPerCount(const WdqChannel& channel);
// F = FS / (G x 1000): the preview runs from -F to +F.
double WdqHalfRange(const WdqChannel& channel);

ProbeOutcome ProbeWdq(const std::filesystem::path& path);
WdqHeader ParseWdqHeader(const ByteView& file);
std::unique_ptr<Recording> OpenWdq(const std::filesystem::path& path);

}  // namespace vx::beatforge
