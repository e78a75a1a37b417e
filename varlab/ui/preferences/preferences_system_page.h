#pragma once
// The System page of the Preferences dialog: results folder (with a folder
// dialog), save policy at exit, the Text and Finometer file extensions and
// the report format.
#include <QWidget>

#include "varlab/settings/system_page.h"

class QButtonGroup;
class QLineEdit;

namespace vx::varlab {

class PreferencesSystemPage : public QWidget {
  Q_OBJECT

 public:
  explicit PreferencesSystemPage(QWidget* parent = nullptr);

  void Fill(const SystemPageValues& values);
  SystemPageValues Entered() const;

 private:
  void ModifyResultsPath();

  QLineEdit* results_path_ = nullptr;
  QButtonGroup* save_policy_ = nullptr;
  QLineEdit* text_extension_ = nullptr;
  QLineEdit* finometer_extension_ = nullptr;
  QButtonGroup* report_format_ = nullptr;
};

}  // namespace vx::varlab
