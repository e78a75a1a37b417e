#pragma once
// File dialogs of Qt's own kind sized so that their columns (name, size, type,
// date) are whole, and the open/save questions built on them.
#include <QString>

class QFileDialog;
class QWidget;

namespace vx::ui {

// Widens the dialog and its detail columns to their titles and contents (the
// name column up to a limit), now and whenever a folder has been read.
void FitFileDialog(QFileDialog& dialog);

// The file chosen to open (empty when cancelled). `selected_filter`, when
// given, is preselected and receives the filter chosen.
QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                        QString* selected_filter = nullptr);

// The file chosen to save into (empty when cancelled); `proposed` may name a
// file, which is then preselected.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters);

}  // namespace vx::ui
