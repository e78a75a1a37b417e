/*
 * Builds the System page of the Preferences dialog. It holds a results folder edit with a Modify
 * button that opens a folder dialog, radio groups for the save policy and report format, and two
 * extension edits. Fill copies a SystemPageValues into the controls and Entered reads them back.
 * The path is converted as UTF-8 and the extensions as CP1252. Each radio button's id is its
 * position in its group, and that id is the stored value.
 */
#include "varlab/ui/preferences/preferences_system_page.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/ui/file_dialog.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

// Buttons get ids 0, 1, 2 … in list order, so checkedId gives the chosen position; the group is
// owned by the box.
QButtonGroup* AddRadioGroup(QWidget* parent, QVBoxLayout* layout, const QString& title, const QString& name,
                            const QStringList& items) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(name);
  auto* box_layout = new QHBoxLayout(box);
  auto* group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    group->addButton(button, i);
    box_layout->addWidget(button);
  }
  layout->addWidget(box);
  return group;
}

}  // namespace

PreferencesSystemPage::PreferencesSystemPage(QWidget* parent) : QWidget(parent) {
  setObjectName("Page4");
  auto* layout = new QVBoxLayout(this);

  auto* path_box = new QGroupBox("Results File Path", this);
  auto* path_layout = new QHBoxLayout(path_box);
  results_path_ = new QLineEdit(path_box);
  results_path_->setObjectName("ResultsPath");
  auto* modify = new QPushButton("Modify", path_box);
  modify->setObjectName("ModifyResultsPath");
  connect(modify, &QPushButton::clicked, this, [this] { ModifyResultsPath(); });
  // Stretch factor 1 gives the edit all spare width, leaving the Modify button at its natural
  // size.
  path_layout->addWidget(results_path_, 1);
  path_layout->addWidget(modify);
  layout->addWidget(path_box);

  // Ids: 0 Yes, 1 No, 2 Ask me!.
  save_policy_ = AddRadioGroup(this, layout, "Save Settings on Exit", "SavePolicy", {"Yes", "No", "Ask me!"});

  auto* files_box = new QGroupBox("File Settings", this);
  auto* files_layout = new QFormLayout(files_box);
  text_extension_ = new QLineEdit(files_box);
  text_extension_->setObjectName("TextExtension");
  finometer_extension_ = new QLineEdit(files_box);
  finometer_extension_->setObjectName("FinometerExtension");
  files_layout->addRow("Text File Extension:", text_extension_);
  files_layout->addRow("Finometer File Extension:", finometer_extension_);
  layout->addWidget(files_box);

  report_format_ = AddRadioGroup(this, layout, "Report Format", "ReportFormat", {"A4", "Letter"});
  layout->addStretch();
}

void PreferencesSystemPage::Fill(const SystemPageValues& values) {
  results_path_->setText(ui::FromUtf8(values.results_dir));
  // The save policy's numeric value is used directly as the button id.
  save_policy_->button(static_cast<int>(values.save_policy))->setChecked(true);
  text_extension_->setText(ui::FromCp1252(values.text_extension));
  finometer_extension_->setText(ui::FromCp1252(values.finometer_extension));
  // Only 1 selects Letter; any other value selects A4 (id 0).
  report_format_->button(values.report_format == 1 ? 1 : 0)->setChecked(true);
}

SystemPageValues PreferencesSystemPage::Entered() const {
  SystemPageValues values;
  values.results_dir = ui::ToUtf8(results_path_->text());
  // checkedId is -1 when no button is checked; the max turns that into 0, that is Yes here and A4
  // below.
  values.save_policy = static_cast<SavePolicy>(std::max(0, save_policy_->checkedId()));
  values.text_extension = ui::ToCp1252(text_extension_->text());
  values.finometer_extension = ui::ToCp1252(finometer_extension_->text());
  values.report_format = std::max(0, report_format_->checkedId());
  return values;
}

void PreferencesSystemPage::ModifyResultsPath() {
  // The dialog starts at the folder currently typed in the edit.
  QFileDialog dialog(this, "Results File Path", results_path_->text());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setObjectName("ResultsFolderDialog");
  ui::FitFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // The first selected path is taken as the dialog returns it; cancelling or an empty selection
  // leaves the edit as it was.
  results_path_->setText(dialog.selectedFiles().front());
}

}  // namespace vx::varlab
