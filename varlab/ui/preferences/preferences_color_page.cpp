/*
 * Builds one appearance page of the Preferences dialog from a PreferencePage table. It lays out a
 * grid of colour buttons with read-only swatches, three pairs per row, then check boxes three per
 * row, then labelled combo boxes one per row. Every control is kept in a map keyed by its settings
 * entry number. Fill copies a SettingsRow into the controls and Store copies them back. Each
 * swatch keeps its raw stored value in a property, so Store returns exactly what Fill gave unless
 * the user picked a new colour. filling_ suppresses entryChanged while Fill sets the controls, so
 * only user changes are signalled.
 */
#include "varlab/ui/preferences/preferences_color_page.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"
#include "varlab/settings/scheme_table.h"
#include "varlab/settings/win_color.h"
#include "varlab/ui/preferences/preferences_chart_appearance.h"

namespace vx::varlab {
namespace {

// Also the column count of the check-box grid; a colour pair takes two grid columns, so a full
// colour row spans grid columns 0 to 5.
constexpr int kColorColumns = 3;  // button-and-swatch pairs per row
constexpr int kSwatchWidth = 48;
// Dynamic property that holds each swatch's raw colour value; SetSwatch writes it and Store reads
// it back.
constexpr char kWinColorProperty[] = "winColor";
// The Histogram's "Rect. Gradient" box disables its "Pattern:" box.
constexpr int kHistogramRectGradient = 162;
constexpr int kHistogramPattern = 165;

// Captions in the page tables are UTF-8 and are converted here for Qt.
QString Text(std::string_view text) { return ui::FromUtf8(text); }

}  // namespace

// page_ is a reference, so the table passed in must outlive this widget.
PreferencesColorPage::PreferencesColorPage(const PreferencePage& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("Page%1").arg(page.number));
  auto* layout = new QVBoxLayout(this);

  auto* colors = new QGridLayout();
  int index = 0;
  for (const ColorControl& control : page.colors) {
    auto* button = new QPushButton(Text(control.caption), this);
    button->setObjectName(QStringLiteral("ColorButton%1").arg(control.entry));
    auto* swatch = new QLineEdit(this);
    swatch->setObjectName(QStringLiteral("Swatch%1").arg(control.entry));
    swatch->setReadOnly(true);
    swatch->setFocusPolicy(Qt::NoFocus);
    swatch->setFixedWidth(kSwatchWidth);
    // Keyed by entry number; a duplicate entry would replace the earlier swatch in the map while
    // both widgets stay on the page.
    swatches_[control.entry] = swatch;
    // Example: the fifth colour (index 4) goes to row 4 / 3 = 1 and column (4 % 3) * 2 = 2, with
    // its swatch in column 3.
    const int row = index / kColorColumns, column = (index % kColorColumns) * 2;
    colors->addWidget(button, row, column);
    colors->addWidget(swatch, row, column + 1);
    const int entry = control.entry;
    // Each lambda captures its own entry number, so a button opens the colour dialog for its own
    // swatch only.
    connect(button, &QPushButton::clicked, this, [this, entry] { ChooseColor(entry); });
    ++index;
  }
  layout->addLayout(colors);

  auto* checks = new QGridLayout();
  index = 0;
  for (const CheckControl& control : page.checks) {
    auto* box = new QCheckBox(Text(control.caption), this);
    box->setObjectName(QStringLiteral("Check%1").arg(control.entry));
    checks_[control.entry] = box;
    // Example: the fifth check box (index 4) lands at row 1, column 1.
    checks->addWidget(box, index / kColorColumns, index % kColorColumns);
    const int entry = control.entry;
    // The pattern box's enabled state follows every toggle, including those made by Fill; the
    // signal goes out only for user toggles.
    connect(box, &QCheckBox::toggled, this, [this, entry] {
      UpdatePatternEnabled();
      if (!filling_) emit entryChanged(entry);
    });
    ++index;
  }
  layout->addLayout(checks);

