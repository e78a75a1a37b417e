#pragma once
// TMSi Poly5 (16-bit) and TMS32 (32-bit) recordings (".S00").
//
// Layout (little endian): 31-char identification at 0 ("POLY" before its first
// blank); int16 version at 31; measurement name at 33 (length byte + 80
// chars); int16 sample rate at 114; int16 storage rate; byte storage type;
// int16 signal count at 119; int32 sample periods at 121; 4 reserved bytes;
// 14-byte start time at 129; int32 block count at 143; int16 periods per
// block at 147; int16 block data size at 149; int16 compression at 151.
// Signal descriptions of 136 bytes from 217: signal k (from 1) has its name at
// 81 + 136 k, its unit name at 126 + 136 k and float32 unit low, unit high,
// ADC low, ADC high from 137 + 136 k. A first name holding "(Lo" marks TMS32:
// signals come in Lo/Hi pairs and each pair is one float32 per period. Data
// block k starts at 217 + 136 signals + k (block size + 86); its samples
// follow an 86-byte block header, interleaved per period.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct Poly5Signal {
  std::string name;
  std::string unit;
  float unit_low = 0.0f;
  float unit_high = 0.0f;
  float adc_low = 0.0f;
  float adc_high = 0.0f;

  // v = (x - ADC low) / (ADC high - ADC low) x (unit high - unit low) + unit low
  double ToUnits(double x) const;
  // M = unit low + (32768 - ADC low) (unit high - unit low) / (ADC high - ADC low)
  double HalfRange() const;
};

struct Poly5Header {
  std::string identification;
  int16_t version = 0;
  std::string measurement;
  int fs_hz = 0;
  int signal_count = 0;  // descriptions in the file
  int32_t sample_periods = 0;
  int32_t block_count = 0;
  int periods_per_block = 0;
  int block_bytes = 0;
  bool is_32_bit = false;
  int values_per_period = 0;          // channels the user chooses from
  std::vector<Poly5Signal> channels;  // one per value (the Lo entry for TMS32)
  int64_t data_start = 0;
};

ProbeOutcome ProbePoly5(const std::filesystem::path& path);
Poly5Header ParsePoly5Header(const ByteView& file);
std::unique_ptr<Recording> OpenPoly5(const std::filesystem::path& path);

}  // namespace vx::beatforge
