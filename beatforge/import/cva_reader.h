#pragma once
// VAGUS 2100 recordings (".CVA"), always sampled at 256 Hz.
//
// Layout (little endian): byte 0 unused; 12-char product id at 1 (first 8
// "VAGMS210"); 26-char patient id at 18; uint8 channel count n at 114; 50-char
// test battery name at 123; int32 test count T at 173 (at most 16); T int32
// test codes at 177 (low 16 bits, signed); T int32 test lengths in samples at
// 241 (seconds = value / (n x 256)); channel names of 8 chars every 39 bytes
// from 320; frames of n int16 from 629 to the end of the file.
// The event file (same name, extension "evn") holds 18-byte records: int16
// test code, int16 value, int32 sample index (/ 256 = s), 10 chars.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "beatforge/import/byte_view.h"
#include "beatforge/import/reader_table.h"

namespace vx::beatforge {

inline constexpr int kVagusFsHz = 256;
inline constexpr int kVagusMaxTests = 16;

struct VagusTest {
  int16_t code = 0;
  std::string name;  // empty for a code outside the test table
  int32_t length_samples = 0;
  double start_s = 0.0;
  double length_s = 0.0;
  int event_records = -1;  // -1 without event file
};

struct VagusHeader {
  std::string product_id;
  std::string patient_id;
  std::string battery_name;
  int channel_count = 0;
  std::vector<std::string> channel_names;
  std::vector<VagusTest> tests;
  int64_t frames = 0;
  bool has_event_file = false;
  std::string event_file_name;
};

inline constexpr int64_t kVagusDataStart = 629;

std::string_view VagusTestName(int code);
ProbeOutcome ProbeCva(const std::filesystem::path& path);
VagusHeader ParseCvaHeader(const ByteView& file);
std::unique_ptr<Recording> OpenCva(const std::filesystem::path& path);

}  // namespace vx::beatforge
