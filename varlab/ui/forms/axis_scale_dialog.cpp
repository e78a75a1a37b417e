/*
 * Builds the "Axis Scale" dialog for the FFT and AR spectrum forms, and converts spectral axes
 * between the common settings and the charts. NewFft and NewAr construct the dialog:
 * AddFrequencyPanel runs first and makes group 0, AddGroup adds one minimum/maximum/Automatic
 * group per spectral axis, and Finish must come last because it adds the buttons and sizes axes_
 * to the group count. Preset fills the fields and axes_ by group index. accept parses every group
 * and lets CheckAxisScales judge them all with each group's rules; only when none is refused does
 * it copy the typed values into axes_, which Axes returns to the form.
 */
#include "varlab/ui/forms/axis_scale_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/number_format.h"
#include "common/strings.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"
#include "varlab/settings/common_settings.h"

namespace vx::varlab {
namespace {

using spectral::AxisScaleGroupRules;

// Trims the field's text and parses it as a real number; the result is empty when ParseReal finds
// no number.
std::optional<double> FieldValue(const QLineEdit* field) { return ParseReal(TrimSpace(ui::ToUtf8(field->text()))); }

// Widget names join a stem and a chart suffix: stem "NUAminEdit" with suffix "B" gives
// "NUAminEditB".
QString Name(const QString& stem, const QString& suffix) { return stem + suffix; }

// The FFT dialog's messages per spectrum kind (the power field messages read "Spectrun").
AxisScaleGroupRules FftRules(int kind, bool nu) {
  static const char* kNames[] = {"Amplitude", "RMS", "Power"};
  static const char* kFieldNames[] = {"Amplitude Spectrum", "RMS Spectrum", "Power Spectrun"};
  // kind must be 1 to 3 (amplitude, RMS, power), because it indexes both name tables at kind - 1.
  const std::string field = kFieldNames[kind - 1];
  // The rules carry the field limit kSpectralFieldMax, the n.u. flag, and the minimum, maximum and
  // max<min messages.
  return {spectral::kSpectralFieldMax, nu, "Invalid " + field + " MINIMUM entry!",
          "Invalid " + field + " MAXIMUM entry!",
          "Invalid " + std::string(kNames[kind - 1]) + " Spectrum SCALE entry!   (max<min)"};
}

AxisScaleGroupRules ArRules(bool nu) {
  // Only the maximum message differs between the unit systems; the n.u. one names the amplitude
  // spectrum.
  return {spectral::kSpectralFieldMax, nu, "Invalid Spectrum MINIMUM entry!",
          nu ? "Invalid Amplitude Spectrum MAXIMUM entry!" : "Invalid Spectrum MAXIMUM entry!",
          "Invalid Spectrum SCALE entry!   (max<min)"};
}

// A bold, centred label, used for the SPECTRAL DENSITY heading and for the FFT panels' row and
// column headings.
QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

spectral::AxisRange ReadSpectralAxis(const CommonSettings& common, const spectral::AxisScaleEntries& entries) {
  // Each member of `entries` is an index into the common settings; SpectralAxisFromSetting turns
  // the stored minimum, maximum and automatic flag into an AxisRange.
  return spectral::SpectralAxisFromSetting(common[entries.minimum], common[entries.maximum], common[entries.automatic]);
}

void WriteSpectralAxis(CommonSettings& common, const spectral::AxisScaleEntries& entries,
                       const spectral::AxisRange& axis) {
  // The limits are written even for an automatic axis, so they come back when Automatic is later
  // cleared.
  common[entries.minimum] = spectral::SpectralLimitToSetting(axis.minimum);
  common[entries.maximum] = spectral::SpectralLimitToSetting(axis.maximum);
  common[entries.automatic] = axis.automatic ? 1 : 0;
}

void ApplySpectralAxis(ui::ChartWidget* chart, const spectral::AxisRange& axis, double automatic_min,
                       double automatic_max) {
  if (!axis.automatic) {
    // A fixed axis gets label steps of a fifth of its width: a range of 0 to 10 gives steps of 2.
    chart->SetYFixed(axis.minimum, axis.maximum, (axis.maximum - axis.minimum) / 5);
    return;
  }
  // The automatic axis labels about a fifth of the plotted range apart, each
  // step rounded to a readable value.
  QSharedPointer<QCPAxisTicker> ticker(new QCPAxisTicker);
  // A new ticker is set on each automatic call; QCPAxisTicker treats the count as a target and
  // picks readable steps near it.
  ticker->setTickCount(5);
  chart->yAxis->setTicker(ticker);
  chart->yAxis->setRange(automatic_min, automatic_max);
}

// Sets only the title and the vertical layout; NewFft and NewAr add the panels and then call
// Finish.
TAxisScaleDialog::TAxisScaleDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Axis Scale");
  layout_ = new QVBoxLayout(this);
}

TAxisScaleDialog::Group& TAxisScaleDialog::AddGroup(QWidget* box, int row, const QString& prefix, const QString& suffix,
                                                    const AxisScaleGroupRules& rules, int decimals) {
  // box must already carry a QGridLayout, because qobject_cast gives null otherwise.
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  Group group;
  group.rules = rules;
  group.decimals = decimals;
  // Each group takes three grid rows from `row`: min, max, and the Automatic box spanning both
  // columns.
  group.minimum = new QLineEdit(box);
  group.minimum->setObjectName(Name(prefix + "minEdit", suffix));
  group.maximum = new QLineEdit(box);
  group.maximum->setObjectName(Name(prefix + "maxEdit", suffix));
  group.automatic = new QCheckBox("Automatic", box);
  group.automatic->setObjectName(Name("Check" + prefix + "Auto", suffix));
  for (QLineEdit* field : {group.minimum, group.maximum}) field->setMinimumWidth(90);
  grid->addWidget(new QLabel("min", box), row, 0);
  grid->addWidget(group.minimum, row, 1);
  grid->addWidget(new QLabel("max", box), row + 1, 0);
  grid->addWidget(group.maximum, row + 1, 1);
  grid->addWidget(group.automatic, row + 2, 0, 1, 2);
  // The lambda captures the field pointers, not the group, so it stays valid as groups_ grows and
  // when NewFft reorders its entries. Ticking Automatic disables both fields.
  QLineEdit* min = group.minimum;
  QLineEdit* max = group.maximum;
  connect(group.automatic, &QCheckBox::toggled, this, [min, max](bool on) {
    min->setEnabled(!on);
    max->setEnabled(!on);
  });
  groups_.push_back(group);
  // The returned reference points into groups_ and stays valid only until the next push_back.
  return groups_.back();
}

void TAxisScaleDialog::AddFrequencyPanel() {
  auto* box = new QGroupBox("FREQUENCY  [Hz]", this);
  auto* grid = new QGridLayout(box);
  box->setLayout(grid);
  // The frequency group is added first so that it becomes group 0, the frequency axis; its fields
  // show 2 decimals.
  AddGroup(box, 0, "", "",
           {spectral::kFrequencyFieldMaxHz, false, "Invalid Frequency MINIMUM entry!",
            "Invalid Frequency MAXIMUM entry!", "Invalid X SCALE entry!   (max<min)"},
           2);
  // With an empty prefix and suffix the built name is "CheckAuto"; the frequency box is renamed
  // here.
  groups_.back().automatic->setObjectName("CheckXAuto");
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  row->addStretch(1);
  layout_->addLayout(row);
  layout_->addWidget(Heading("SPECTRAL DENSITY", this));
}

void TAxisScaleDialog::Finish() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TAxisScaleDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout_->addWidget(buttons);
  // axes_ gets one default AxisRange per group so that Preset and accept can index it by group.
  // This is why Finish must follow the last AddGroup.
  axes_.assign(groups_.size(), {});
}

