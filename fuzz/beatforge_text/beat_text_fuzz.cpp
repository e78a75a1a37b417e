// Feeds arbitrary bytes to the preparation program's readers of its own text
// and block files: the RR work file, the beat edits list, a reference beat list
// and the legacy block format. Refusals are fine; crashes and sanitizer
// reports are not.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "beatforge/detect/beat_match.h"
#include "beatforge/detect/legacy_block_format.h"
#include "beatforge/detect/rr_list.h"
#include "beatforge/edit/beat_pipeline.h"
#include "common/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  std::vector<std::string> lines(1);
  for (uint8_t byte : bytes) {
    if (byte == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(static_cast<char>(byte));
  }
  try {
    vx::beatforge::RRListFromLines(lines);
  } catch (const vx::VxError&) {
  }
  try {
    vx::beatforge::ParseBeatEdits(lines);
  } catch (const vx::VxError&) {
  }
  try {
    vx::beatforge::BeatTimesFromLines(lines, size % 3);
  } catch (const vx::VxError&) {
  }
  try {
    if (vx::beatforge::IsLegacyBlockFormat(bytes)) vx::beatforge::DecodeLegacyBlocks(bytes);
  } catch (const vx::VxError&) {
  }
  return 0;
}
