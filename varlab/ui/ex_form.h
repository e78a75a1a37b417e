#pragma once
// The "Information" window that explains why a chosen file was not opened:
// five lines and, when the example file is not installed, a link to the
// examples web page.
#include <QDialog>
#include <array>

#include "varlab/io/rejected_file_message.h"

class QLabel;

namespace vx::varlab {

class ExForm : public QDialog {
  Q_OBJECT

 public:
  explicit ExForm(QWidget* parent = nullptr);

  // Sounds, fills the window from `message` and shows it modally.
  void ExMessage(const RejectedFileMessage& message);
  // The filling alone.
  void Fill(const RejectedFileMessage& message);

  QString LabelText(int index) const;  // 0 .. 4
  bool LinkShown() const;
  QString LinkUrl() const { return link_url_; }

 private:
  std::array<QLabel*, 5> labels_{};
  QLabel* link_ = nullptr;
  QString link_url_;
};

}  // namespace vx::varlab