TAxisScaleDialog* TAxisScaleDialog::NewFft(QWidget* parent) {
  auto* dialog = new TAxisScaleDialog(parent);
  dialog->setObjectName("YScale3dForm");
  dialog->AddFrequencyPanel();
  auto* panels = new QGridLayout;
  static const char* kKinds[] = {"AMPLITUDE", "RMS", "POWER"};
  static const char* kLetters[] = {"A", "R", "P"};
  for (int kind = 1; kind <= 3; ++kind)
    panels->addWidget(Heading(QString("%1  SPECTRUM").arg(kKinds[kind - 1]), dialog), 0, kind);
  for (int chart = 0; chart < 2; ++chart) {
    panels->addWidget(Heading(chart == 0 ? "RRI" : "BP", dialog), chart + 1, 0);
    const QString suffix = chart == 0 ? "" : "B";
    for (int kind = 1; kind <= 3; ++kind) {
      auto* box = new QGroupBox(dialog);
      box->setLayout(new QGridLayout(box));
      for (int nu = 0; nu < 2; ++nu) {
        // Absolute fields take rows 0 to 2, the "[n.u.]" label takes row 3, and the n.u. fields
        // take rows 4 to 6.
        const int row = nu * 4;
        if (nu == 1) qobject_cast<QGridLayout*>(box->layout())->addWidget(new QLabel("[n.u.]", box), 3, 0, 1, 2);
        // Names combine "NU" for n.u., the kind letter and the chart suffix, e.g. "NUPmaxEditB".
        // Absolute fields show 3 decimals and n.u. fields show 0.
        dialog->AddGroup(box, nu == 0 ? 0 : row, (nu ? "NU" : "") + QString(kLetters[kind - 1]), suffix,
                         FftRules(kind, nu == 1), nu ? 0 : 3);
      }
      panels->addWidget(box, chart + 1, kind);
    }
  }
  dialog->layout_->addLayout(panels);
  // The panels were built kind by kind; the axes go chart, unit system, kind.
  std::vector<Group> built = dialog->groups_;
  // Groups were appended in the order chart, kind, unit system, at index 1 + chart * 6 + (kind -
  // 1) * 2 + nu, while FftAxis puts the unit system before the kind. For chart 1, kind 2, n.u.,
  // built[10] moves to groups_[11]. Group 0, the frequency axis, stays in place, and only the
  // Group records move, not the widgets.
  for (int chart = 0; chart < 2; ++chart)
    for (int kind = 1; kind <= 3; ++kind)
      for (int nu = 0; nu < 2; ++nu)
        dialog->groups_[static_cast<size_t>(FftAxis(chart, kind, nu == 1))] =
            built[static_cast<size_t>(1 + chart * 6 + (kind - 1) * 2 + nu)];
  dialog->Finish();
  return dialog;
}

