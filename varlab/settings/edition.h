#pragma once
// The product editions the analysis program can be built for. The program
// sets kEdition at entry; "c" selects row 0, "h" row 1 (the row in force).
#include <array>
#include <string_view>

namespace vx::varlab {

struct EditionRow {
  std::string_view program_name;   // application title, about box, registry section
  std::string_view program_title;  // window caption, intro panel
  std::string_view system_file;    // ini-style system settings
  std::string_view custom_file;    // appearance sets and common settings
  std::string_view standard_file;
  std::string_view presentation_file;
  std::string_view common_file;
  std::string_view help_program;  // in ProgramDir
  std::string_view zur_section;   // registry key of the ZUR program under "\Software\Corvantis\"
  std::string_view zur_program;   // in the ZUR program's folder
  double sample_step_s;           // grid spacing of the resampled series
  bool patient_record_shown;      // the Patient Record command
};

inline constexpr std::array<EditionRow, 2> kEditionTable{{
    {"ZAR", "Blood Pressure Variability Analysis", "BPVsystem.cfg", "BPVcustom.cfg", "BPVstandard.cfg",
     "BPVpresenta.cfg", "BPVcommon.cfg", "BPVhelp_Help.exe", "ZUR", "ZUR.EXE", 0.5, true},
    {"VX-ZAR", "Zentra ZAR Analysis", "vxBPVsys.cfg", "vxBPVcus.cfg", "vxBPVsta.cfg", "vxBPVpre.cfg", "vxBPVcom.cfg",
     "VX-BPVhelp_Help.exe", "VX-ZUR", "VXBRS.EXE", 0.1, false},
}};

inline constexpr char kEdition = 'h';

constexpr const EditionRow& EditionFor(char edition) { return kEditionTable[edition == 'h' ? 1 : 0]; }

}  // namespace vx::varlab
