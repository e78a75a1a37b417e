#pragma once
// The beat-list import of varlab-cli: the options that stand for the fields
// of the importers' dialogs, and the conversion the window makes after them.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "varlab/io/beat_list_importer.h"

namespace vx::varlab::cli {

struct ImportOptions {
  const BeatListImporter* importer = nullptr;
  std::optional<std::filesystem::path> out;
  // "--offset N", "--rri N", ... as given, applied over the format's defaults.
  std::vector<std::pair<std::string, std::string>> fields;
};

// Takes the import options out of `args`. Returns an error text when they are
// not sound; `options.importer` stays null without "--format".
std::optional<std::string> TakeImportOptions(std::vector<std::string>& args, ImportOptions& options);

// The whole import of `source` into `target`, printing the messages the
// window shows. False when the file is refused.
bool ImportForeignFile(const std::filesystem::path& source, const ImportOptions& options,
                       const std::filesystem::path& target, std::ostream& out, std::ostream& err);

// A foreign file named with "--format" before an analysis command: converted
// into a scratch folder that lives as long as this object, and args[0]
// replaced by the BRH file.
class ForeignFileArguments {
 public:
  ForeignFileArguments() = default;
  ForeignFileArguments(const ForeignFileArguments&) = delete;
  ForeignFileArguments& operator=(const ForeignFileArguments&) = delete;
  ~ForeignFileArguments();
  // 0: ready (or nothing to convert); 1: refused; 2: wrong options.
  int Prepare(std::vector<std::string>& args, std::ostream& err);

 private:
  std::filesystem::path scratch_;
};

}  // namespace vx::varlab::cli
