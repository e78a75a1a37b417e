#pragma once
// What an analysis form needs from the window that hosts it: the shared
// store and settings, and the main window's commands that the form's own
// commands call (open another analysis, return to the charts, open a file,
// exit, about). The main window implements it; tests may stand in for it.
#include <QString>
#include <filesystem>
#include <utility>

#include "varlab/settings/analysis_opening.h"
#include "varlab/settings/edition.h"
#include "varlab/settings/varlab_settings.h"
#include "varlab/store/beat_series_store.h"

class QPrinter;

namespace vx::varlab {

class TDesktopForm;

class AnalysisHost {
 public:
  virtual ~AnalysisHost() = default;

  virtual BeatSeriesStore& Store() = 0;
  virtual VarLabSettings& AppSettings() = 0;
  virtual TDesktopForm& PreferencesDialog() = 0;
  virtual const EditionRow& Edition() const = 0;
  virtual std::filesystem::path ProgramFolder() const = 0;
  virtual QString VersionText() const = 0;
  // The printer shared by every report of the program (Printer Setup acts on it).
  virtual QPrinter& ReportPrinter() = 0;

  // The main window's opener of an analysis (its own guards included); on
  // success the new form replaces the open one, which is released later.
  virtual bool OpenAnalysis(AnalysisKind kind) = 0;
  // Back to the charts; the open form is released later.
  virtual void Timedomainplot1Click() = 0;
  virtual void FileOpen() = 0;
  // Asks "Do you wish to exit?" and closes the program on Yes.
  virtual void ExitClick() = 0;
  virtual void AboutClick() = 0;
  virtual void RepaintMainCharts() = 0;
  // The y-axis limits in force on the main window's RRI chart (false) or BP
  // chart (true): by default the fixed limits of the common settings.
  virtual std::pair<double, double> MainYScale(bool bp) {
    const MainViewState view = ReadMainViewState(AppSettings().Common());
    return bp ? std::pair<double, double>(view.bp_min, view.bp_max)
              : std::pair<double, double>(view.rri_min, view.rri_max);
  }
};

}  // namespace vx::varlab
