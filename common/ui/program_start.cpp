/*
 * Finds the file that starts a program, trying the name without a ".EXE" suffix, and starts it
 * detached in its own folder through QProcess with an argument list.
 */
#include "common/ui/program_start.h"

#include <QProcess>
#include <QStringList>
#include <system_error>

#include "common/strings.h"
#include "common/text_file.h"
#include "common/ui/text_codec.h"

namespace vx::ui {

std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& program) {
  std::error_code error;
  // The error_code overloads turn a missing or unreadable path into false instead of an exception.
  if (std::filesystem::is_regular_file(program, error)) return program;
  const std::string name = PathToUtf8(program.filename());
  constexpr std::string_view kExe = ".EXE";
  // The size check keeps a name that is only ".EXE" from becoming empty; "/opt/x/Tool.exe" is
  // tried as "/opt/x/Tool".
  if (name.size() > kExe.size() && EqualsNoCase(std::string_view(name).substr(name.size() - kExe.size()), kExe)) {
    std::filesystem::path bare = program.parent_path() / PathFromUtf8(name.substr(0, name.size() - kExe.size()));
    if (std::filesystem::is_regular_file(bare, error)) return bare;
  }
  return std::nullopt;
}

bool StartProgramDetached(const std::filesystem::path& program, const QString& argument) {
  QStringList arguments;
  // An empty argument is left out rather than passed as an empty string.
  if (!argument.isEmpty()) arguments << argument;
  const QString working_dir = QStringFromPath(program.parent_path());
  return QProcess::startDetached(QStringFromPath(program), arguments, working_dir);
}

}  // namespace vx::ui
