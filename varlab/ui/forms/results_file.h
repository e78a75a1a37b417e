#pragma once
// Writing an analysis form's results file: the save dialog of the results
// directory with the form's filters, and the writing with the error message.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace vx::varlab {

struct ChosenResultsFile {
  QString path;
  int filter = 1;  // 1-based index of the chosen filter
};

// The save dialog in `directory` with `filters`, `filter` (1-based) chosen
// first and the default extension "txt"; nothing when cancelled.
std::optional<ChosenResultsFile> AskResultsFile(QWidget* parent, const QString& directory, const QStringList& filters,
                                                int filter = 1);

// The filters of the spectrum forms: density, area table, area table without header.
QStringList SpectrumFileFilters();

// Writes `lines` (CR LF) under a busy cursor; false after "Cannot write the file ...".
bool WriteResultsFile(QWidget* parent, const QString& path, const std::vector<std::string>& lines);

}  // namespace vx::varlab
