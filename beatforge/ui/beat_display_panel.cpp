/*
 * Builds the right panel beside the graphs: three time read-outs in a two-column grid, a "Source
 * Graph" box holding Zoom, Unzoom, "<<" and ">>", and a read-only help memo below them, all in a
 * column 236 pixels wide. The two helpers give every read-out its bare prefix as the starting text
 * and every button an object name and tooltip. Nothing is connected here: the owner reaches the
 * labels and buttons through the header's accessors, fills the memo with SetHelp and hides the
 * whole button box with SetSourceControlsShown. TimeReadout is the one formatter for all three
 * read-outs.
 */
#include "beatforge/ui/beat_display_panel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/number_format.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

QLabel* NewReadout(QWidget* parent, const char* name, const char* prefix) {
  // A read-out starts with no time, so TimeReadout yields only the prefix, e.g. "X= ".
  auto* label = new QLabel(TimeReadout(prefix, std::nullopt), parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::StyledPanel);
  label->setMinimumWidth(110);
  return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text, const char* name, const QString& hint) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

QString TimeReadout(const char* prefix, std::optional<double> t) {
  // One decimal and a unit are added only when a time is given: "X1= " with 7.0 gives "X1= 7.0 s",
  // with nullopt just "X1= ".
  return QString(prefix) + (t ? ui::FromUtf8(FormatFixed(*t, 1)) + " s" : QString());
}

BeatDisplayPanel::BeatDisplayPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("RightPanel");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 4, 8, 4);
  auto* readouts = new QGridLayout;
  x_ = NewReadout(this, "X", "X= ");
  x1_ = NewReadout(this, "X1", "X1= ");
  x2_ = NewReadout(this, "X2", "X2= ");
  // Caption and label pairs in row order; the "X1" label sits on the middle "Marker:" row, between
  // the two cursors.
  const std::pair<const char*, QLabel*> rows[] = {{"Cursor 1:", x_}, {"Marker:", x1_}, {"Cursor 2:", x2_}};
  int row = 0;
  for (const auto& [caption, value] : rows) {
    readouts->addWidget(new QLabel(caption, this), row, 0);
    // row++ after use places the pairs on rows 0, 1 and 2, caption in column 0 and value in column
    // 1.
    readouts->addWidget(value, row++, 1);
  }
  layout->addLayout(readouts);

  zoom_box_ = new QGroupBox("Source Graph", this);
  auto* zoom_box = zoom_box_;
  auto* zoom_layout = new QGridLayout(zoom_box);
  zoom_ = NewButton(zoom_box, "Zoom", "BitBtn1", "Zoom the source graph");
  unzoom_ = NewButton(zoom_box, "Unzoom", "BitBtn2", "Show the whole window");
  back_ = NewButton(zoom_box, "<<", "BitBtn4", "Back 5 s");
  forward_ = NewButton(zoom_box, ">>", "BitBtn3", "Forward 5 s");
  zoom_layout->addWidget(zoom_, 0, 0);
  zoom_layout->addWidget(unzoom_, 0, 1);
  zoom_layout->addWidget(back_, 1, 0);
  zoom_layout->addWidget(forward_, 1, 1);
  layout->addWidget(zoom_box);

  help_ = new QPlainTextEdit(this);
  help_->setObjectName("Memo2");
  help_->setReadOnly(true);
  help_->setFrameShape(QFrame::NoFrame);
  help_->setStyleSheet("background: transparent;");
  // Stretch 1 gives the memo all height the read-outs and the button box leave over.
  layout->addWidget(help_, 1);
  setFixedWidth(236);
}

void BeatDisplayPanel::SetHelp(const QString& text) { help_->setPlainText(text); }

void BeatDisplayPanel::SetSourceControlsShown(bool shown) { zoom_box_->setVisible(shown); }

}  // namespace vx::beatforge
