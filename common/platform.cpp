/*
 * Implements the platform services on Linux with /proc/self/exe, statfs and sysinfo. On any other
 * platform every function returns its neutral value: an empty path, false, or a MemoryStatus of
 * zeros.
 */
#include "common/platform.h"

#include <system_error>

#if defined(__linux__)
#include <sys/statfs.h>
#include <sys/sysinfo.h>
#endif

namespace vx {

std::filesystem::path ExecutableFolder() {
#if defined(__linux__)
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return program.parent_path();
#endif
  return {};
}

bool IsOnCdRom(const std::filesystem::path& path) {
#if defined(__linux__)
  std::error_code error;
  std::filesystem::path probe = path;
  // Walks up to the nearest existing ancestor. At the root parent_path() returns the path itself,
  // and that stops the loop. A relative path with no existing part ends empty, and the function
  // then returns false.
  while (!probe.empty() && !std::filesystem::exists(probe, error)) {
    if (probe == probe.parent_path()) break;
    probe = probe.parent_path();
  }
  if (probe.empty()) return false;
  struct statfs info {};
  if (statfs(probe.c_str(), &info) != 0) return false;
  constexpr long kIso9660Magic = 0x9660;
  constexpr long kUdfMagic = 0x15013346;
  return info.f_type == kIso9660Magic || info.f_type == kUdfMagic;
#else
  (void)path;
  return false;
#endif
}

MemoryStatus QueryMemoryStatus() {
  MemoryStatus status;
#if defined(__linux__)
  struct sysinfo info {};
  if (sysinfo(&info) == 0 && info.totalram > 0) {
    // A mem_unit of 0 is treated as 1 byte.
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    const uint64_t total = static_cast<uint64_t>(info.totalram) * unit;
    // Buffer memory counts as free. For example, 8 GiB total with 2 GiB free plus buffers gives
    // 100 - 25 = 75 percent load.
    const uint64_t free = (static_cast<uint64_t>(info.freeram) + info.bufferram) * unit;
    status.total_physical_kb = total / 1024;
    status.memory_load_percent = static_cast<int>(100 - (free * 100) / total);
  }
#endif
  return status;
}

}  // namespace vx
