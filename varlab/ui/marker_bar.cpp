/*
 * Builds the marker bar as one horizontal row: a button that emits listRequested, then caption
 * labels, each followed by a value label for the marker's number, time and text. Show fills the
 * three value labels, and the getters read their current text back.
 */
#include "varlab/ui/marker_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "common/ui/text_codec.h"

namespace vx::varlab {

MarkerBar::MarkerBar(QWidget* parent) : QWidget(parent) {
  setObjectName("SpeedBarMar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  auto* list = new QToolButton(this);
  list->setObjectName("SpeedButton1");
  list->setText("List of Event Markers");
  list->setToolTip("List of Event Markers");
  connect(list, &QToolButton::clicked, this, &MarkerBar::listRequested);
  layout->addWidget(list);
  layout->addWidget(new QLabel("Event Marker:", this));
  number_ = new QLabel(this);
  number_->setObjectName("MarkerNumber");
  number_->setMinimumWidth(50);
  layout->addWidget(number_);
  layout->addWidget(new QLabel("Time: ", this));
  time_ = new QLabel(this);
  time_->setObjectName("MarkerTime");
  time_->setMinimumWidth(60);
  layout->addWidget(time_);
  layout->addWidget(new QLabel("Text: ", this));
  text_ = new QLabel(this);
  text_->setObjectName("MarkerText");
  // Plain text format keeps marker text from being interpreted as rich text markup.
  text_->setTextFormat(Qt::PlainText);
  // Stretch factor 1 gives the marker text all the spare width of the row.
  layout->addWidget(text_, 1);
}

void MarkerBar::Show(const MarkerBarTexts& texts) {
  number_->setText(ui::FromUtf8(texts.number));
  time_->setText(ui::FromUtf8(texts.time));
  // Number and time are decoded as UTF-8, while the marker text is decoded as Windows-1252.
  text_->setText(ui::FromCp1252(texts.text));
}

QString MarkerBar::NumberText() const { return number_->text(); }
QString MarkerBar::TimeText() const { return time_->text(); }
QString MarkerBar::MarkerText() const { return text_->text(); }

}  // namespace vx::varlab
