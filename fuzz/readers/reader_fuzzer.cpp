// libFuzzer target for one recording reader, chosen at build time by
// VX_FUZZ_FORMAT (the reader's short name). The input becomes the recording
// file (and, for the formats that read a second file, the input is cut at the
// first kCompanionSeparator, or in the middle without one, and the second part
// becomes that file); the reader then runs its whole path: signature
// test, header, File Info, preview and conversion into a scratch store.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "beatforge/import/import_session.h"
#include "common/error.h"

namespace {

using vx::beatforge::InputFormat;

// Lets the seeds hold two files of different lengths (scripts/fuzz-smoke.sh).
constexpr std::string_view kCompanionSeparator = "\n=vx-companion-file=\n";

struct Scratch {
  std::filesystem::path folder;
  std::filesystem::path source;
  std::filesystem::path companion;  // second file of the format, if any
  vx::beatforge::ImportOptions options;
  vx::beatforge::WorkFiles files;
};

Scratch MakeScratch(const vx::beatforge::RecordingReader& reader) {
  Scratch scratch;
  scratch.folder =
      std::filesystem::temp_directory_path() / ("vx_fuzz_" + std::string(reader.name) + "_" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch.folder / "work");
  scratch.files.program_dir = scratch.folder / "work";
  scratch.options.sampling_rate_hz = 500;
  scratch.options.channel_count = 3;
  scratch.options.offset = 1;
  switch (reader.format) {
    case InputFormat::kMultichannelBinary: scratch.source = scratch.folder / "rec.CH3"; break;
    case InputFormat::kTwoFileBinary:
      scratch.source = scratch.folder / "rec.ECG";
      scratch.companion = scratch.folder / "rec.BPD";
      break;
    case InputFormat::kGrassGamma:
      scratch.source = scratch.folder / "rec.txt";
      scratch.companion = scratch.folder / "rec.rri";
      scratch.options.correction = true;
      scratch.options.ref_beats = 5;
      break;
    case InputFormat::kVagus:
      scratch.source = scratch.folder / "rec.cva";
      scratch.companion = scratch.folder / "rec.evn";
      break;
    case InputFormat::kDataquest:
      scratch.source = scratch.folder / "rec.10A";
      scratch.companion = scratch.folder / "rec.20A";
      scratch.options.bp_file = scratch.companion;
      break;
    case InputFormat::kEdf90: scratch.source = scratch.folder / "rec.REC"; break;
    case InputFormat::kWfdb:
      // The header (first half) names its signal file, "rec.dat" (second half).
      scratch.source = scratch.folder / "rec.hea";
      scratch.companion = scratch.folder / "rec.dat";
      break;
    default: scratch.source = scratch.folder / ("rec." + std::string(reader.name)); break;
  }
  return scratch;
}

void WriteBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream stream(path, std::ios::binary | std::ios::trunc);
  stream.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto* reader = vx::beatforge::ReaderByName(VX_FUZZ_FORMAT);
  static const Scratch scratch = MakeScratch(*reader);
  if (scratch.companion.empty()) {
    WriteBytes(scratch.source, data, size);
  } else {
    const uint8_t* end = data + size;
    const uint8_t* cut = std::search(data, end, kCompanionSeparator.begin(), kCompanionSeparator.end());
    const uint8_t* companion = cut == end ? data + size / 2 : cut + kCompanionSeparator.size();
    if (cut == end) cut = companion;
    WriteBytes(scratch.source, data, static_cast<size_t>(cut - data));
    WriteBytes(scratch.companion, companion, static_cast<size_t>(end - companion));
  }
  try {
    auto opened =
        vx::beatforge::OpenRecording(reader->format, scratch.source, scratch.options, scratch.files.program_dir);
    if (opened.recording) {
      opened.recording->FileInfo(scratch.options);
      opened.recording->Preview(scratch.options);
      opened.recording->Convert(scratch.options, scratch.files);
    }
  } catch (const vx::VxError&) {
  }
  scratch.files.DeleteClosingSet();
  return 0;
}
