/*
 * Decodes MIT-format WFDB annotation streams into absolute sample positions with codes, and
 * filters these down to beat samples. The parser keeps a running sample total that each ordinary
 * annotation and each SKIP advance; AUX and field codes use up bytes without producing entries.
 */
#include "beatforge/import/wfdb_annotations.h"

#include <algorithm>

#include "beatforge/import/byte_view.h"
#include "common/error.h"

namespace vx::beatforge {
namespace {

constexpr int kSkip = 59, kNum = 60, kSub = 61, kChn = 62, kAux = 63;

}  // namespace

std::vector<WfdbAnnotation> ParseWfdbAnnotations(std::span<const uint8_t> bytes) {
  const ByteView view(bytes);
  std::vector<WfdbAnnotation> annotations;
  int64_t sample = 0;
  int64_t pos = 0;
  while (view.Has(pos, 2)) {
    const uint16_t word = view.U16(pos);
    pos += 2;
    const int code = word >> 10;
    const int value = word & 0x3FF;
    if (code == 0 && value == 0) break;
    if (code == kSkip) {
      const uint32_t high = view.U16(pos), low = view.U16(pos + 2);
      pos += 4;
      // The two words, high first, form a signed 32-bit increment, so a SKIP can move back, e.g.
      // 0xFFFF then 0xFFFE gives -2.
      sample += static_cast<int32_t>((high << 16) | low);
    } else if (code == kAux) {
      // AUX strings are padded to an even length, e.g. a length of 5 uses 6 bytes.
      pos += value + (value & 1);
      if (pos > static_cast<int64_t>(bytes.size()))
        throw VxError(ReadBeyondEnd(pos - value - (value & 1), value + (value & 1), bytes.size()));
    } else if (code == kNum || code == kSub || code == kChn) {
      // Fields of the annotation before; no time passes.
    } else {
      // The increment is added before the entry is stored, so positions are cumulative, e.g.
      // increments of 100 then 250 give samples 100 and 350.
      sample += value;
      annotations.push_back({sample, code});
    }
  }
  return annotations;
}

std::vector<WfdbAnnotation> ReadWfdbAnnotations(const std::filesystem::path& path) {
  return ParseWfdbAnnotations(LoadFileBytes(path));
}

bool IsWfdbBeatCode(int code) {
  return (code >= 1 && code <= 13) || code == 25 || code == 30 || code == 34 || code == 35 || code == 38 || code == 41;
}

std::vector<int64_t> WfdbBeatSamples(std::span<const WfdbAnnotation> annotations) {
  std::vector<int64_t> samples;
  for (const auto& a : annotations)
    if (IsWfdbBeatCode(a.code)) samples.push_back(a.sample);
  return samples;
}

}  // namespace vx::beatforge
