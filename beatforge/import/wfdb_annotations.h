#pragma once
// WFDB annotation files (".atr" and the like, the MIT format): 16-bit
// little-endian words, the code in the top 6 bits and a sample increment in
// the low 10; code 59 (SKIP) carries a 32-bit increment in the next two words
// (high word first), 63 (AUX) a string of the low 10 bits' length, 60-62 set
// fields without moving in time; a zero word ends the file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace vx::beatforge {

struct WfdbAnnotation {
  int64_t sample = 0;  // 0-based
  int code = 0;
};

// Throws VxError on a file that ends inside an annotation.
std::vector<WfdbAnnotation> ParseWfdbAnnotations(std::span<const uint8_t> bytes);
std::vector<WfdbAnnotation> ReadWfdbAnnotations(const std::filesystem::path& path);

// Whether `code` marks a beat (normal, bundle branch block, aberrant,
// ventricular, fusion, premature, escape, paced, unclassified, ...), not a
// rhythm, noise or waveform note.
bool IsWfdbBeatCode(int code);

// The samples of the beat annotations.
std::vector<int64_t> WfdbBeatSamples(std::span<const WfdbAnnotation> annotations);

}  // namespace vx::beatforge
