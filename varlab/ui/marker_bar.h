#pragma once
// The event marker bar over the RRI chart (`SpeedBarMar`): the marker in
// effect at the cursor and the button of the List of Event Markers.
#include <QWidget>

#include "varlab/store/chart_readouts.h"

class QLabel;

namespace vx::varlab {

class MarkerBar : public QWidget {
  Q_OBJECT

 public:
  explicit MarkerBar(QWidget* parent = nullptr);

  void Show(const MarkerBarTexts& texts);  // empty texts clear it
  QString NumberText() const;
  QString TimeText() const;
  QString MarkerText() const;

 signals:
  void listRequested();

 private:
  QLabel* number_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* text_ = nullptr;
};

}  // namespace vx::varlab
