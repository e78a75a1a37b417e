#pragma once
// The program's message boxes: each one sounds the default beep first and shows
// its text exactly as given, modally, with the caption of its kind
// ("Information", "Warning", "Error", "Confirm").
#include <QString>

class QWidget;

namespace vx::ui {

enum class MessageKind { kInformation, kWarning, kError, kConfirmation };

// One OK button.
void ShowMessage(QWidget* parent, MessageKind kind, const QString& text);
inline void ShowInformation(QWidget* parent, const QString& text) {
  ShowMessage(parent, MessageKind::kInformation, text);
}
inline void ShowWarning(QWidget* parent, const QString& text) { ShowMessage(parent, MessageKind::kWarning, text); }
inline void ShowError(QWidget* parent, const QString& text) { ShowMessage(parent, MessageKind::kError, text); }

// One Retry button: the refused entry is offered again.
void ShowRetry(QWidget* parent, MessageKind kind, const QString& text);

// Yes and No buttons; true for Yes. Closing the box counts as No.
bool AskYesNo(QWidget* parent, MessageKind kind, const QString& text);
inline bool Confirm(QWidget* parent, const QString& text) { return AskYesNo(parent, MessageKind::kConfirmation, text); }

}  // namespace vx::ui
