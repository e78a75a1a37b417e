#pragma once
// The value panel beside the main charts (`Panel5`): the cursor read-outs,
// the two mouse markers and their difference, the time segment, the shown
// range and the page.
#include <QFrame>

#include "varlab/store/chart_readouts.h"

class QLabel;

namespace vx::varlab {

class ValuePanel : public QFrame {
  Q_OBJECT

 public:
  enum Group { kCursor = 0, kMarker1, kMarker2, kDifference };
  static constexpr int kPanelWidth = 200;

  explicit ValuePanel(QWidget* parent = nullptr);

  void SetReadout(Group group, const ReadoutTexts& texts);
  // The cursor outside both plot areas.
  void SetCursorOutside();
  void SetTseg(int tseg_s);
  void SetRange(const QString& tmin, const QString& tmax);
  void SetPage(const QString& page);

 private:
  QLabel* values_[4][6] = {};
  QLabel* tseg_ = nullptr;
  QLabel* tmin_ = nullptr;
  QLabel* tmax_ = nullptr;
  QLabel* page_ = nullptr;
};

}  // namespace vx::varlab
