/*
 * Builds a read-out panel of four labelled groups (cursor, marker 1, marker 2, difference), each
 * holding six right-aligned value labels, followed by rows for the time segment, the time range
 * and the page. The constructor keeps pointers to every value label, and the setters only replace
 * label text through them. SetReadout writes one group's six strings in the fixed field order. The
 * cursor group starts out showing "cursor" rather than a number.
 */
#include "varlab/ui/value_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

// The four group arrays are indexed by the Group enum value (kCursor 0 to kDifference 3), so their
// order must follow the enum.
constexpr const char* kGroupNames[] = {"Cursor", "Marker1", "Marker2", "Difference"};
constexpr const char* kGroupCaptions[] = {"Cursor Position:", "Marker 1:", "Marker 2:", "Difference:"};
constexpr const char* kGroupHints[] = {"", "Marker 1 - Mouse Left Click", "Marker2 - Mouse Right Click",
                                       "Marker2 - Marker1"};
// Read-outs in the order t, RR, SP, MP, DP, PP.
constexpr const char* kFieldNames[] = {"T", "RR", "SP", "MP", "DP", "PP"};
// Each group's value label gets an object name made of group name plus field name. For example,
// "Marker1" + "SP" gives "Marker1SP".
constexpr const char* kFieldCaptions[] = {"t =", "RR =", "SP =", "MP =", "DP =", "PP ="};

QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

QLabel* Value(const QString& name, QWidget* parent) {
  auto* label = new QLabel("0", parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(50);
  return label;
}

}  // namespace

ValuePanel::ValuePanel(QWidget* parent) : QFrame(parent) {
  setObjectName("Panel5");
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(1);
  // Three grid rows of two caption-value pairs. Field 3 (MP), for example, lands in row 3 / 2 = 1,
  // with its caption in column (3 % 2) * 3 = 3 and its value in column 4. Column 2 stays empty as
  // a gap of at least 10 pixels.
  for (int group = 0; group < 4; ++group) {
    QLabel* heading = Heading(kGroupCaptions[group], this);
    heading->setToolTip(kGroupHints[group]);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(2, 10);
    for (int field = 0; field < 6; ++field) {
      values_[group][field] = Value(QString(kGroupNames[group]) + kFieldNames[field], this);
      grid->addWidget(new QLabel(kFieldCaptions[field], this), field / 2, (field % 2) * 3);
      grid->addWidget(values_[group][field], field / 2, (field % 2) * 3 + 1);
    }
    layout->addLayout(grid);
    layout->addSpacing(4);
  }
  // Each row gives all spare width to the value label (stretch 1), so the value sits flush right
  // after its caption.
  auto add_row = [&](const char* caption, QLabel* value) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addWidget(value, 1);
    layout->addLayout(row);
  };
  layout->addWidget(Heading("Time Segment:", this));
  tseg_ = Value("TsegLabel", this);
  add_row("T =", tseg_);
  layout->addSpacing(4);
  layout->addWidget(Heading("Time Range:", this));
  tmin_ = Value("LTmin", this);
  tmax_ = Value("LTmax", this);
  add_row("Tmin =", tmin_);
  add_row("Tmax =", tmax_);
  layout->addSpacing(4);
  layout->addWidget(Heading("Page:", this));
  page_ = Value("PageLabel", this);
  add_row("", page_);
  layout->addStretch();
  // This runs last because it writes through values_[kCursor], which the loop above must already
  // have filled.
  SetCursorOutside();
}

void ValuePanel::SetReadout(Group group, const ReadoutTexts& t) {
  // The pointer order must match kFieldNames, because element i is written to the label built for
  // field i.
  const std::string* texts[] = {&t.time, &t.rri, &t.sbp, &t.mbp, &t.dbp, &t.pp};
  for (int field = 0; field < 6; ++field) values_[group][field]->setText(ui::FromUtf8(*texts[field]));
}

void ValuePanel::SetCursorOutside() {
  for (QLabel* label : values_[kCursor]) label->setText("cursor");
}

// Shown as a plain integer with no unit added.
void ValuePanel::SetTseg(int tseg_s) { tseg_->setText(QString::number(tseg_s)); }

void ValuePanel::SetRange(const QString& tmin, const QString& tmax) {
  tmin_->setText(tmin);
  tmax_->setText(tmax);
}

void ValuePanel::SetPage(const QString& page) { page_->setText(page); }

}  // namespace vx::varlab
