// Dataquest A.R.T. writer: the ECG and the BP channel each in its own file,
// records of 1000 samples, scale 1000 counts per mV (ECG) and 100 counts per
// mmHg (BP).
#include <cmath>

#include "tools/recgen/byte_writer.h"
#include "tools/recgen/format_writers.h"

namespace vx::recgen {
namespace {

// Each channel file is cut into records of this many samples, and the last record holds the
// remainder.
constexpr int kRecordSamples = 1000;

void WriteChannelFile(const std::vector<double>& values, double fs_hz, float scale, const std::string& id,
                      const std::string& type, const std::string& unit, bool drop_last_marker,
                      const std::filesystem::path& path) {
  ByteWriter out;
  out.Raw("WD");
  out.U16(2);
  out.U16(3);
  out.U32(9);  // reading continues at 10
  out.PadTo(10);
  // A full record takes 1000 × 2 = 2000 sample bytes plus 35 bytes for the per-record header
  // written in the loop below (8+1+4+2+4+1+2+4+4+1+4), which gives 2035.
  out.U32(kRecordSamples * 2 + 35);
  out.U16(0);
  out.U32(9 * 3600 + 30 * 60 + 5);
  out.U32(0);
  out.LengthText(id, id.size());
  out.LengthText("Lab 1", 5);
  out.U8(1);
  out.U32(1);
  out.LengthText(type, type.size());
  out.LengthText(unit, unit.size());
  const auto count = static_cast<int64_t>(values.size());
  for (int64_t first = 0; first < count; first += kRecordSamples) {
    const auto length = static_cast<uint32_t>(std::min<int64_t>(kRecordSamples, count - first));
    // For example, 2500 samples give records at 0, 1000 and 2000 with lengths 1000, 1000 and 500,
    // and only the third is last. With 2000 samples, the record at 1000 is already last. With no
    // samples, no record is written.
    const bool last = first + kRecordSamples >= count;
    out.Text("", 8);
    // The 0 replaces 31 only in the final record, and WriteDataquest asks for it only for the ECG
    // file.
    out.U8(drop_last_marker && last ? 0 : 31);
    out.U32(0);
    out.U16(0);
    out.U32(0);
    out.U8(first == 0 ? 1 : 2);
    out.U16(static_cast<uint16_t>(std::lround(fs_hz)));
    out.U32(length);
    out.U32(0);
    out.U8(0);
    out.F32(scale);
    // Counts are value × scale, so 1.5 mV becomes 1500 and 120 mmHg becomes 12000.
    for (uint32_t i = 0; i < length; ++i) out.I16(ToInt16(values[first + i] * scale));
  }
  out.Save(path);
}

}  // namespace

WrittenRecording WriteDataquest(const SyntheticRecording& rec, const std::filesystem::path& path,
                                const std::string& bp_extension, bool drop_last_marker) {
  auto bp_path = path;
  // The BP file keeps the ECG path and changes only its extension.
  bp_path.replace_extension(bp_extension);
  WriteChannelFile(rec.Ecg(), rec.fs_hz, 1000.0f, "ECG lead II", "ECG", "mV", drop_last_marker, path);
  WriteChannelFile(rec.Bp(), rec.fs_hz, 100.0f, "Aortic pressure", "Pressure", "mmHg", false, bp_path);
  WrittenRecording written = DescribeReadBack(RecordingFormat::kDataquest, path, rec, 1.024, 0.6);
  // DescribeReadBack takes a single path, so the BP file is added to the hints afterwards.
  written.read_back.bp_file = bp_path;
  return written;
}

}  // namespace vx::recgen
