// Feeds arbitrary bytes to every importer of other systems' beat lists: the
// shape check, the validation with the format's defaults and the conversion.
// Refusals are fine; crashes, hangs and sanitizer reports are not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/error.h"
#include "varlab/io/beat_list_importer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto folder = std::filesystem::temp_directory_path() / ("vx_fuzz_lists_" + std::to_string(getpid()));
  static const bool made = std::filesystem::create_directories(folder) || true;
  (void)made;
  const auto source = folder / "list.TXT";
  std::ofstream(source, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  using vx::varlab::ImportFormat;
  for (ImportFormat format : {ImportFormat::kText, ImportFormat::kCsv, ImportFormat::kChart, ImportFormat::kFinometer,
                              ImportFormat::kNexfin}) {
    const auto& importer = vx::varlab::ImporterFor(format);
    vx::varlab::ImporterSettings settings = vx::varlab::FactoryImporterSettings(format);
    const auto check = importer.check_shape(source, settings);
    if (!check.shape) continue;
    vx::varlab::ApplyShape(*check.shape, settings);
    const auto validation = importer.validate(source, *check.shape, settings);
    if (!validation.error.empty()) continue;
    try {
      vx::varlab::ConvertBeatList(source, validation.layout, folder / "list.BRH");
    } catch (const vx::VxError&) {
    }
  }
  return 0;
}
