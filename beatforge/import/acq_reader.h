#pragma once
// AcqKnowledge graph files before version 4.0.
//
// Layout (little endian): int16 at 0 (item length, skipped); int32 version at
// 2 (30..50); int32 extended header length at 6 = first channel header; int16
// channel count at 10 (1..128); float64 sample interval in ms at 16.
// Channel header: int32 length, int16 id, 40-char comment, 6 bytes, float64
// volt offset, float64 volt scale, 20-char units, int32 sample count, float64
// amplitude scale, float64 amplitude offset; the next header starts `length`
// bytes further. Then int16 foreign-data length L, int16, and L - 4 bytes on a
// table of int16 sample size (2 or 8) + int16 type (1 float, 2 integer) per
// channel; then the interleaved samples, channel 1 first. From version 38 an
// int16 sample divider at 250 of a channel header of 252 or more bytes gives
// the channel's rate as base rate / divider: at base tick t a channel holds a
// sample when t is a multiple of its divider and it has samples left, so the
// data block is the sum of count x size over the channels. When all channels are
// equally long (in base ticks), an int32, an int32 marker count (low byte
// used) and the markers follow the data: int32 base tick, four int16 (the
// fourth is the text length m), m text bytes, one terminator byte.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct AcqChannel {
  int16_t id = 0;
  std::string comment;
  std::string units;
  double volt_offset = 0.0;
  double volt_scale = 0.0;
  int32_t sample_count = 0;
  double amplitude_scale = 1.0;
  double amplitude_offset = 0.0;
  int16_t sample_bytes = 2;  // 2 (int16) or 8 (float64)
  int16_t sample_type = 2;   // 1 floating point, 2 integer
  int divider = 1;           // base ticks per sample

  bool IsInteger() const { return sample_type == 2; }
  int64_t Ticks() const { return int64_t{sample_count} * divider; }
  // The preview half range R = 2 x volt scale + volt offset.
  double Range() const { return 2.0 * volt_scale + volt_offset; }
};

struct AcqHeader {
  int32_t version = 0;
  int32_t extended_header_length = 0;
  int channel_count = 0;
  double sample_interval_ms = 0.0;
  double fs_hz = 0.0;  // the base rate
  std::vector<AcqChannel> channels;
  int64_t data_start = 0;
  int64_t data_bytes = 0;
  bool equal_lengths = true;

  double RateOf(const AcqChannel& channel) const { return fs_hz / channel.divider; }
};

// "2.0", "3.03", ...; the number itself for codes without a name.
std::string AcqVersionName(int32_t version);

ProbeOutcome ProbeAcq(const std::filesystem::path& path);
AcqHeader ParseAcqHeader(const ByteView& file);
std::unique_ptr<Recording> OpenAcq(const std::filesystem::path& path);

}  // namespace vx::beatforge
