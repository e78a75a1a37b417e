#pragma once
// Dataquest A.R.T. recordings: one file per channel (ECG file and BP file).
//
// Layout (little endian): "WD" at 0; uint16 version at 2; uint16 generator at
// 4; uint32 X at 6; from X + 1: uint32 record size, 2 bytes, uint32 start time
// (s since midnight), uint32, ID, location (length byte + text), uint8 bins,
// uint32 channel mask, data type, data unit (length byte + text); then the
// records. Record: 8 bytes, marker byte 31, uint32, 2 bytes, uint32, uint8
// burst state, uint16 rate (Hz), uint32 burst length L, uint32, uint8
// compression, float32 scale, then L int16 samples. A record without the
// marker 31 ends the data.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/import_messages.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

struct DataquestHeader {
  uint16_t version = 0;
  uint16_t generator = 0;
  uint32_t record_size = 0;
  uint32_t start_time_s = 0;
  std::string id;
  std::string location;
  uint8_t bins = 0;
  uint32_t channel_mask = 0;
  std::string data_type;
  std::string data_unit;
  int64_t first_record = 0;
  uint8_t burst_state = 0;
  uint16_t fs_hz = 0;
  uint32_t burst_length = 0;
  uint8_t compression = 0;
  float scale = 1.0f;
};

inline constexpr int kDataquestRecordMarker = 31;
// Samples start this far from a record's start.
inline constexpr int kDataquestSampleOffset = 35;

std::string_view DataquestGeneratorName(int generator);
std::string_view DataquestBurstStateName(int state);

ProbeOutcome ProbeDataquest(const std::filesystem::path& path);
DataquestHeader ParseDataquestHeader(const ByteView& file);
// Every record's samples up to the first record without the marker (at most
// `limit` samples).
std::vector<int16_t> ReadDataquestSamples(const ByteView& file, const DataquestHeader& header, size_t limit = SIZE_MAX);
// The BP file dialog's pattern: the ECG name without its last 4 characters +
// "?" + the 3rd and 4th characters of its extension (dot counted as the 1st).
std::string DataquestBpPattern(const std::filesystem::path& ecg_path);
std::unique_ptr<Recording> OpenDataquest(const std::filesystem::path& path);

}  // namespace vx::beatforge
