#pragma once
// CED SON recordings (".SMR").
//
// Layout (little endian): "(C) CED 87" at 2; 8-char creator at 12; uint16
// time unit u (us) at 20; uint16 time units per ADC tick a at 22; int16
// channel header count at 30; date and time at 52 (hundredths, s, min, h, day,
// month, uint16 year); file comment at 112 (length byte + 79 chars). Channel
// header i at 512 + 140 i: int32 first block at +6, int32 last block at +10,
// int16 block count at +14, comment at +26, int16 physical channel at +106,
// title at +108, float32 ideal rate at +118, int16 kind at +122 (1 =
// waveform), float32 scale at +124, float32 offset at +128, units at +132,
// int16 divide d at +138; rate = 1000000 / (d u a), the ideal rate when d is 0.
// Data block: int32 previous, int32 next (-1 ends the chain), int32 start
// time, int32 end time, int16 channel, int16 sample count, int16 samples.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct SonChannel {
  int header_index = 0;
  int32_t first_block = -1;
  int32_t last_block = -1;
  int16_t block_count = 0;
  std::string comment;
  std::string title;
  std::string units;
  int16_t physical_channel = 0;
  int16_t kind = 0;
  float ideal_rate = 0.0f;
  float scale = 1.0f;
  float offset = 0.0f;
  int16_t divide = 0;
  double rate_hz = 0.0;

  // R = |5 scale + offset| + |offset - 5 scale|
  double Range() const;
};

struct SonHeader {
  std::string creator;
  uint16_t time_unit_us = 0;
  uint16_t ticks_per_adc = 0;
  int channel_headers = 0;
  std::string recorded;  // "dd.mm.yyyy hh:nn:ss"
  std::string comment;
  std::vector<SonChannel> waveforms;  // the kind-1 channels, numbered 1.. in the window
};

ProbeOutcome ProbeSon(const std::filesystem::path& path);
SonHeader ParseSonHeader(const ByteView& file);
std::unique_ptr<Recording> OpenSon(const std::filesystem::path& path);

}  // namespace vx::beatforge
