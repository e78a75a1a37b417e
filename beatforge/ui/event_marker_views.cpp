/*
 * Builds two views of event markers: a one-row strip showing a single marker's position, time and
 * label, and a read-only dialog listing every marker in a table. Both format a marker through the
 * same two helpers, so the strip and the list show identical time and label text. The strip starts
 * hidden, and SetShown changes its fixed height and visibility together. ShowMarker either fills
 * or clears the strip's three labels. The strip's button only emits ListRequested, so opening the
 * list window is up to whatever connects to that signal.
 */
#include "beatforge/ui/event_marker_views.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "beatforge/display/beat_marks.h"
#include "common/number_format.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {
namespace {

// Milliseconds become seconds with one decimal, e.g. 12345 ms gives 12.345 and shows as "12.3";
// the formatted number is decoded as UTF-8.
QString MarkerTime(const EventMarker& marker) { return ui::FromUtf8(FormatFixed(marker.time_ms / 1000.0, 1)); }
// The label is decoded as CP1252, not UTF-8 like the time, after DisplayMarkerLabel has processed
// it.
QString MarkerText(const EventMarker& marker) { return ui::FromCp1252(DisplayMarkerLabel(marker.label)); }

}  // namespace

EventMarkerBar::EventMarkerBar(QWidget* parent) : QWidget(parent) {
  setObjectName("MarkerBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->addWidget(new QLabel("Event Marker:", this));
  number_ = new QLabel(this);
  number_->setObjectName("MarkerNumber");
  number_->setMinimumWidth(60);
  layout->addWidget(number_);
  layout->addWidget(new QLabel("Time: ", this));
  time_ = new QLabel(this);
  time_->setObjectName("MarkerTime");
  time_->setMinimumWidth(70);
  layout->addWidget(time_);
  layout->addWidget(new QLabel("Text: ", this));
  text_ = new QLabel(this);
  text_->setObjectName("MarkerText");
  // Stretch factor 1 gives the text label all the spare width, so long marker labels push against
  // the list button rather than the fixed-width number and time.
  layout->addWidget(text_, 1);
  auto* list = new QToolButton(this);
  list->setObjectName("SpeedButton1");
  list->setText("List of Event Markers");
  list->setToolTip("List of Event Markers");
  layout->addWidget(list);
  // A signal-to-signal connection, so each click is re-emitted as ListRequested.
  connect(list, &QToolButton::clicked, this, &EventMarkerBar::ListRequested);
  SetShown(false);
}

void EventMarkerBar::SetShown(bool shown) {
  shown_ = shown;
  // When hidden the height is pinned to 0 as well as hidden, so the parent layout reserves no
  // space for the strip.
  setFixedHeight(shown ? kShownHeight : 0);
  setVisible(shown);
}

void EventMarkerBar::ShowMarker(std::optional<size_t> index, size_t count, const EventMarker* marker) {
  // A missing index or a null marker clears all three labels, after which Text() returns just the
  // two separating spaces.
  if (!index || !marker) {
    number_->clear();
    time_->clear();
    text_->clear();
    return;
  }
  // The index is zero-based and is shown one-based, e.g. index 2 with count 5 reads "3/5".
  number_->setText(QString("%1/%2").arg(*index + 1).arg(count));
  time_->setText(MarkerTime(*marker));
  text_->setText(MarkerText(*marker));
}

QString EventMarkerBar::Text() const { return number_->text() + " " + time_->text() + " " + text_->text(); }

EventMarkerListWindow::EventMarkerListWindow(std::span<const EventMarker> markers, QWidget* parent) : QDialog(parent) {
  setObjectName("EventMarkerList");
  setWindowTitle("List of Event Markers");
  auto* layout = new QVBoxLayout(this);
  auto* table = new QTableWidget(static_cast<int>(markers.size()), 3, this);
  table->setObjectName("MarkerTable");
  table->setHorizontalHeaderLabels({"No.", "Time (s)", "Text"});
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row count comes from markers.size(), so each row maps to the marker at the same position in
  // the span.
  for (int row = 0; row < table->rowCount(); ++row) {
    const EventMarker& marker = markers[row];
    const QString cells[] = {QString::number(row + 1), MarkerTime(marker), MarkerText(marker)};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      // Only the number and time columns are right-aligned.
      if (column < 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(row, column, item);
    }
  }
  // Columns are sized to their contents after all cells are filled, and the last (text) column
  // then takes any leftover width.
  table->horizontalHeader()->setStretchLastSection(true);
  table->resizeColumnsToContents();
  layout->addWidget(table);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The Close button reports the reject role, so it closes the dialog through reject().
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(420, 360);
}

}  // namespace vx::beatforge
