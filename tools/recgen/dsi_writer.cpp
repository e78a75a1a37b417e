// DSI Ponemah writer in the layout the reader relies on: signature
// 0xAA5555A5, int16 channel count at 193, the channel names, then int16
// frames (ECG in uV, BP in 0.01 mmHg).
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {

WrittenRecording WriteDsi(const SyntheticRecording& rec, const std::filesystem::path& path) {
  const int n = static_cast<int>(rec.channels.size());
  ByteWriter out;
  out.U32(0xAA5555A5);
  out.PadTo(193);
  out.I16(static_cast<int16_t>(n));
  for (int c = 0; c < n; ++c) {
    const std::string name = c == rec.ecg_channel - 1 ? "ECG" : c == rec.bp_channel - 1 ? "Pressure" : "Activity";
    out.LengthText(name, name.size());
  }
  for (int64_t k = 0; k < rec.Frames(); ++k)
    for (int c = 0; c < n; ++c)
      out.I16(ToInt16(c == rec.bp_channel - 1 ? rec.channels[c][k] * 100.0 : rec.channels[c][k] * 1000.0));
  out.Save(path);
  return DescribeReadBack(RecordingFormat::kDsiPonemah, path, rec, 0.01, 0.6);
}

}  // namespace vx::recgen
