/*
 * Stores the RR and BP Y-axis limits under the "Y scale" section of an ini file, and edits both
 * groups side by side in a dialog. Each group is a maximum spin box, a minimum spin box and an
 * Automatic check box. Rr() and Bp() read them back into YScaleGroup values. OK closes the dialog
 * only once each group's maximum is not below its minimum.
 */
#include "beatforge/ui/y_axis_scale_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include "common/ini_file.h"
#include "common/ui/message_box.h"

namespace vx::beatforge {
namespace {

constexpr char kSection[] = "Y scale";

}  // namespace

YScaleGroup ReadYScale(const IniFile& ini, bool bp) {
  const std::string prefix = bp ? "BP " : "ECG ";
  YScaleGroup group;
  // Missing keys give RR 300 to 1500 and BP 40 to 200, with autoscale on.
  group.maximum = static_cast<int>(ini.ReadInteger(kSection, prefix + "maximum", bp ? 200 : 1500));
  group.minimum = static_cast<int>(ini.ReadInteger(kSection, prefix + "minimum", bp ? 40 : 300));
  group.automatic = ini.ReadBool(kSection, prefix + "autoscale", true);
  return group;
}

void WriteYScale(IniFile& ini, bool bp, const YScaleGroup& group) {
  const std::string prefix = bp ? "BP " : "ECG ";
  ini.WriteInteger(kSection, prefix + "minimum", group.minimum);
  ini.WriteInteger(kSection, prefix + "maximum", group.maximum);
  ini.WriteBool(kSection, prefix + "autoscale", group.automatic);
}

YAxisScaleDialog::YAxisScaleDialog(const YScaleGroup& rr, const YScaleGroup& bp, QWidget* parent) : QDialog(parent) {
  setObjectName("YScaleForm");
  setWindowTitle("Y Axis Scale");
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  rr_ = NewGroup("RR Interval (ms)", "Rr", 10000, rr);
  // The RR spin boxes go up to 10000 and the BP ones up to 1000.
  bp_ = NewGroup("BP (mmHg)", "Bp", 1000, bp);
  // Each group box is reached as the parent of its maximum spin box.
  row->addWidget(rr_.maximum->parentWidget());
  row->addWidget(bp_.maximum->parentWidget());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &YAxisScaleDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &YAxisScaleDialog::reject);
}

YAxisScaleDialog::Fields YAxisScaleDialog::NewGroup(const QString& title, const char* name, int max_limit,
                                                    const YScaleGroup& values) {
  auto* box = new QGroupBox(title, this);
  auto* form = new QFormLayout(box);
  Fields fields;
  fields.maximum = new QSpinBox(box);
  fields.maximum->setObjectName(QString(name) + "Maximum");
  // The maximum is at least 1 and the minimum at least 0; QSpinBox clamps a stored value outside
  // its range on setValue.
  fields.maximum->setRange(1, max_limit);
  fields.maximum->setValue(values.maximum);
  fields.minimum = new QSpinBox(box);
  fields.minimum->setObjectName(QString(name) + "Minimum");
  fields.minimum->setRange(0, max_limit);
  fields.minimum->setValue(values.minimum);
  fields.automatic = new QCheckBox("Automatic", box);
  fields.automatic->setObjectName(QString(name) + "Automatic");
  fields.automatic->setChecked(values.automatic);
  form->addRow("Maximum", fields.maximum);
  form->addRow("Minimum", fields.minimum);
  form->addRow(fields.automatic);
  return fields;
}

YScaleGroup YAxisScaleDialog::Read(const Fields& fields) {
  // The brace order follows YScaleGroup: maximum, minimum, automatic.
  return {fields.maximum->value(), fields.minimum->value(), fields.automatic->isChecked()};
}

YScaleGroup YAxisScaleDialog::Rr() const { return Read(rr_); }
YScaleGroup YAxisScaleDialog::Bp() const { return Read(bp_); }

// RR is checked before BP, and the first bad group gets the focus on its maximum. Equal limits
// pass here; TopGraph::SetYScale then treats them as automatic.
void YAxisScaleDialog::accept() {
  for (const Fields* fields : {&rr_, &bp_}) {
    if (fields->maximum->value() < fields->minimum->value()) {
      ui::ShowRetry(this, ui::MessageKind::kError, "Invalid Y SCALE entry!   (max<min)");
      fields->maximum->setFocus();
      return;
    }
  }
  QDialog::accept();
}

}  // namespace vx::beatforge
