/*
 * Probes text recordings by size alone, refusing missing or short files, and opens them through
 * the shared delimited reader in its text dialect.
 */
#include "beatforge/import/text_reader.h"

#include "beatforge/import/delimited_recording.h"

namespace vx::beatforge {

ProbeOutcome ProbeText(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return {!error && size >= kMinTextFileBytes, {}};
}

std::unique_ptr<Recording> OpenText(const std::filesystem::path& path) {
  return OpenDelimited(path, DelimitedDialect::kText);
}

}  // namespace vx::beatforge