  auto* combos = new QGridLayout();
  index = 0;
  for (const ComboControl& control : page.combos) {
    auto* box = new QComboBox(this);
    box->setObjectName(QStringLiteral("Combo%1").arg(control.entry));
    // The item's position in the list is the value stored in the settings row.
    if (control.kind == ComboKind::kDirection)
      for (std::string_view item : kGradientDirections) box->addItem(Text(item));
    else
      for (std::string_view item : kFillPatterns) box->addItem(Text(item));
    combos_[control.entry] = box;
    // One row per combo: the qualifier label in column 0, the caption in column 1 (its buddy lets
    // a mnemonic focus the box), the box in column 2.
    combos->addWidget(new QLabel(Text(control.qualifier), this), index, 0);
    auto* label = new QLabel(Text(control.caption), this);
    label->setBuddy(box);
    combos->addWidget(label, index, 1);
    combos->addWidget(box, index, 2);
    const int entry = control.entry;
    // setCurrentIndex in Fill also fires this signal, hence the filling_ check.
    connect(box, &QComboBox::currentIndexChanged, this, [this, entry] {
      if (!filling_) emit entryChanged(entry);
    });
    ++index;
  }
  layout->addLayout(combos);
  if (page.legend_note) layout->addWidget(new QLabel(Text(kLegendNote), this));
  layout->addStretch();
}

// Returns nullptr for an entry that has no swatch on this page.
QLineEdit* PreferencesColorPage::Swatch(int entry) const {
  const auto found = swatches_.find(entry);
  return found == swatches_.end() ? nullptr : found->second;
}

void PreferencesColorPage::SetSwatch(QLineEdit* swatch, int32_t win_color) {
  // The stored value is kept as it is (a system colour stays one) until the
  // user picks another colour.
  swatch->setProperty(kWinColorProperty, win_color);
  // The palette's Base colour is what ChooseColor reads back as the dialog's starting colour; the
  // style sheet shows the same colour.
  const QColor shown = ToQColor(ResolveWinColor(win_color, Rgb{255, 255, 255}));
  QPalette palette = swatch->palette();
  palette.setColor(QPalette::Base, shown);
  swatch->setPalette(palette);
  swatch->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(shown.name()));
}

// Unlike the others, the Base colour and raw value of the swatches change without emitting any
// signal.
void PreferencesColorPage::Fill(const SettingsRow& row) {
  filling_ = true;
  for (auto& [entry, swatch] : swatches_) SetSwatch(swatch, row[entry]);
  // Only the value 1 checks a box; 0 and any other value leave it unchecked.
  for (auto& [entry, box] : checks_) box->setChecked(row[entry] == 1);
  for (auto& [entry, box] : combos_) {
    const int32_t value = row[entry];
    // Out-of-range values fall back to the first item: with five items, 7 or -1 both select index
    // 0.
    box->setCurrentIndex(value >= 0 && value < box->count() ? value : 0);
  }
  // Called explicitly because setChecked emits toggled only when the state actually changes, so an
  // unchanged box would leave the pattern box stale.
  UpdatePatternEnabled();
  filling_ = false;
}

// Only this page's entries are written; a swatch writes its raw property, not the resolved colour
// it shows.
void PreferencesColorPage::Store(SettingsRow& row) const {
  for (const auto& [entry, swatch] : swatches_) row[entry] = swatch->property(kWinColorProperty).toInt();
  for (const auto& [entry, box] : checks_) row[entry] = box->isChecked() ? 1 : 0;
  for (const auto& [entry, box] : combos_) row[entry] = box->currentIndex();
}

// Cancelling the dialog changes nothing and emits nothing; a chosen colour is converted to the
// stored colour format before it reaches the swatch.
void PreferencesColorPage::ChooseColor(int entry) {
  QLineEdit* swatch = Swatch(entry);
  const QColor current = swatch->palette().color(QPalette::Base);
  QColorDialog dialog(current, this);
  if (dialog.exec() != QDialog::Accepted) return;
  SetSwatch(swatch, ToWinColor(ToRgb(dialog.selectedColor())));
  // Emitted here by hand because the swatch has no signal of its own for a new colour.
  emit entryChanged(entry);
}

// Acts only on a page that holds both Histogram entries; on any other page the lookups fail and
// nothing changes.
void PreferencesColorPage::UpdatePatternEnabled() {
  const auto rect = checks_.find(kHistogramRectGradient);
  const auto pattern = combos_.find(kHistogramPattern);
  if (rect != checks_.end() && pattern != combos_.end()) pattern->second->setEnabled(!rect->second->isChecked());
}

}  // namespace vx::varlab