TAxisScaleDialog* TAxisScaleDialog::NewAr(QWidget* parent) {
  auto* dialog = new TAxisScaleDialog(parent);
  dialog->setObjectName("YScARForm");
  dialog->AddFrequencyPanel();
  auto* panels = new QHBoxLayout;
  for (int chart = 0; chart < 2; ++chart) {
    auto* box = new QGroupBox(chart == 0 ? "RRI" : "BP", dialog);
    box->setLayout(new QGridLayout(box));
    for (int nu = 0; nu < 2; ++nu) {
      if (nu == 1) qobject_cast<QGridLayout*>(box->layout())->addWidget(new QLabel("[n.u.]", box), 3, 0, 1, 2);
      // The build order here, chart then unit system, already equals ArAxis (1 + chart * 2 + nu),
      // so no reordering follows; for example, chart 1's n.u. group is group 4.
      dialog->AddGroup(box, nu * 4, nu ? "NUS" : "S", chart == 0 ? "" : "B", ArRules(nu == 1), nu ? 0 : 3);
    }
    panels->addWidget(box);
  }
  dialog->layout_->addLayout(panels);
  dialog->Finish();
  return dialog;
}

void TAxisScaleDialog::Preset(const std::vector<spectral::AxisRange>& axes) {
  // Groups and axes pair by index. Surplus entries on either side are ignored, and unmatched axes_
  // entries keep their defaults.
  for (size_t g = 0; g < groups_.size() && g < axes.size(); ++g) {
    const Group& group = groups_[g];
    const spectral::AxisRange& axis = axes[g];
    axes_[g] = axis;
    group.minimum->setText(ui::FromUtf8(FormatFixed(axis.minimum, group.decimals)));
    group.maximum->setText(ui::FromUtf8(FormatFixed(axis.maximum, group.decimals)));
    group.automatic->setChecked(axis.automatic);
    // setChecked emits toggled only when the state changes, so the enabled state is set here
    // directly rather than left to the toggle lambda.
    group.minimum->setEnabled(!axis.automatic);
    group.maximum->setEnabled(!axis.automatic);
  }
}

void TAxisScaleDialog::accept() {
  std::vector<spectral::AxisScaleGroupEntry> typed;
  std::vector<AxisScaleGroupRules> rules;
  for (const Group& group : groups_) {
    // Each group becomes an entry of its automatic flag and its parsed minimum and maximum, paired
    // by index with that group's rules.
    typed.push_back({group.automatic->isChecked(), FieldValue(group.minimum), FieldValue(group.maximum)});
    rules.push_back(group.rules);
  }
  // CheckAxisScales reports at most one problem. It names the group, whether the maximum field is
  // the one meant, the message, and whether to offer a retry.
  if (const auto problem = spectral::CheckAxisScales(typed, rules)) {
    const QString text = ui::FromUtf8(problem->message);
    if (problem->retry)
      ui::ShowRetry(this, ui::MessageKind::kError, text);
    else
      ui::ShowError(this, text);
    // Focus goes to the named field, and the dialog stays open with axes_ unchanged.
    const Group& group = groups_[problem->group];
    (problem->on_maximum ? group.maximum : group.minimum)->setFocus();
    return;
  }
  for (size_t g = 0; g < groups_.size(); ++g) {
    axes_[g].automatic = typed[g].automatic;
    // An automatic axis keeps the limits it had, as the settings do.
    if (!typed[g].automatic) {
      // These dereferences rely on CheckAxisScales having refused any non-automatic group that
      // lacks either value.
      axes_[g].minimum = *typed[g].minimum;
      axes_[g].maximum = *typed[g].maximum;
    }
  }
  QDialog::accept();
}

}  // namespace vx::varlab
