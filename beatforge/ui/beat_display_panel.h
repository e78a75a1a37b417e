#pragma once
// The right panel beside the two graphs: the cursor and marker read-outs,
// Zoom/Unzoom and the "<<" / ">>" paging buttons, and the help memo of the
// active view.
#include <QWidget>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vx::beatforge {

class BeatDisplayPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BeatDisplayPanel(QWidget* parent = nullptr);

  QLabel* MouseTime() const { return x_; }    // "X=": the mouse over the top graph
  QLabel* MarkerTime() const { return x1_; }  // "X1=": the last left click, the window centre
  QLabel* SourceTime() const { return x2_; }  // "X2=": the mouse over the source graph
  QPushButton* ZoomButton() const { return zoom_; }
  QPushButton* UnzoomButton() const { return unzoom_; }
  QPushButton* BackButton() const { return back_; }
  QPushButton* ForwardButton() const { return forward_; }
  void SetHelp(const QString& text);
  void SetSourceControlsShown(bool shown);

 private:
  QLabel* x_ = nullptr;
  QLabel* x1_ = nullptr;
  QLabel* x2_ = nullptr;
  QGroupBox* zoom_box_ = nullptr;
  QPushButton* zoom_ = nullptr;
  QPushButton* unzoom_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* forward_ = nullptr;
  QPlainTextEdit* help_ = nullptr;
};

// "X=" etc. with one decimal, independent of the locale.
QString TimeReadout(const char* prefix, std::optional<double> t);

}  // namespace vx::beatforge
