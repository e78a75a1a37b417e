#pragma once
// Names of the preparation program's work files. They all live in the program
// folder, which is a parameter so that tests and the command-line tool can use
// any folder.
#include <filesystem>
#include <string_view>
#include <vector>

namespace vx::beatforge {

inline constexpr std::string_view kEcgStoreFileName = "Temp1.tmp";
inline constexpr std::string_view kBpStoreFileName = "Temp6.tmp";
inline constexpr std::string_view kRrWorkFileName = "Temp2.tmp";
inline constexpr std::string_view kBrhWorkFileName = "Temp3.tmp";
inline constexpr std::string_view kBeatWorkFile4Name = "Temp4.tmp";
inline constexpr std::string_view kBeatWorkFile5Name = "Temp5.tmp";
inline constexpr std::string_view kHrvCopyFileName = "Temp.tmp";
inline constexpr std::string_view kMarkerFileName = "Temp.ema";
inline constexpr std::string_view kMarkerCopyFileName = "Temp3.ema";

struct WorkFiles {
  std::filesystem::path program_dir;

  std::filesystem::path EcgStore() const { return program_dir / kEcgStoreFileName; }
  std::filesystem::path BpStore() const { return program_dir / kBpStoreFileName; }
  std::filesystem::path RrWork() const { return program_dir / kRrWorkFileName; }
  std::filesystem::path BrhWork() const { return program_dir / kBrhWorkFileName; }
  std::filesystem::path BeatWork4() const { return program_dir / kBeatWorkFile4Name; }
  std::filesystem::path BeatWork5() const { return program_dir / kBeatWorkFile5Name; }
  std::filesystem::path HrvCopy() const { return program_dir / kHrvCopyFileName; }
  std::filesystem::path Markers() const { return program_dir / kMarkerFileName; }
  std::filesystem::path MarkerCopy() const { return program_dir / kMarkerCopyFileName; }

  // The files removed when the program closes: "Temp1.tmp" .. "Temp6.tmp",
  // "Temp.ema", "Temp3.ema" and "Temp.tmp".
  std::vector<std::filesystem::path> ClosingSet() const;
  // Removes the closing set; missing files are not an error. Returns false when
  // a file exists but could not be removed.
  bool DeleteClosingSet() const;
};

}  // namespace vx::beatforge
