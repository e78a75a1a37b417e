#pragma once
// A program folder as the installer leaves it: the five settings files, so
// that the main window starts without the missing-files notice.
#include <filesystem>

#include "common/text_file.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/factory_defaults.h"

namespace vx::varlab {

inline void WriteFactorySettings(const std::filesystem::path& program_dir) {
  for (const FactoryFile& file : FactoryFiles(EditionFor(kEdition)))
    WriteTextLines(program_dir / PathFromUtf8(file.name), file.lines);
}

}  // namespace vx::varlab
