/*
 * Builds a dialog for the RRI and blood pressure axes, each with maximum and minimum edits and an
 * "Automatic" box that disables both edits. Prefill loads the current limits into the widgets and
 * seeds results_. accept validates both groups through ReadGroup and commits them to results_
 * together, or not at all. Rri() and Pressure() then return the stored results.
 */
#include "varlab/ui/y_axis_scale_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/ui/message_box.h"
#include "varlab/store/navigation.h"
#include "varlab/ui/dialog_fields.h"

namespace vx::varlab {

YAxisScaleDialog::YAxisScaleDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("YScaleForm");
  setWindowTitle("Y Axis Scale");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  groups_[0] = NewGroup("RR Intervals", "Rri");
  groups_[1] = NewGroup("Blood Pressure", "Bp");
  // The edits were added to the group box's form layout, which reparents them to the box, so the
  // maximum edit's parent widget is the box itself.
  for (const Group& group : groups_) row->addWidget(group.maximum->parentWidget());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &YAxisScaleDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &YAxisScaleDialog::reject);
}

YAxisScaleDialog::Group YAxisScaleDialog::NewGroup(const char* title, const char* name) {
  auto* box = new QGroupBox(title, this);
  auto* fields = new QFormLayout(box);
  Group group;
  group.maximum = NewNumberField(box, (QByteArray(name) + "MaxEdit").constData());
  group.minimum = NewNumberField(box, (QByteArray(name) + "MinEdit").constData());
  group.automatic = new QCheckBox("Automatic", box);
  group.automatic->setObjectName(QByteArray(name) + "Automatic");
  fields->addRow("&Maximum", group.maximum);
  fields->addRow("Mi&nimum", group.minimum);
  fields->addRow(group.automatic);
  // The lambda copies the group's widget pointers. Using the box as context ends the connection
  // when the box is destroyed.
  connect(group.automatic, &QCheckBox::toggled, box, [group](bool automatic) {
    group.maximum->setEnabled(!automatic);
    group.minimum->setEnabled(!automatic);
  });
  return group;
}

void YAxisScaleDialog::Prefill(const AxisLimits& rri, const AxisLimits& pressure) {
  const AxisLimits limits[] = {rri, pressure};
  for (int i = 0; i < 2; ++i) {
    groups_[i].maximum->setText(QString::number(limits[i].maximum));
    groups_[i].minimum->setText(QString::number(limits[i].minimum));
    groups_[i].automatic->setChecked(limits[i].automatic);
    // setChecked emits toggled only when the state changes, so the edits' enabled state is set
    // directly as well.
    groups_[i].maximum->setEnabled(!limits[i].automatic);
    groups_[i].minimum->setEnabled(!limits[i].automatic);
    // Seeding results_ means an automatic group keeps these minimum and maximum values, since
    // ReadGroup does not touch them in that case.
    results_[i] = limits[i];
  }
}

bool YAxisScaleDialog::ReadGroup(const Group& group, AxisLimits& limits) {
  limits.automatic = group.automatic->isChecked();
  if (limits.automatic) return true;
  // The maximum is read first. A failure on either field returns false at once, so later checks
  // are skipped.
  const auto maximum = ReadWholeField(this, group.maximum, kYScaleMaximumField, kInvalidMaximum);
  if (!maximum) return false;
  const auto minimum = ReadWholeField(this, group.minimum, kYScaleMinimumField, kInvalidMinimum);
  if (!minimum) return false;
  if (const auto refusal = CheckYAxisScale(false, *minimum, *maximum)) {
    ui::ShowRetry(this, ui::MessageKind::kError, QString::fromLatin1(refusal->c_str()));
    // After a refused pair, focus goes back to the maximum edit whichever value was at fault.
    group.maximum->setFocus();
    return false;
  }
  limits.minimum = static_cast<int>(*minimum);
  limits.maximum = static_cast<int>(*maximum);
  return true;
}

void YAxisScaleDialog::accept() {
  // The groups are read into copies, so a refusal in the pressure group leaves both stored results
  // unchanged and keeps the dialog open.
  AxisLimits read[2] = {results_[0], results_[1]};
  for (int i = 0; i < 2; ++i)
    if (!ReadGroup(groups_[i], read[i])) return;
  results_[0] = read[0];
  results_[1] = read[1];
  QDialog::accept();
}

}  // namespace vx::varlab
