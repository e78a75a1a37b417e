#pragma once
// Starting another program without waiting for it. The program gets its
// argument as one argument of a list, never through a shell, so blanks or shell
// characters in a path cannot change what runs.
#include <QString>
#include <filesystem>
#include <optional>

namespace vx::ui {

// The file that starts `program`: the path as given when it exists, else, for a
// name ending in ".EXE" (any case), the same path without that suffix (the
// programs of the family keep their Windows names). nullopt when neither exists.
std::optional<std::filesystem::path> FindProgramFile(const std::filesystem::path& program);

// Starts `program` detached with `argument` as its only argument (no argument
// when empty), working folder = the program's folder. False when it could not
// be started.
bool StartProgramDetached(const std::filesystem::path& program, const QString& argument);

}  // namespace vx::ui
