#pragma once
// The Open dialog's filter entries and the input-format menu, in the order
// and wording the program shows them.
#include <string>
#include <vector>

#include "beatforge/import/input_format.h"

namespace vx::beatforge {

struct FilterExtensions {
  std::string ecg = "ECG";   // two-file binary "file exstension 1"
  std::string bp = "BPD";    // "file exstension 2"
  std::string text = "TXT";  // text format "source file extension"
};

struct FilterEntry {
  InputFormat format;
  std::string description;  // Windows-1252, as shown
  std::string pattern;      // "*.ACQ"
};

// The fifteen entries in filter order (entry 1 first).
std::vector<FilterEntry> OpenFilterEntries(const FilterExtensions& extensions);
// "description|pattern|description|pattern..." as one string.
std::string OpenFilterString(const FilterExtensions& extensions);
// The 1-based filter entry of a format, and back.
int FilterIndexOf(InputFormat format);
InputFormat FormatOfFilterIndex(int index);

// The item of File / Default Input Format for a format (Windows-1252).
std::string FormatMenuText(InputFormat format, const FilterExtensions& extensions);

}  // namespace vx::beatforge
