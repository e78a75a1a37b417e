#pragma once
// WFDB records: the ".hea" header and the signal files it names, in the
// formats 16 (16-bit little-endian), 212 (two 12-bit samples in 3 bytes) and
// 80 (8-bit offset binary). The samples of all signals of one file are
// interleaved frame by frame. A sample's physical value is (d - baseline) /
// gain in the signal's units; the lowest value of a format (-32768, -2048,
// -128) marks an invalid sample.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx::beatforge {

struct WfdbSignal {
  std::string file_name;
  int format = 0;           // 16, 212 or 80
  int64_t byte_offset = 0;  // "+offset" of the format field
  double gain = 200;        // ADC units per physical unit
  int baseline = 0;
  std::string units = "mV";
  int adc_resolution = 0;  // bits
  int adc_zero = 0;
  std::string description;
  // Where the signal sits in its file: the signals sharing the file and its column.
  int file_signals = 1;
  int column = 0;
};

struct WfdbHeader {
  std::string record_name;
  double fs_hz = 250;
  int64_t samples = 0;  // per signal; 0 when the header does not say
  std::string base_time, base_date;
  std::vector<WfdbSignal> signals;
  std::vector<std::string> comments;  // "#" lines, without the "#"
};

// Parses the lines of a header. Throws VxError naming what it cannot read or
// does not support (multi-segment records, other formats, several samples
// per frame).
WfdbHeader ParseWfdbHeader(const std::vector<std::string>& lines);
// Reads and parses a ".hea" file.
WfdbHeader ReadWfdbHeader(const std::filesystem::path& path);

// The lowest value of a format: an invalid sample.
int WfdbInvalidSample(int format);
// Bytes of one frame of `signals` signals in `format` (212: 1.5 per sample).
double WfdbBytesPerSample(int format);
// Frames a file of `bytes` bytes (after the offset) holds.
int64_t WfdbFramesIn(uint64_t bytes, const WfdbSignal& signal);

// The samples of one signal, frames [first, first + out.size()), from the
// bytes of its file (after the byte offset). Frames past the end are invalid.
void DecodeWfdbSignal(std::span<const uint8_t> file, const WfdbSignal& signal, int64_t first, std::span<int> out);

// The 1-based number of the signal called `name` (case-insensitive), or the
// number `name` spells; nullopt when neither.
std::optional<int> WfdbSignalNumber(const WfdbHeader& header, std::string_view name);

}  // namespace vx::beatforge
