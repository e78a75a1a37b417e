/*
 * Quickly decides whether a file looks like a BRH beat list by testing only its tenth line, as the
 * header describes.
 */
#include "varlab/io/brh_check.h"

#include "common/strings.h"
#include "common/text_file.h"

namespace vx::varlab {

bool PassesBrhCheck(const std::filesystem::path& path) {
  constexpr int kLinesChecked = 10;
  constexpr size_t kLongestLine = 4096;  // a beat line is far shorter
  TextLineReader reader(path);
  if (!reader.IsOpen()) return false;
  std::string line;
  // Fewer than ten readable lines fail at once; after the loop, `line` holds the tenth line.
  for (int i = 0; i < kLinesChecked; ++i)
    if (!reader.ReadLine(line, kLongestLine)) return false;
  const std::string squeezed = SqueezeChar(line, ' ');
  int blanks = 0;
  for (char ch : squeezed) blanks += ch == ' ';
  // Four blanks means exactly five fields: six fields give five blanks and four fields give three,
  // and both fail.
  return blanks == 4 && !KeepChars(squeezed, ",-.0123456789").empty();
}

}  // namespace vx::varlab
