/*
 * Wraps saving a form's results. AskResultsFile runs a modal save dialog and returns the chosen
 * path with the 1-based index of its filter. WriteResultsFile writes the lines and turns a VxError
 * into a message and false. Forms call them in that order and pick the file format from the
 * returned filter.
 */
#include "varlab/ui/forms/results_file.h"

#include <QFileDialog>

#include "common/error.h"
#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/file_dialog.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {

std::optional<ChosenResultsFile> AskResultsFile(QWidget* parent, const QString& directory, const QStringList& filters,
                                                int filter) {
  QFileDialog dialog(parent, "Save As", directory);
  dialog.setNameFilters(filters);
  // A filter index outside 1..size leaves the dialog's own first choice.
  if (filter >= 1 && filter <= filters.size()) dialog.selectNameFilter(filters[filter - 1]);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("txt");
  ui::FitFileDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf gives -1 for a filter not in the list, which becomes 0 and falls back to 1. The second
  // filter gives index 1 and returns 2.
  const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  return ChosenResultsFile{dialog.selectedFiles().first(), chosen >= 1 ? chosen : 1};
}

QStringList SpectrumFileFilters() {
  return {"Spectrum Density files (*.txt)", "Spectrum Area Table (*.txt)", "Spectrum Area Table - NO Header (*.txt)"};
}

bool WriteResultsFile(QWidget* parent, const QString& path, const std::vector<std::string>& lines) {
  // The busy cursor lasts until the function returns, covering the write and any error box.
  ui::BusyCursor busy;
  try {
    WriteTextLines(ui::PathFromQString(path), lines);
  } catch (const VxError&) {
    ui::ShowError(parent, "Cannot write the file " + path);
    return false;
  }
  return true;
}

}  // namespace vx::varlab
