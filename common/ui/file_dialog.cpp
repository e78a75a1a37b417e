/*
 * Sizes Qt's own (non-native) file dialog in detail view so that its tree columns fit their titles
 * and contents, and builds the open and save questions on it. FitFileDialog finds the dialog's
 * tree view by object name and fits it once. It then fits again each time the dialog's file-system
 * model reports a loaded folder, through a queued connection that ends with the dialog. FitColumns
 * resizes every visible column and only ever widens the dialog, within nine tenths of its screen.
 * The Ask functions set the mode, fit the dialog, run it modally and return the first selected
 * path, or an empty string.
 */
#include "common/ui/file_dialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

namespace vx::ui {
namespace {

// Long file names are elided rather than widening the dialog past this.
constexpr int kWidestNameColumn = 460;
// The floor for the width asked for; only the screen cap below can push the width under it.
constexpr int kNarrowestDialog = 860;

void FitColumns(QFileDialog& dialog, QTreeView& tree) {
  QHeaderView* header = tree.header();
  int columns = 0;
  for (int c = 0; c < header->count(); ++c) {
    if (header->isSectionHidden(c)) continue;
    // Eight pixels beyond the wider of the title and the widest cell, e.g. title 90 and cells 120
    // give 128; a name column wanting 608 is cut to 460.
    const int wanted =
        std::max(header->sectionSizeHint(c), static_cast<const QAbstractItemView&>(tree).sizeHintForColumn(c)) + 8;
    header->resizeSection(c, c == 0 ? std::min(wanted, kWidestNameColumn) : wanted);
    // The size is read back after resizing, so the sum is the width the header actually gave each
    // column.
    columns += header->sectionSize(c);
  }
  // Room for the side bar and the frame beside the columns: estimated until
  // the dialog is laid out, measured from then on.
  const int beside = dialog.isVisible() ? dialog.width() - tree.viewport()->width() + 2 : 260;
  int width = std::max(kNarrowestDialog, columns + beside);
  // A dialog not yet placed on a screen falls back to the primary screen; with no screen at all
  // the width is not capped.
  if (const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen())
    width = std::min(width, screen->availableGeometry().width() * 9 / 10);
  // The dialog only grows, so refits after each folder load never make it shrink; when it grows
  // its height is at least 480.
  if (dialog.width() < width) dialog.resize(width, std::max(dialog.height(), 480));
}

}  // namespace

void FitFileDialog(QFileDialog& dialog) {
  // Qt's own dialog: a platform dialog cannot be measured or sized.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setViewMode(QFileDialog::Detail);
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  // Without that tree view the dialog is left at its own size and no refit is connected.
  if (!tree) return;
  FitColumns(dialog, *tree);
  if (auto* model = dialog.findChild<QFileSystemModel*>())
    QObject::connect(
        model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, tree] { FitColumns(dialog, *tree); },
        Qt::QueuedConnection);
}

QString AskOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                        QString* selected_filter) {
  QFileDialog dialog(parent, caption, folder, filters);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // An empty filter is not preselected, so the dialog keeps its own first filter.
  if (selected_filter && !selected_filter->isEmpty()) dialog.selectNameFilter(*selected_filter);
  FitFileDialog(dialog);
  // On cancel or an empty selection `selected_filter` keeps its preselected value.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  if (selected_filter) *selected_filter = dialog.selectedNameFilter();
  return dialog.selectedFiles().first();
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& proposed, const QString& filters) {
  QFileDialog dialog(parent, caption, proposed, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  FitFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace vx::ui
