#pragma once
// The Preferences dialog ("Custom Preferences"): nine pages, of which only the
// one asked for (`PrefsPage`) is shown. The appearance pages edit the Custom
// set: OK makes Custom the set in force and stores every control of the page
// into it; the caller then applies the set. The System page edits the system
// keys. OK is enabled only while Custom is in force, and always on the
// System page.
//
// Use: Prepare(page) fills the page, the caption and the OK state; exec()
// shows it. Open(page) does both.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "varlab/settings/preference_pages.h"
#include "varlab/settings/system_page.h"
#include "varlab/settings/varlab_settings.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

class PreferencesColorPage;
class PreferencesSystemPage;

class TDesktopForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDesktopForm(VarLabSettings& settings, QWidget* parent = nullptr);

  void Prepare(int prefs_page);
  int Open(int prefs_page);

  int PrefsPage() const { return prefs_page_; }
  QPushButton* OkButton() const;
  PreferencesColorPage* ColorPage(int prefs_page) const;
  PreferencesSystemPage* SystemPage() const { return system_page_; }

  // Where the System page takes the results folder it shows; without it, the
  // settings object's "Results directory".
  void SetResultsDirSource(std::function<std::string()> source) { results_dir_source_ = std::move(source); }

  // The immediate preview of the Time Diagram page goes to these charts
  // (the main window's RRI and pressure charts).
  void SetPreviewCharts(ui::ChartWidget* rri_chart, ui::ChartWidget* pressure_chart);

 signals:
  // A Time Diagram control changed while Custom is in force; `edited` is the
  // Custom set with the page's current controls (for the marker swatches of
  // the value panel, entries 7 and 8).
  void timeDiagramPreview(int entry, const vx::varlab::SettingsRow& edited);
  // OK on the System page: the values as stored. The main window rebuilds its
  // Finometer and Text captions and open-dialog filters from them.
  void systemStored(const vx::varlab::SystemPageValues& values);

 protected:
  void accept() override;

 private:
  void OnEntryChanged(int entry);

  VarLabSettings& settings_;
  int prefs_page_ = kTimeDiagramPage;
  QTabWidget* pages_ = nullptr;
  std::array<PreferencesColorPage*, kPreferencePageCount> color_pages_{};
  PreferencesSystemPage* system_page_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  std::function<std::string()> results_dir_source_;
};

// The dialog's caption for a page and the set in force.
QString PreferencesCaption(int prefs_page, int active_scheme);

}  // namespace vx::varlab
