#pragma once
// "List of Event Markers": every marker of the open file, one per line.
#include <QDialog>
#include <vector>

#include "varlab/store/beat_series_store.h"

class QPlainTextEdit;

namespace vx::varlab {

class EventMarkerListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit EventMarkerListDialog(QWidget* parent = nullptr);

  void Fill(const std::vector<EventMarker>& markers);
  QString ListText() const;

 private:
  QPlainTextEdit* list_ = nullptr;
};

}  // namespace vx::varlab
