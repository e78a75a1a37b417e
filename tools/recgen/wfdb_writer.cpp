// WFDB writer for the round trip tests and the import benchmark.
#include "tools/recgen/wfdb_writer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "common/error.h"
#include "common/number_format.h"
#include "common/text_file.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {

// Writes the signal file as the header's stem plus ".dat" in the header's folder, then the header
// itself. The callback is called once per frame, in order, and must fill one value per signal.
void WriteWfdbRecord(const std::filesystem::path& header_path, int format, double fs_hz, int64_t frames,
                     const std::vector<WfdbOutSignal>& signals,
                     const std::function<void(int64_t, std::vector<int>&)>& frame) {
  const std::string stem = PathToUtf8(header_path.stem());
  const std::string dat = stem + ".dat";
  std::ofstream out(header_path.parent_path() / dat, std::ios::binary | std::ios::trunc);
  // Any format other than 212 or 80 is treated as 16 bits.
  const int bits = format == 212 ? 12 : format == 80 ? 8 : 16;
  // The largest code that keeps its negative counterpart in range. For example, 12 bits gives top
  // = 2047, so samples are clamped to ±2047.
  const int top = (1 << (bits - 1)) - 1;
  std::vector<int> digital(signals.size());
  std::vector<uint8_t> buffer;
  // This holds across frame boundaries, so with an odd signal count a pair can join the last
  // signal of one frame to the first signal of the next.
  int pending = -1;  // 212: the first sample of a pair
  for (int64_t k = 0; k < frames; ++k) {
    frame(k, digital);
    for (int d : digital) {
      d = std::clamp(d, -top, top);  // the lowest value would mean "invalid"
      if (format == 16) {
        // Little-endian two's complement: the low byte comes first.
        buffer.push_back(static_cast<uint8_t>(d & 0xFF));
        buffer.push_back(static_cast<uint8_t>((d >> 8) & 0xFF));
      } else if (format == 80) {
        // The offset maps -127..127 onto bytes 1..255.
        buffer.push_back(static_cast<uint8_t>(d + 128));
      } else if (pending < 0) {
        pending = d & 0xFFF;
      } else {
        const int second = d & 0xFFF;
        buffer.push_back(static_cast<uint8_t>(pending & 0xFF));
        // Three bytes hold two 12-bit values. Byte one holds the low 8 bits of the first value.
        // Byte two holds the first value's high nibble in its low half and the second value's high
        // nibble in its high half. Byte three holds the low 8 bits of the second value. For
        // example, -1 then 0x123 gives FF 1F 23.
        buffer.push_back(static_cast<uint8_t>(((pending >> 8) & 0x0F) | ((second >> 4) & 0xF0)));
        buffer.push_back(static_cast<uint8_t>(second & 0xFF));
        pending = -1;
      }
    }
    // Flushing at 1 MiB bounds memory on long records. A half pair waiting in `pending` is not in
    // the buffer, so it is not split by the flush.
    if (buffer.size() >= (1 << 20)) {
      out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  // An odd total sample count leaves one 12-bit value, which is written as two bytes with an empty
  // upper nibble.
  if (pending >= 0) {
    buffer.push_back(static_cast<uint8_t>(pending & 0xFF));
    buffer.push_back(static_cast<uint8_t>((pending >> 8) & 0x0F));
  }
  out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
  // The stream's failure state persists, so this single check covers every earlier write.
  if (!out) throw VxError("Cannot write " + dat);

  // The record line gives the name, signal count, sampling frequency and length in frames.
  std::vector<std::string> lines = {"# written by recgen", stem + " " + std::to_string(signals.size()) + " " +
                                                               FloatToStr(fs_hz) + " " + std::to_string(frames)};
  // Per signal, the line holds the file, format, gain(baseline)/units and ADC resolution. Then
  // come zero for ADC zero, initial value, checksum and block size, and finally the description.
  for (const auto& s : signals)
    lines.push_back(dat + " " + std::to_string(format) + " " + FloatToStr(s.gain) + "(" + std::to_string(s.baseline) +
                    ")/" + s.units + " " + std::to_string(bits) + " 0 0 0 0 " + s.description);
  WriteTextLines(header_path, lines);
}

// The gains are chosen so that the 12-bit range holds each channel. ECG is stored at 200 per mV.
// Pressure is stored at 10 per mmHg less 100, so 120 mmHg becomes 1100. Auxiliary channels get
// floor(2000 / peak), so a peak of 3.0 gets gain 666 and reaches 1998.
WrittenRecording WriteWfdb(const SyntheticRecording& rec, const std::filesystem::path& path) {
  std::vector<WfdbOutSignal> signals;
  for (size_t c = 0; c < rec.channels.size(); ++c) {
    double peak = 0;
    for (double v : rec.channels[c]) peak = std::max(peak, std::fabs(v));
    if (static_cast<int>(c) == rec.ecg_channel - 1)
      signals.push_back({"ECG", "mV", 200, 0});
    else if (static_cast<int>(c) == rec.bp_channel - 1)
      signals.push_back({"ART", "mmHg", 10, -100});
    else
      signals.push_back({"aux " + std::to_string(c + 1), "mV", peak > 0 ? std::floor(2000 / peak) : 200, 0});
  }
  WriteWfdbRecord(path, 212, rec.fs_hz, rec.Frames(), signals, [&](int64_t k, std::vector<int>& digital) {
    for (size_t c = 0; c < signals.size(); ++c)
      digital[c] = static_cast<int>(std::lround(rec.channels[c][k] * signals[c].gain)) + signals[c].baseline;
  });
  // 0.1 mmHg steps, then the store's 1/1.024 mmHg.
  return DescribeReadBack(RecordingFormat::kWfdb, path, rec, 1.0, 0.6);
}

}  // namespace vx::recgen
