#pragma once
// The names the preparation program uses in its product edition: titles, the
// registry key and the settings files in the program folder.
#include <string_view>

namespace vx::beatforge {

inline constexpr std::string_view kStartTitle = "VX-ZAR File Preparation";
inline constexpr std::string_view kProgramTitle = "VX-ZAR";
// The program's registry key: "ProgramDir" and the first-run flag "Binst".
inline constexpr std::string_view kProgramKey = "\\Software\\Corvantis\\VX-ZAR";
inline constexpr std::string_view kFamilyKey = "\\Software\\Corvantis";
inline constexpr std::string_view kProgramDirValue = "ProgramDir";
inline constexpr std::string_view kFreshInstallValue = "Binst";

inline constexpr std::string_view kSystemSettingsFile = "vxFPsys.cfg";
inline constexpr std::string_view kStandardLayoutFile = "vxFPsta.cfg";
inline constexpr std::string_view kCustomLayoutFile = "vxFPcus.cfg";
inline constexpr std::string_view kSettingsFiles[] = {kSystemSettingsFile, kStandardLayoutFile, kCustomLayoutFile};

inline constexpr std::string_view kSamplesFolder = "FPsamples";
inline constexpr std::string_view kBrhFolder = "BRHsamples";

}  // namespace vx::beatforge
