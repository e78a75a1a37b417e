// Feeds arbitrary bytes to the readers of beat files: the open dialog's check,
// the loader (parsing and resampling), and the event marker and patient record
// readers. Refusals are fine; crashes, hangs and sanitizer reports are not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/error.h"
#include "varlab/io/brh_check.h"
#include "varlab/io/brh_loader.h"
#include "varlab/io/event_marker_file.h"
#include "varlab/io/patient_record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto path =
      std::filesystem::temp_directory_path() / ("vx_fuzz_beats_" + std::to_string(getpid()) + ".BRH");
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  vx::varlab::PassesBrhCheck(path);
  vx::varlab::ReadEmaFile(path);
  vx::varlab::ReadRecFile(path);
  try {
    vx::varlab::LoadRequest request;
    request.brh_path = path;
    vx::varlab::ReadRecording(request);
  } catch (const vx::VxError&) {
  }
  return 0;
}
