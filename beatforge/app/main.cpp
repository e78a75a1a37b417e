// BeatForge: the recording preparation program. The main window does the
// start-up (program folder, first start, settings) and owns the work folder
// of this run.
#include <QApplication>

#include "beatforge/ui/main_form.h"
#include "common/error.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  try {
    vx::beatforge::TMainForm main_form;
    main_form.show();
    return QApplication::exec();
  } catch (const vx::VxError& error) {
    vx::ui::ShowError(nullptr, vx::ui::FromUtf8(error.what()));
    return 1;
  }
}
