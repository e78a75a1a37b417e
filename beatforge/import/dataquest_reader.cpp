/*
 * Reads Dataquest A.R.T. single-channel files, where ECG and BP sit in two files of the same
 * layout. ParseDataquestHeader walks the variable-length header and the first record's fields.
 * ReadDataquestSamples then follows the record chain from first_record. DataquestRecording parses
 * its own file on construction, and FileInfo, Preview and Convert each open and parse the BP file
 * named in the options on every call. Convert divides each file's samples by that file's own scale
 * and writes the whole ECG stream before the BP one.
 */
#include "beatforge/import/dataquest_reader.h"

#include <cmath>
#include <cstdio>

#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/mapped_file.h"
#include "common/number_format.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

// There is no zero padding: 3725 s gives "1:2:5".
std::string ClockText(uint32_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%u:%u:%u", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

// Both FileInfo columns come from this function, which keeps their row order equal; a failed size
// query shows 0 bytes.
std::vector<FileInfoRow> HeaderRows(const std::filesystem::path& path, const DataquestHeader& h) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  char mask[16];
  std::snprintf(mask, sizeof mask, "%u", h.channel_mask);
  return {
      {"Created (date)", {FileDateText(path)}},
      {"(time)", {FileTimeText(path)}},
      {"File Size", {std::to_string(error ? 0 : size) + " bytes"}},
      {"File Signature", {"WD"}},
      {"Version", {std::to_string(h.version)}},
      {"Generator", {std::string(DataquestGeneratorName(h.generator))}},
      {"Record Size", {std::to_string(h.record_size)}},
      {"Start Time", {ClockText(h.start_time_s)}},
      {"ID", {h.id}},
      {"Location", {h.location}},
      {"Number of Bins", {std::to_string(h.bins)}},
      {"Channel Mask", {mask}},
      {"Data Type", {h.data_type}},
      {"Data Unit", {h.data_unit}},
      {"Burst State", {std::string(DataquestBurstStateName(h.burst_state))}},
      {"Samplin rate", {std::to_string(h.fs_hz)}},
      {"Burst Length", {std::to_string(h.burst_length)}},
      {"Compression", {std::to_string(h.compression)}},
      {"Scale", {FloatText(h.scale)}},
  };
}

// Data type, "  [", data unit, "]".
std::string AxisTitle(const DataquestHeader& h) { return h.data_type + "  [" + h.data_unit + "]"; }

class DataquestRecording : public FileRecording {
 public:
  explicit DataquestRecording(const std::filesystem::path& path)
      : FileRecording(path), header_(ParseDataquestHeader(file_)) {
    summary_.channel_count = 1;
    summary_.fs_hz = header_.fs_hz;
    // The length is reported as 0 and is not counted from the records.
    summary_.channels.push_back({header_.id, header_.data_type, header_.data_unit, 0});
  }

  const DataquestHeader& Header() const { return header_; }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    auto rows = HeaderRows(path_, header_);
    if (!options.bp_file.empty()) {
      const MappedFile bp_file(options.bp_file);
      const auto bp_rows = HeaderRows(options.bp_file, ParseDataquestHeader(ByteView(bp_file.Bytes())));
      // Rows are paired by index, so the BP file's value becomes a second column beside the ECG
      // value.
      for (size_t i = 0; i < rows.size(); ++i) rows[i].values.push_back(bp_rows[i].values.front());
    }
    return rows;
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    // Reading stops at kPreviewFrames samples, which can fall inside a record.
    const auto ecg = ReadDataquestSamples(file_, header_, kPreviewFrames);
    std::vector<int16_t> bp;
    double bp_scale = 1.0;
    std::string bp_title;
    if (!options.bp_file.empty()) {
      const MappedFile bp_file(options.bp_file);
      const ByteView bp_view(bp_file.Bytes());
      const auto bp_header = ParseDataquestHeader(bp_view);
      bp = ReadDataquestSamples(bp_view, bp_header, kPreviewFrames);
      bp_scale = bp_header.scale;
      bp_title = AxisTitle(bp_header);
    }
    const double scale = header_.scale;
    PreviewBuffer preview =
        BuildPreview(static_cast<int64_t>(ecg.size()), header_.fs_hz, 1, [&](int64_t f, float& e, float& b) {
          e = static_cast<float>(ecg[f] / scale);
          // When the BP file is shorter than the ECG preview, the remaining frames are left at 0.
          b = f < static_cast<int64_t>(bp.size()) ? static_cast<float>(bp[f] / bp_scale) : 0.0f;
        });
    // The axes span the int16 range divided by the scale: scale 10 gives -3276.8 to 3276.7.
    preview.ecg_axis_min = -32768.0 / scale;
    preview.ecg_axis_max = 32767.0 / scale;
    preview.bp_axis_min = 0.0;
    preview.bp_axis_max = 32767.0 / bp_scale;
    preview.ecg_axis_title = AxisTitle(header_);
    preview.bp_axis_title = bp_title;
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    if (options.bp_file.empty()) throw VxError("No BP file was chosen.");
    std::error_code error;
    // When equivalent fails it returns false, and conversion goes on.
    if (std::filesystem::equivalent(options.bp_file, path_, error)) throw VxError(std::string(kDataquestSameFile));
    const MappedFile bp_file(options.bp_file);
    const ByteView bp_view(bp_file.Bytes());
    const auto bp_header = ParseDataquestHeader(bp_view);
    const double scale = header_.scale;
    const double bp_scale = bp_header.scale;
    // Samples are divided by both scales, and the negated form also rejects NaN.
    if (!(scale != 0 && std::isfinite(scale)) || !(bp_scale != 0 && std::isfinite(bp_scale)))
      throw VxError("The file gives no valid scale.");
    const int fs = StoreRateOf(header_.fs_hz);
    // The ECG span is +-32768 / scale; the zero offset is a share of its width.
    const double half = 32768.0 / scale;
    const double zero = ZeroOffset(options.zero_adj_percent, 2 * half);
    RawSampleStoreWriter writer(files, {});
    for (int16_t x : ReadDataquestSamples(file_, header_)) {
      double v = x / scale;
      if (options.invert) v = -v;
      // The ECG span maps onto +-2048, so with gain 1 and no offset a sample x becomes x / 16:
      // 16384 gives 1024.
      writer.AppendEcg(RoundToSample((v * options.ecg_gain + zero) * 2048.0 / half));
    }
    // BP is written after all ECG samples, in the BP file's own units times the BP gain, with no
    // length match against the ECG.
    for (int16_t x : ReadDataquestSamples(bp_view, bp_header))
      writer.AppendBp(RoundToSample(x / bp_scale * options.bp_gain));
    return FinishConversion(writer, files, fs);
  }

 private:
  DataquestHeader header_;
};

}  // namespace

