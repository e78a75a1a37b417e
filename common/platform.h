#pragma once
// The few operating-system services the programs need, behind one interface so
// that the rest of the code does not know the platform.
#include <cstdint>
#include <filesystem>

namespace vx {

// True when `path` lies on a CD-ROM or DVD (an iso9660 or udf file system).
// A path that does not exist yet is judged by its nearest existing folder.
bool IsOnCdRom(const std::filesystem::path& path);

// The folder holding the running program; empty when it cannot be found.
std::filesystem::path ExecutableFolder();

struct MemoryStatus {
  uint64_t total_physical_kb = 0;
  int memory_load_percent = 0;  // share of physical memory in use
};
MemoryStatus QueryMemoryStatus();

}  // namespace vx
