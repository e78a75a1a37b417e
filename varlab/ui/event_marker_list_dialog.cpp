/*
 * Shows the markers of the open file as read-only text, one line per marker as formatted by
 * EventMarkerListLine; ListText returns exactly what the window shows, so callers can check the
 * list without reading the widget.
 */
#include "varlab/ui/event_marker_list_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/ui/text_codec.h"
#include "varlab/store/chart_readouts.h"

namespace vx::varlab {

EventMarkerListDialog::EventMarkerListDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("MarkerListForm");
  setWindowTitle("List of Event Markers");
  resize(420, 360);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(kEventMarkerListHeading, this);
  heading->setObjectName("HeadingLabel");
  layout->addWidget(heading);
  list_ = new QPlainTextEdit(this);
  list_->setObjectName("MarkerList");
  list_->setReadOnly(true);
  // Without wrapping each marker stays on one visual line, and long marker texts scroll sideways
  // instead.
  list_->setLineWrapMode(QPlainTextEdit::NoWrap);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  layout->addWidget(buttons);
  // The only button is OK, and it just closes the dialog.
  connect(buttons, &QDialogButtonBox::accepted, this, &EventMarkerListDialog::accept);
}

void EventMarkerListDialog::Fill(const std::vector<EventMarker>& markers) {
  QStringList lines;
  // Marker texts come from the EMA file in Windows-1252.
  for (const EventMarker& marker : markers) lines << ui::FromCp1252(EventMarkerListLine(marker));
  // Each Fill replaces the previous text entirely; an empty vector leaves the list blank.
  list_->setPlainText(lines.join('\n'));
}

QString EventMarkerListDialog::ListText() const { return list_->toPlainText(); }

}  // namespace vx::varlab
