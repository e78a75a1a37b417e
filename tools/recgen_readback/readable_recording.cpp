/*
 * Translates the recording writers' description of a file into the reader's terms: their format
 * enumeration into the input format, and their read-back hints into ImportOptions. WriteRecording
 * maps an input format back to a writer format, writes the file through WriteFormat, then passes
 * the result to AsReadable. AsReadable converts the format with InputFormatOf and the hints with
 * ImportOptionsOf, and copies the rest unchanged. The two format mappings are inverses, the
 * reverse one found by searching the forward one.
 */
#include "tools/recgen_readback/readable_recording.h"

#include <algorithm>

namespace vx::recgen {

using beatforge::ImportOptions;
using beatforge::InputFormat;

// The mapping is one to one by name. A value outside the enumerators yields kText.
InputFormat InputFormatOf(RecordingFormat format) {
  switch (format) {
    case RecordingFormat::kMultichannelBinary: return InputFormat::kMultichannelBinary;
    case RecordingFormat::kTwoFileBinary: return InputFormat::kTwoFileBinary;
    case RecordingFormat::kText: return InputFormat::kText;
    case RecordingFormat::kCsv: return InputFormat::kCsv;
    case RecordingFormat::kDataTranslationRaw: return InputFormat::kDataTranslationRaw;
    case RecordingFormat::kAcqKnowledge: return InputFormat::kAcqKnowledge;
    case RecordingFormat::kWinDaq: return InputFormat::kWinDaq;
    case RecordingFormat::kGrassGamma: return InputFormat::kGrassGamma;
    case RecordingFormat::kVagus: return InputFormat::kVagus;
    case RecordingFormat::kSon: return InputFormat::kSon;
    case RecordingFormat::kEdf: return InputFormat::kEdf;
    case RecordingFormat::kEdf90: return InputFormat::kEdf90;
    case RecordingFormat::kPoly5: return InputFormat::kPoly5;
    case RecordingFormat::kDataquest: return InputFormat::kDataquest;
    case RecordingFormat::kDsiPonemah: return InputFormat::kDsiPonemah;
    case RecordingFormat::kWfdb: return InputFormat::kWfdb;
  }
  return InputFormat::kText;
}

RecordingFormat RecordingFormatOf(InputFormat format) {
  // A linear search over kEveryRecordingFormat that returns the first writer format whose forward
  // mapping equals `format`.
  const auto* found = std::ranges::find_if(
      kEveryRecordingFormat, [format](RecordingFormat written) { return InputFormatOf(written) == format; });
  return *found;  // every input format has its writer
}

// Channels, gain, offset and the pressure file are copied as given. The sampling rate and channel
// count are copied only when positive, and the extensions only when non-empty, so zero or empty
// hints keep the reader's default.
ImportOptions ImportOptionsOf(const ReadBackHints& hints) {
  ImportOptions options;
  options.ecg_channel = hints.ecg_channel;
  options.bp_channel = hints.bp_channel;
  options.bp_gain = hints.bp_gain;
  if (hints.sampling_rate_hz > 0) options.sampling_rate_hz = hints.sampling_rate_hz;
  options.offset = hints.offset;
  if (hints.channel_count > 0) options.channel_count = hints.channel_count;
  // Only as many channel extensions as both sides hold are copied. Surplus hints are dropped, and
  // unfilled option slots keep their defaults.
  const size_t extensions = std::min(hints.channel_extensions.size(), options.channel_exts.size());
  std::copy_n(hints.channel_extensions.begin(), extensions, options.channel_exts.begin());
  if (!hints.ecg_extension.empty()) options.ecg_extension = hints.ecg_extension;
  if (!hints.bp_extension.empty()) options.bp_extension = hints.bp_extension;
  options.bp_file = hints.bp_file;
  return options;
}

ReadableRecording AsReadable(const WrittenRecording& written) {
  // Aggregate initialisation: the order must follow the field order of ReadableRecording.
  return {InputFormatOf(written.format),
          written.path,
          ImportOptionsOf(written.read_back),
          written.store_fs_hz,
          written.bp_tolerance_mmhg,
          written.marker_times_ms,
          written.marker_labels,
          written.writes_ecg};
}

std::vector<ReadableRecording> AsReadable(const std::vector<WrittenRecording>& written) {
  std::vector<ReadableRecording> readable;
  readable.reserve(written.size());
  for (const auto& one : written) readable.push_back(AsReadable(one));
  return readable;
}

ReadableRecording WriteRecording(InputFormat format, const SyntheticRecording& rec, const std::filesystem::path& folder,
                                 const std::string& stem) {
  return AsReadable(WriteFormat(RecordingFormatOf(format), rec, folder, stem));
}

}  // namespace vx::recgen
