// VarLab: the beat series analysis program. The main window owns the client
// area; the shared dialogs are created once here and shown modally later.
#include <QApplication>
#include <QStringList>

#include "common/ui/text_codec.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/ui/ex_form.h"
#include "varlab/ui/main_form.h"
#include "varlab/ui/patient_record_dialog.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The one beat series store of the process; windows get it by reference.
  static vx::varlab::BeatSeriesStore store;

  vx::varlab::TMainForm main_form(store, QApplication::arguments().mid(1));
  auto* information = new vx::varlab::ExForm(&main_form);
  main_form.SetInformationDialog(information);
  // The application title is kept out of window captions (no display name).
  QApplication::setApplicationName(vx::ui::FromUtf8(vx::varlab::kApplicationTitle));
  auto* patient_record = new vx::varlab::PatientRecordDialog(&main_form);
  main_form.SetPatientRecordDialog(patient_record);

  main_form.show();
  return QApplication::exec();
}
