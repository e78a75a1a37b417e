/*
 * Lists the Open dialog's filter entries, joins them into one "|"-separated string, and maps
 * between format numbers and filter entry numbers through one fixed table. The two-file binary and
 * text entries are built from the configurable extensions, so their wording and pattern follow
 * FilterExtensions.
 */
#include "beatforge/settings/open_filter.h"

#include <array>

namespace vx::beatforge {
namespace {

// Filter entry number of each format, indexed by format number - 1.
constexpr std::array<int, kInputFormatCount> kFilterIndex = {2, 3, 14, 11, 5, 1, 4, 10, 15, 13, 8, 9, 12, 6, 7, 16};

}  // namespace

std::vector<FilterEntry> OpenFilterEntries(const FilterExtensions& e) {
  using F = InputFormat;
  // Only the ECG extension becomes the two-file pattern, "*.ECG" with the defaults, while the
  // description names both extensions.
  return {
      {F::kAcqKnowledge, "AcqKnowledge\x99 format(*.ACQ)", "*.ACQ"},
      {F::kMultichannelBinary, "Binary format - multichannel file(*.CHx)", "*.CH*"},
      {F::kTwoFileBinary, "Binary format - two separated files (*." + e.ecg + "/ *." + e.bp + ")", "*." + e.ecg},
      {F::kWinDaq, "CODAS format - WinDAQ\x99 files (*.WDQ)", "*.WDQ"},
      {F::kDataTranslationRaw, "Data Translation\x99 format (*.RAW)", "*.RAW"},
      {F::kDataquest, "Dataquest A.R.T.\x99 format (*.*)", "*.*"},
      {F::kDsiPonemah, "DSI-Ponemah\x99 format (*.RAW)", "*.RAW"},
      {F::kEdf, "European Data Format - EDF/EDF+ (*.EDF)", "*.EDF"},
      {F::kEdf90, "European Data Format - EDF90 (*.REC)", "*.REC"},
      {F::kGrassGamma, "Grass Gamma\x99 text files (*.TXT/ *.RRI)", "*.TXT"},
      {F::kCsv, "MS-Excel\x99 files (*.CSV)", "*.CSV"},
      {F::kPoly5, "Poly5/TMS32\x99 format (*.S00)", "*.S00"},
      {F::kSon, "SON\x99 format - CED\x99 files (*.SMR)", "*.SMR"},
      {F::kText, "Text format - (*." + e.text + ")", "*." + e.text},
      {F::kVagus, "VAGUS\x99 format - (*.CVA)", "*.CVA"},
      {F::kWfdb, "PhysioNet WFDB records (*.HEA)", "*.HEA"},
  };
}

std::string OpenFilterString(const FilterExtensions& extensions) {
  std::string filter;
  for (const FilterEntry& entry : OpenFilterEntries(extensions)) {
    // Each description is followed by its pattern, and pairs are separated by "|" with none at the
    // end, e.g. "A|*.ACQ|B|*.CH*".
    if (!filter.empty()) filter += '|';
    filter += entry.description + "|" + entry.pattern;
  }
  return filter;
}

// Format number n maps to entry kFilterIndex[n - 1], so format 3 maps to entry 14. The table holds
// each of 1 to 16 once, so the mapping inverts. The format's number must lie in 1 to
// kInputFormatCount.
int FilterIndexOf(InputFormat format) { return kFilterIndex[static_cast<int>(format) - 1]; }

// Scans for the format whose entry is index, so FormatOfFilterIndex(14) gives format 3. An index
// in no slot, such as 0, falls back to kAcqKnowledge.
InputFormat FormatOfFilterIndex(int index) {
  for (int number = 1; number <= kInputFormatCount; ++number)
    if (kFilterIndex[number - 1] == index) return static_cast<InputFormat>(number);
  return InputFormat::kAcqKnowledge;
}

std::string FormatMenuText(InputFormat format, const FilterExtensions& extensions) {
  // A value that matches no case returns an empty string.
  switch (format) {
    case InputFormat::kMultichannelBinary: return "Binary format  - multichannel file (*.CHx)";
    case InputFormat::kTwoFileBinary: return "Binary format - two separated files";
    case InputFormat::kText: return "Text Format (*." + extensions.text + ")";
    case InputFormat::kCsv: return "MS-Excel\x99 files (*.CSV)";
    case InputFormat::kDataTranslationRaw: return "Data Translation\x99 format (*.RAW)";
    case InputFormat::kAcqKnowledge: return "AcqKnowledge\x99 format (*.ACQ)";
    case InputFormat::kWinDaq: return "CODAS format - WinDAQ\x99 files (*.WDQ)";
    case InputFormat::kGrassGamma: return "Grass Gamma\x99 text files (*.TXT/*.RRI)";
    case InputFormat::kVagus: return "VAGUS\x99 format (*.CVA)";
    case InputFormat::kSon: return "SON\x99 format - CED\x99 files (*.SMR)";
    case InputFormat::kEdf: return "European Data Format - EDF/EDF+ (*.EDF)";
    case InputFormat::kEdf90: return "European Data Format - EDF90 (*.REC)";
    case InputFormat::kPoly5: return "Poly5/TMS32\x99 format (*.S00)";
    case InputFormat::kDataquest: return "Dataquest A.R.T.\x99 format (*.*)";
    case InputFormat::kDsiPonemah: return "DSI-Ponemah\x99 format (*.RAW)";
    case InputFormat::kWfdb: return "PhysioNet WFDB records (*.HEA)";
  }
  return {};
}

}  // namespace vx::beatforge
