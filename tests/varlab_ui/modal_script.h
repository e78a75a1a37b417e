#pragma once
// Drives the modal windows that a command opens while the test waits in the
// command: message boxes are noted ("<caption>: <text>", CR LF as LF) and
// answered with their first button; a progress panel (named
// "ProcessingPanel") is left to finish; any other modal window goes to the
// next step of the script, or is rejected when the script is empty.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>

namespace vx::varlab {

class ModalScript : public QObject {
 public:
  using Step = std::function<void(QDialog*)>;

  ModalScript() {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(5);
  }
  void Then(Step step) { steps_.push_back(std::move(step)); }

  QStringList messages;
  QStringList dialogs;  // window titles of the other modal windows, in order

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() == "ProcessingPanel") return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      messages << box->windowTitle() + ": " + box->text();
      box->buttons().first()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && !step_running_) {
      dialogs << dialog->windowTitle();
      if (steps_.empty()) {
        dialog->reject();
        return;
      }
      // The step runs from its own timer event, so that this poll keeps
      // answering the message boxes the step opens.
      step_running_ = true;
      QTimer::singleShot(0, this, [this, dialog, step = std::move(steps_.front())] {
        step(dialog);
        step_running_ = false;
      });
      steps_.pop_front();
    }
  }
  QTimer timer_;
  std::deque<Step> steps_;
  bool step_running_ = false;
};

}  // namespace vx::varlab
