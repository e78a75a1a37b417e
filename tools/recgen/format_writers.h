#pragma once
// Writers of every recording format the preparation program reads. Each
// writer spells out its format's byte layout with its own offsets and
// constants, never the readers' layout code, so that the readers are checked
// against a second description of the layout. Each writes a
// SyntheticRecording and says how to read it back in its own terms, so that
// nothing of the preparation program is shared with the readers it checks:
// which format it wrote, the channels, gain and other hints a reader needs,
// the rate the store must carry, the markers it must find and how exactly the
// pressures come back.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/recgen/synthetic_recording.h"

namespace vx::recgen {

// The formats written here.
enum class RecordingFormat {
  kMultichannelBinary,
  kTwoFileBinary,
  kText,
  kCsv,
  kDataTranslationRaw,
  kAcqKnowledge,
  kWinDaq,
  kGrassGamma,
  kVagus,
  kSon,
  kEdf,
  kEdf90,
  kPoly5,
  kDataquest,
  kDsiPonemah,
  kWfdb,
};

inline constexpr std::array kEveryRecordingFormat = {
    RecordingFormat::kMultichannelBinary,
    RecordingFormat::kTwoFileBinary,
    RecordingFormat::kText,
    RecordingFormat::kCsv,
    RecordingFormat::kDataTranslationRaw,
    RecordingFormat::kAcqKnowledge,
    RecordingFormat::kWinDaq,
    RecordingFormat::kGrassGamma,
    RecordingFormat::kVagus,
    RecordingFormat::kSon,
    RecordingFormat::kEdf,
    RecordingFormat::kEdf90,
    RecordingFormat::kPoly5,
    RecordingFormat::kDataquest,
    RecordingFormat::kDsiPonemah,
    RecordingFormat::kWfdb,
};

// What a reader must be told to read the file back; empty fields mean the
// reader's own default.
struct ReadBackHints {
  int ecg_channel = 1;                          // 1-based
  int bp_channel = 2;                           // 1-based
  double bp_gain = 1.0;                         // store counts (or file units) to mmHg
  double sampling_rate_hz = 0.0;                // for formats without a rate in the file
  int offset = 0;                               // header lines (text, CSV) or 16-bit words (RAW)
  int channel_count = 0;                        // interleaved binary files without a header
  std::vector<std::string> channel_extensions;  // multichannel: the split's file extensions
  std::string ecg_extension;                    // two-file: the ECG file's extension
  std::string bp_extension;                     // two-file: the BP file's extension
  std::filesystem::path bp_file;                // Dataquest: the BP file
};

struct WrittenRecording {
  RecordingFormat format{};
  std::filesystem::path path;  // the file to open
  ReadBackHints read_back;
  int store_fs_hz = 0;
  double bp_tolerance_mmhg = 0.0;  // quantisation of the pressure on its way
  std::vector<int64_t> marker_times_ms;
  std::vector<std::string> marker_labels;
  bool writes_ecg = true;  // false: Grass (the R peaks come as an RR list)
};

// How to read `rec` back from `path`: its ECG and BP channels, the BP gain
// that returns mmHg, the window's rate (for formats without one) and the
// store rate round(fs).
WrittenRecording DescribeReadBack(RecordingFormat format, const std::filesystem::path& path,
                                  const SyntheticRecording& rec, double bp_gain, double bp_tolerance_mmhg);

// Edge-case switches of the AcqKnowledge writer.
struct AcqWriterOptions {
  bool unequal_lengths = false;  // the last channel one sample shorter
  int extra_marker_count = 0;    // added to the stored marker count (e.g. 256)
  bool float_fillers = true;     // filler channels as float64 (else int16)
};

WrittenRecording WriteAcq(const SyntheticRecording& rec, const std::filesystem::path& path,
                          const AcqWriterOptions& = {});
WrittenRecording WriteWdq(const SyntheticRecording& rec, const std::filesystem::path& path);
// Resampled to 256 Hz; writes the ".evn" event file beside it.
WrittenRecording WriteCva(const SyntheticRecording& rec, const std::filesystem::path& path);
// `divide_zero`: rates come from the ideal rate field.
WrittenRecording WriteSon(const SyntheticRecording& rec, const std::filesystem::path& path, bool divide_zero = false);
WrittenRecording WritePoly5(const SyntheticRecording& rec, const std::filesystem::path& path, bool tms32 = false);
// The ECG file at `path`, the BP file beside it with the extension `bp_extension`.
WrittenRecording WriteDataquest(const SyntheticRecording& rec, const std::filesystem::path& path,
                                const std::string& bp_extension, bool drop_last_marker = false);
WrittenRecording WriteDsi(const SyntheticRecording& rec, const std::filesystem::path& path);
// A WFDB record (format 212): `path` is the ".hea" header, "<stem>.dat" lies beside it.
WrittenRecording WriteWfdb(const SyntheticRecording& rec, const std::filesystem::path& path);
// EDF+ with annotations (`edf90` false) or plain EDF (true, for ".REC").
WrittenRecording WriteEdf(const SyntheticRecording& rec, const std::filesystem::path& path, bool edf90 = false);
WrittenRecording WriteText(const SyntheticRecording& rec, const std::filesystem::path& path, int header_lines = 3);
WrittenRecording WriteCsv(const SyntheticRecording& rec, const std::filesystem::path& path);
WrittenRecording WriteGrass(const SyntheticRecording& rec, const std::filesystem::path& path);
WrittenRecording WriteRaw(const SyntheticRecording& rec, const std::filesystem::path& path, int offset_words = 16);
// Extension ".CH" + channel count.
WrittenRecording WriteMultichannel(const SyntheticRecording& rec, const std::filesystem::path& path);
WrittenRecording WriteTwoFile(const SyntheticRecording& rec, const std::filesystem::path& path);

// Every format once, into `folder`, named `stem` + the format's extension.
std::vector<WrittenRecording> WriteEveryFormat(const SyntheticRecording& rec, const std::filesystem::path& folder,
                                               const std::string& stem);
// The example files of the formats that have one, under the names the
// example-file window points to ("VX ECG_BP-ACQ_example.ACQ", ...).
std::vector<WrittenRecording> WriteExampleFiles(const SyntheticRecording& rec, const std::filesystem::path& folder);

// One format with its default writer.
WrittenRecording WriteFormat(RecordingFormat format, const SyntheticRecording& rec, const std::filesystem::path& folder,
                             const std::string& stem);

}  // namespace vx::recgen
