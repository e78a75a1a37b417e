/*
 * Shows the program's modal message boxes: one icon and caption per MessageKind, and the public
 * functions differ only in their buttons. Run turns Windows line ends into "\n", forces plain
 * text, sets the default button and returns the code of the button that ended the box.
 */
#include "common/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace vx::ui {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kInformation: return QMessageBox::Information;
    case MessageKind::kWarning: return QMessageBox::Warning;
    case MessageKind::kError: return QMessageBox::Critical;
    case MessageKind::kConfirmation: return QMessageBox::Question;
  }
  // Reached only for a value outside the four enumerators, e.g. one cast from an integer.
  return QMessageBox::NoIcon;
}

QString CaptionOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::kInformation: return QStringLiteral("Information");
    case MessageKind::kWarning: return QStringLiteral("Warning");
    case MessageKind::kError: return QStringLiteral("Error");
    case MessageKind::kConfirmation: return QStringLiteral("Confirm");
  }
  return {};
}

int Run(QWidget* parent, MessageKind kind, const QString& text, QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton default_button) {
  QApplication::beep();
  // The texts carry Windows line ends; the box breaks lines at "\n".
  QString shown = text;
  // Only "\r\n" pairs are replaced; a lone "\r" stays in the text.
  shown.replace("\r\n", "\n");
  QMessageBox box(IconOf(kind), CaptionOf(kind), shown, buttons, parent);
  // The default button is the one Enter presses.
  box.setDefaultButton(default_button);
  // Never read a message (it may hold a path) as rich text.
  box.setTextFormat(Qt::PlainText);
  return box.exec();
}

}  // namespace

void ShowMessage(QWidget* parent, MessageKind kind, const QString& text) {
  Run(parent, kind, text, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowRetry(QWidget* parent, MessageKind kind, const QString& text) {
  Run(parent, kind, text, QMessageBox::Retry, QMessageBox::Retry);
}

bool AskYesNo(QWidget* parent, MessageKind kind, const QString& text) {
  // Any result other than Yes, including a box closed with Escape or the title bar, gives false.
  return Run(parent, kind, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

}  // namespace vx::ui
