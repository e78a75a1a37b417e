#pragma once
// The intro: the program panel (name, version, memory) and the note that
// this is the module for complete ECG and BP recordings.
#include <QFrame>

namespace vx::beatforge {

class IntroPanel : public QFrame {
  Q_OBJECT

 public:
  explicit IntroPanel(QWidget* parent = nullptr);
};

}  // namespace vx::beatforge
