#pragma once
// What the format window hands a reader: channels, gains, offsets and the other
// per-format choices, and their persistence in the per-format section of the
// settings file.
#include <array>
#include <filesystem>
#include <string>

#include "beatforge/import/input_format.h"

namespace vx {
class IniFile;
}

namespace vx::beatforge {

// "delete source": 0 delete, 1 keep, 2 ask.
enum class DeleteSource { kDelete = 0, kKeep = 1, kAsk = 2 };

inline constexpr double kMinGain = 0.0001;
inline constexpr double kMaxGain = 10000.0;
inline constexpr int kMaxTextOffsetLines = 10000;

struct ImportOptions {
  std::string source_directory;
  int ecg_channel = 1;  // 1-based
  int bp_channel = 2;   // 1-based
  double ecg_gain = 1.0;
  double bp_gain = 1.0;
  double zero_adj_percent = 0.0;  // -100..100
  bool invert = false;
  DeleteSource delete_source = DeleteSource::kKeep;
  double sampling_rate_hz = 500.0;  // formats without a rate in the file
  int offset = 0;                   // lines (text, CSV) or 16-bit words (RAW)
  int channel_count = 2;            // Data Translation RAW

  // Dataquest: the BP file chosen with "Open BP File".
  std::filesystem::path bp_file;

  // Two-file binary: the ECG and BP extensions ("file exstension 1/2").
  // Text format: "source file extension" (up to 5 characters).
  std::string text_extension = "TXT";

  std::string ecg_extension = "ECG";
  std::string bp_extension = "BPD";
  int bp_smooth = 1;

  // Multichannel binary: where the split writes each channel.
  std::string adc_extension;
  std::array<std::string, 8> channel_dirs;
  std::array<std::string, 8> channel_exts;

  // Grass Gamma R-peak correction.
  bool correction = false;
  int ref_beats = 20;
  double excluding_ms = 200.0;
  double nxstd = 3.0;

  // European Data Format extras kept for the window.
  bool little_endian = true;
  double europe_offset = 0.0;
  std::string rri_format;
  std::string rri_first_line;
};

// The settings section of a format ("AcqKnowledge Format", "Europe", ...).
std::string_view SettingsSection(InputFormat format);

// Reads the keys the format keeps in its section; missing keys keep the
// defaults of `defaults`.
ImportOptions ReadImportOptions(const IniFile& ini, InputFormat format, ImportOptions defaults = {});
// Writes the keys the format keeps in its section.
void WriteImportOptions(IniFile& ini, InputFormat format, const ImportOptions& options);

}  // namespace vx::beatforge
