/*
 * Imports a raw binary recording split across two files: the opened file holds int16 ECG samples,
 * and a sibling file named with the BP extension holds int16 BP samples. The probe checks the size
 * and that the sibling exists. The recording looks up the sibling again on each preview or
 * conversion, so the BP extension set in the options at that time is the one used. Conversion
 * copies both files' bytes into the store unchanged in fixed pieces, then passes the option gains
 * to FinishConversion as calibration.
 */
#include "beatforge/import/two_file_reader.h"

#include <algorithm>

#include "beatforge/import/binary_common.h"
#include "beatforge/import/conversion_kit.h"
#include "beatforge/import/file_recording.h"
#include "common/error.h"
#include "common/text_file.h"

namespace vx::beatforge {
namespace {

class TwoFileRecording : public FileRecording {
 public:
  explicit TwoFileRecording(const std::filesystem::path& path) : FileRecording(path) {
    summary_.channel_count = 2;
    // The ECG count is the file size in int16 samples, e.g. 10,000 bytes give 5,000; BP shows 0
    // because its file is only found later, from the options.
    summary_.channels = {{"1", "ECG", {}, static_cast<int64_t>(file_.size() / 2)}, {"2", "BP", {}, 0}};
  }

  std::vector<FileInfoRow> FileInfo(const ImportOptions& options) const override {
    auto rows = BinaryInfoRows(path_, file_.size(), 1, options);
    rows.push_back({"BP file", {PathToUtf8(TwoFileBpPath(path_, options.bp_extension))}});
    return rows;
  }

  PreviewBuffer Preview(const ImportOptions& options) const override {
    const auto bp_file = LoadBp(options);
    const ByteView bp(bp_file->Bytes());
    // Frames stop at the shorter file, so a BP file half the ECG file's length previews only the
    // first half of both.
    const auto frames = static_cast<int64_t>(std::min(file_.size(), bp.size()) / 2);
    PreviewBuffer preview = BuildPreview(frames, options.sampling_rate_hz, 1, [&](int64_t f, float& e, float& b) {
      e = static_cast<float>(file_.I16At(2 * f) * options.ecg_gain);
      b = static_cast<float>(bp.I16At(2 * f) * options.bp_gain);
    });
    // The ECG axis spans ±2048 raw counts times the gain, e.g. gain 0.5 gives -1024 to 1024.
    preview.ecg_axis_min = -2048.0 * options.ecg_gain;
    preview.ecg_axis_max = 2048.0 * options.ecg_gain;
    FitBpAxis(preview);
    return preview;
  }

  ConversionResult Convert(const ImportOptions& options, const WorkFiles& files) const override {
    RequireBinaryRate(options.sampling_rate_hz);
    const auto bp_file = LoadBp(options);
    RawSampleStoreWriter writer(files, {.ecg_trailer = false});
    // In pieces, each handed back once copied, so that neither file stays in memory.
    constexpr size_t kPiece = size_t{4} << 20;
    const auto ecg_bytes = file_.bytes();
    for (size_t at = 0; at < ecg_bytes.size(); at += kPiece) {
      writer.AppendEcgBytes(ecg_bytes.subspan(at, std::min(kPiece, ecg_bytes.size() - at)));
      Passed(static_cast<int64_t>(at + kPiece));
    }
    const auto bp_bytes = bp_file->Bytes();
    for (size_t at = 0; at < bp_bytes.size(); at += kPiece) {
      writer.AppendBpBytes(bp_bytes.subspan(at, std::min(kPiece, bp_bytes.size() - at)));
      bp_file->Release(at, at + kPiece);
    }
    // No markers are passed; the gains go through as calibration rather than being applied to the
    // copied samples.
    return FinishConversion(writer, files, static_cast<int>(options.sampling_rate_hz), {},
                            {options.ecg_gain, options.bp_gain});
  }

 private:
  std::unique_ptr<MappedFile> LoadBp(const ImportOptions& options) const {
    const auto bp_path = TwoFileBpPath(path_, options.bp_extension);
    std::error_code error;
    // A missing BP file refuses with the same message the probe gives.
    if (!std::filesystem::is_regular_file(bp_path, error)) throw ExampleWindowRefusal(std::string(kBpFileMissing));
    return std::make_unique<MappedFile>(bp_path);
  }
};

}  // namespace

std::filesystem::path TwoFileBpPath(const std::filesystem::path& ecg_path, const std::string& bp_extension) {
  std::string text = PathToUtf8(ecg_path);
  // Exactly three characters are dropped whether or not they follow a dot, e.g. "rec.ecg" with
  // "bp" gives "rec.bp"; a path of three characters or fewer leaves only the extension.
  text.resize(text.size() > 3 ? text.size() - 3 : 0);
  return PathFromUtf8(text + bp_extension);
}

ProbeOutcome ProbeTwoFile(const std::filesystem::path& path, const std::string& bp_extension) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // Short or unreadable files give the default refusal with no message; only a missing BP file
  // carries one.
  if (error || size < kMinBinaryFileBytes) return {};
  if (!std::filesystem::is_regular_file(TwoFileBpPath(path, bp_extension), error))
    return {false, std::string(kBpFileMissing)};
  return {true, {}};
}

std::unique_ptr<Recording> OpenTwoFile(const std::filesystem::path& path) {
  return std::make_unique<TwoFileRecording>(path);
}

}  // namespace vx::beatforge
