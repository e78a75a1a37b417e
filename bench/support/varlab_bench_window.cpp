/*
 * Builds one offscreen Qt application, installs a program folder inside the temporary directory
 * with registry entries that fix the window's position and size, lets the caller write the beat
 * record there, then opens the main form on that record. Events are processed once so the window
 * is shown before any benchmark runs.
 */
#include "bench/support/varlab_bench_window.h"

#include <string>

#include "common/text_file.h"
#include "tools/program_folder/program_folder.h"

namespace vx::bench {

VarLabBenchWindow::VarLabBenchWindow(const char* program_name, const RecordWriter& write_record) {
  // The offscreen platform is set only when none is chosen in the environment, so an explicit
  // platform still wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps argc and argv for its lifetime.
  static std::string name;
  static char* argv[2] = {};
  static int argc = 1;
  name = program_name;
  argv[0] = name.data();
  application_ = std::make_unique<QApplication>(argc, argv);
  const auto dir = PathFromUtf8(folder_.path().toStdString());
  tools::InstallVarLabProgramFolder(
      dir / "program", dir / "registry.ini",
      {"[Software\\Corvantis\\VX-ZAR]", "State=0", "Left=0", "Top=0", "Width=1280", "Height=900"});
  const auto record = dir / "max.BRH";
  write_record(record);
  store_ = std::make_unique<varlab::BeatSeriesStore>();
  form_ = std::make_unique<varlab::TMainForm>(*store_, QStringList{QString::fromStdString(PathToUtf8(record))});
  form_->show();
  QApplication::processEvents();
}

// Members are destroyed in reverse order: the form before the store and the application, and the
// temporary folder last.
VarLabBenchWindow::~VarLabBenchWindow() = default;

}  // namespace vx::bench
