// beatforge-cli formats: the readers, their numbers and settings sections.
#include <ostream>

#include "beatforge/cli/cli_verbs.h"
#include "beatforge/import/reader_table.h"
#include "common/text_file.h"

namespace vx::beatforge::cli {

// Lists each reader as number, name, settings section and description, converting the description
// from Windows-1252 to UTF-8. Any argument is a usage error reported without throwing.
int RunFormats(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    err << "formats takes no arguments\n";
    return kExitUsage;
  }
  for (const auto& reader : RecordingReaders()) {
    out << static_cast<int>(reader.format) << "\t" << reader.name << "\t[" << SettingsSection(reader.format) << "]\t"
        << Cp1252ToUtf8(reader.description) << "\n";
  }
  return kExitOk;
}

}  // namespace vx::beatforge::cli
