/*
 * Creates the widgets that import dialogs share and checks the typed gain. Each builder parents
 * its widgets to the given dialog or parent, and the caller lays them out. ReadGainField either
 * returns a gain within range or reports the error on the field itself.
 */
#include "varlab/ui/import_dialog_parts.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/io/beat_list_texts.h"

namespace vx::varlab {

QLabel* NewImportHeading(QWidget* parent) {
  auto* heading = new QLabel(parent);
  heading->setObjectName("Heading");
  heading->setWordWrap(true);
  return heading;
}

std::pair<QGroupBox*, QButtonGroup*> NewEcgFormatBox(QWidget* parent, const QStringList& items) {
  auto* box = new QGroupBox("Select ECG Data Format", parent);
  auto* layout = new QVBoxLayout(box);
  // The button group is parented to `parent`, not to the box.
  auto* group = new QButtonGroup(parent);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setObjectName(QString("EcgFormat%1").arg(i));
    // Each button's id equals its item index, so checkedId() gives the chosen format's index.
    group->addButton(button, i);
    layout->addWidget(button);
  }
  return {box, group};
}

std::pair<QPushButton*, QPushButton*> NewContinueBack(QDialog* dialog) {
  auto* continue_button = new QPushButton("Continue", dialog);
  continue_button->setObjectName("Continue");
  continue_button->setDefault(true);
  auto* back_button = new QPushButton("Back", dialog);
  back_button->setObjectName("Back");
  // Continue accepts the dialog and Back rejects it, so exec() tells the caller which was pressed.
  QObject::connect(continue_button, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(back_button, &QPushButton::clicked, dialog, &QDialog::reject);
  return {continue_button, back_button};
}

std::optional<double> ReadGainField(QWidget* dialog, QLineEdit* field, double minimum) {
  // The text is trimmed and a decimal comma becomes a point, so " 1,5 " parses as 1.5.
  const auto gain = ParseReal(ReplaceChar(TrimSpace(ui::ToUtf8(field->text())), ',', '.'));
  // Both bounds are inclusive. Text that does not parse or is out of range shows the message,
  // focuses the field and selects its text.
  if (gain && *gain >= minimum && *gain <= kMaxImportGain) return gain;
  ui::ShowError(dialog, ui::FromUtf8(InvalidGainMessage(minimum, kMaxImportGain)));
  field->setFocus();
  field->selectAll();
  return std::nullopt;
}

}  // namespace vx::varlab
