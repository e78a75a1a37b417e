/*
 * Implements the Preferences dialog as a tab widget with one tab per entry of PreferencePages().
 * The System entry gets a PreferencesSystemPage and every other entry a PreferencesColorPage.
 * Prepare hides all tabs but the requested one, fills it from the settings, and sets the caption
 * and OK state, so it must run before exec. Changes on the Time Diagram page become previews
 * through timeDiagramPreview while Custom is in force. accept writes either the system values,
 * emitting systemStored, or the page's controls into the Custom row.
 */
#include "varlab/ui/preferences/preferences_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/ui/preferences/preferences_chart_appearance.h"
#include "varlab/ui/preferences/preferences_color_page.h"
#include "varlab/ui/preferences/preferences_system_page.h"

namespace vx::varlab {

// Example: the System page is captioned "System Settings" whatever the scheme; any scheme other
// than Standard or Presentation gives "Custom Settings".
QString PreferencesCaption(int prefs_page, int active_scheme) {
  if (prefs_page == kSystemPage) return QStringLiteral("System Settings");
  switch (active_scheme) {
    case kStandardScheme: return QStringLiteral("Standard Settings");
    case kPresentationScheme: return QStringLiteral("Presentation Settings");
    default: return QStringLiteral("Custom Settings");
  }
}

TDesktopForm::TDesktopForm(VarLabSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
  setObjectName("DesktopForm");
  setWindowTitle("Custom Preferences");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl");
  for (const PreferencePage& page : PreferencePages()) {
    QWidget* widget = nullptr;
    if (page.number == kSystemPage) {
      system_page_ = new PreferencesSystemPage(pages_);
      widget = system_page_;
    } else {
      auto* color_page = new PreferencesColorPage(page, pages_);
      // Every colour page is connected, but only entries changed on the Time Diagram page go on to
      // a preview.
      connect(color_page, &PreferencesColorPage::entryChanged, this, [this, number = page.number](int entry) {
        if (number == kTimeDiagramPage) OnEntryChanged(entry);
      });
      // Slot page.number - 1 is used, so page numbers run from 1 to kPreferencePageCount; the
      // System page's slot stays null.
      color_pages_[static_cast<size_t>(page.number - 1)] = color_page;
      widget = color_page;
    }
    pages_->addTab(widget, ui::FromUtf8(page.title));
  }
  layout->addWidget(pages_);
  buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons_);
}

QPushButton* TDesktopForm::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }

PreferencesColorPage* TDesktopForm::ColorPage(int prefs_page) const {
  // Uses the same number - 1 slot as the constructor; any other page gives nullptr.
  return IsAppearancePage(prefs_page) ? color_pages_[static_cast<size_t>(prefs_page - 1)] : nullptr;
}

void TDesktopForm::Prepare(int prefs_page) {
  // A page number such as 0 or kPreferencePageCount + 1 falls back to the Time Diagram page.
  if (prefs_page < 1 || prefs_page > kPreferencePageCount) prefs_page = kTimeDiagramPage;
  prefs_page_ = prefs_page;
  // Relies on tab i holding page i + 1, that is, on PreferencePages() listing pages in number
  // order.
  for (int i = 0; i < pages_->count(); ++i) pages_->setTabVisible(i, i == prefs_page - 1);
  pages_->setCurrentIndex(prefs_page - 1);
  if (prefs_page == kSystemPage) {
    const std::string stored = settings_.System().ResultsDirectory(settings_.StartValues().results_dir);
    // A results folder source, when set, overrides the stored "Results directory".
    system_page_->Fill(ReadSystemPage(settings_.System(), results_dir_source_ ? results_dir_source_() : stored));
  } else {
    // Fills from the set in force, so under Standard or Presentation the page shows that set's
    // values with OK disabled.
    ColorPage(prefs_page)->Fill(settings_.ActiveRow());
  }
  setWindowTitle(PreferencesCaption(prefs_page, settings_.ActiveScheme()));
  OkButton()->setEnabled(prefs_page == kSystemPage || settings_.ActiveScheme() == kCustomScheme);
}

int TDesktopForm::Open(int prefs_page) {
  Prepare(prefs_page);
  return exec();
}

// Each call adds another connection; both charts must be non-null for a preview to happen, and
// they must outlive this dialog.
void TDesktopForm::SetPreviewCharts(ui::ChartWidget* rri_chart, ui::ChartWidget* pressure_chart) {
  connect(this, &TDesktopForm::timeDiagramPreview, this,
          [rri_chart, pressure_chart](int entry, const SettingsRow& edited) {
            if (rri_chart && pressure_chart) PreviewTimeDiagramEntry(edited, entry, *rri_chart, *pressure_chart);
          });
}

void TDesktopForm::OnEntryChanged(int entry) {
  // Only the set in force shows on the main window, and only Custom is edited.
  if (settings_.ActiveScheme() != kCustomScheme) return;
  // A copy: the settings stay untouched until OK, and only the page's entries are overlaid before
  // the preview.
  SettingsRow edited = settings_.Schemes().Row(kCustomScheme);
  ColorPage(kTimeDiagramPage)->Store(edited);
  emit timeDiagramPreview(entry, edited);
}

void TDesktopForm::accept() {
  // accept can also be reached without the OK button, so its disabled state is checked again here.
  if (!OkButton()->isEnabled()) return;
  if (prefs_page_ == kSystemPage) {
    // The set in force stays as it is: the System page has nothing to do
    // with appearance.
    const SystemPageValues stored = StoreSystemPage(settings_.System(), system_page_->Entered());
    emit systemStored(stored);
  } else {
    settings_.SetActiveScheme(kCustomScheme);
    // Store writes into the Custom row of the settings in place; entries not on this page keep
    // their values.
    ColorPage(prefs_page_)->Store(settings_.Schemes().Row(kCustomScheme));
  }
  QDialog::accept();
}

}  // namespace vx::varlab