// An unknown generator code gives an empty name in the info row.
std::string_view DataquestGeneratorName(int generator) {
  switch (generator) {
    case 0: return "Filecvt data";
    case 1: return "Dataquest LabPRO 3.x";
    case 2: return "Dataquest A.R.T. 1.x and 2.0";
    case 3: return "Dataquest A.R.T. 2.1";
    default: return {};
  }
}

std::string_view DataquestBurstStateName(int state) {
  switch (state) {
    case 0: return "Only one burst in a segment";
    case 1: return "First burst in a segment";
    case 2: return "Somewhere in the middle";
    case 3: return "Last burst in a segment";
    default: return {};
  }
}

ProbeOutcome ProbeDataquest(const std::filesystem::path& path) {
  const auto head = LoadFileHead(path, 2);
  // Only the two signature bytes are checked.
  return {head.size() == 2 && head[0] == 'W' && head[1] == 'D', {}};
}

DataquestHeader ParseDataquestHeader(const ByteView& file) {
  DataquestHeader h;
  if (!file.Has(0, 2) || file.Text(0, 2) != "WD") throw VxError("Not a Dataquest file.");
  h.version = file.U16(2);
  h.generator = file.U16(4);
  // The uint32 at 6, plus one, gives the offset of the record size field.
  int64_t pos = int64_t{file.U32(6)} + 1;
  h.record_size = file.U32(pos);
  h.start_time_s = file.U32(pos + 6);
  // This skips the record size, 2 bytes, the start time and the following uint32 to reach the ID.
  pos += 14;
  // Each text is a length byte followed by that many bytes, and pos moves past both.
  auto text = [&]() {
    const int length = file.U8(pos);
    std::string value = file.Text(pos + 1, length);
    pos += 1 + length;
    return value;
  };
  h.id = text();
  h.location = text();
  h.bins = file.U8(pos);
  h.channel_mask = file.U32(pos + 1);
  pos += 5;
  h.data_type = text();
  h.data_unit = text();
  // Records start right after the data unit text, and the first record's fields fill the rest of
  // the header.
  h.first_record = pos;
  if (file.U8(pos + 8) != kDataquestRecordMarker) throw VxError("The first record has no record marker.");
  // Record fields start 19 bytes in: burst state at 19, rate at 20, burst length at 22,
  // compression at 30, scale at 31, samples at 35.
  const int64_t fields = pos + 9 + 4 + 2 + 4;
  h.burst_state = file.U8(fields);
  h.fs_hz = file.U16(fields + 1);
  h.burst_length = file.U32(fields + 3);
  h.compression = file.U8(fields + 11);
  h.scale = file.F32(fields + 12);
  return h;
}

std::vector<int16_t> ReadDataquestSamples(const ByteView& file, const DataquestHeader& header, size_t limit) {
  std::vector<int16_t> samples;
  int64_t pos = header.first_record;
  // The burst length sits 22 bytes into a record.
  const int64_t length_field = 9 + 4 + 2 + 4 + 1 + 2;
  while (samples.size() < limit) {
    if (!file.Has(pos, 8)) break;                                                    // end of file
    if (!file.Has(pos + 8, 1) || file.U8(pos + 8) != kDataquestRecordMarker) break;  // record marker missing
    const uint32_t length = file.U32(pos + length_field);
    const int64_t first = pos + kDataquestSampleOffset;
    file.Require(first, int64_t{length} * 2);
    for (uint32_t i = 0; i < length && samples.size() < limit; ++i)
      samples.push_back(file.I16At(first + 2 * int64_t{i}));
    // The next record follows this one's samples, 35 + 2 x L bytes on: L = 100 moves 235 bytes.
    pos = first + int64_t{length} * 2;
    if (length == 0) break;  // an empty record would never advance past the header
  }
  return samples;
}

// For example, "REC.E01" keeps "REC" and "01", giving "REC?01"; a name of 4 or fewer characters
// gives an empty stem.
std::string DataquestBpPattern(const std::filesystem::path& ecg_path) {
  const std::string name = PathToUtf8(ecg_path.filename());
  const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
  const std::string extension = PathToUtf8(ecg_path.extension());
  const std::string tail = extension.size() >= 4 ? extension.substr(2, 2) : std::string();
  return stem + "?" + tail;
}

std::unique_ptr<Recording> OpenDataquest(const std::filesystem::path& path) {
  return std::make_unique<DataquestRecording>(path);
}

}  // namespace vx::beatforge
