// The Preferences dialog and the Options menu commands on the offscreen
// platform, against a settings object of their own in a temporary program
// folder.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "varlab/settings/factory_defaults.h"
#include "varlab/ui/preferences/options_menu.h"
#include "varlab/ui/preferences/preferences_chart_appearance.h"
#include "varlab/ui/preferences/preferences_color_page.h"
#include "varlab/ui/preferences/preferences_dialog.h"
#include "varlab/ui/preferences/preferences_system_page.h"

namespace vx::varlab {
namespace {

// Runs `handle` on the next modal window (a colour or folder dialog) that
// comes up, then stops watching.
class NextModal : public QObject {
 public:
  // Polls every 5 ms for the active modal widget. The click that opens a colour or folder dialog
  // blocks in that dialog's own event loop, and that loop still delivers these timer events. So
  // the watcher must exist before the click, and the handler runs while the click is still inside
  // the call.
  explicit NextModal(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
    connect(&timer_, &QTimer::timeout, this, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      // The preferences dialog is itself a TDesktopForm, so it is passed over here and only the
      // dialog it opens reaches the handler.
      if (!modal || !modal->isVisible() || qobject_cast<TDesktopForm*>(modal)) return;
      // The timer stops before the handler runs, so the handler runs once even if it leaves the
      // dialog open. Each later click needs a new watcher.
      timer_.stop();
      handle_(modal);
    });
    timer_.start(5);
  }

 private:
  // The timer belongs to the watcher, so leaving the block that holds the watcher ends the
  // polling.
  QTimer timer_;
  std::function<void(QWidget*)> handle_;
};

// A swatch shows its colour as the Base colour of its palette, so the test reads the colour from
// there and not from the text.
QColor SwatchColor(QLineEdit* swatch) { return swatch->palette().color(QPalette::Base); }

}  // namespace

// Each slot works on a fresh temporary program folder and settings object, because Qt Test calls
// init before every test slot.
class PreferencesDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void SchemeCommandsCheckTheSetAndEnablePreferencesOnlyWithCustom();
  void OnlyTheRequestedPageShowsWithItsCaptionAndOkRule();
  void TimeDiagramColourPreviewsAtOnceAndOkChangesTheMainSeries();
  void CancelKeepsTheCustomSet();
  void PagesStoreCheckBoxesAndComboBoxes();
  void SystemPageWritesTheKeysAndCutsTheExtensions();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<VarLabSettings> settings_;
};

void PreferencesDialogTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // The settings are built for the edition that EditionFor returns for 'h'.
  settings_ = std::make_unique<VarLabSettings>(EditionFor('h'));
  // The folder is new and empty, so the loaded settings start from what LoadAtStart does when it
  // finds no files.
  settings_->LoadAtStart(PathFromUtf8(dir_->path().toStdString()), nullptr);
}

void PreferencesDialogTest::SchemeCommandsCheckTheSetAndEnablePreferencesOnlyWithCustom() {
  QMenu menu("&Options");
  // The main window builds its items before the commands are wired.
  QAction* pending = menu.addAction("&Standard");
  pending->setObjectName("Standard1");
  pending->setEnabled(false);
  TDesktopForm preferences(*settings_);
  int applied = 0;
  // The callback counts each time a set is applied, so the test can check that every scheme
  // command applies the set exactly once.
  OptionsMenu options(
      &menu, *settings_, preferences, [&applied] { ++applied; }, kTimeDiagramPage, true);
  QCOMPARE(options.Standard(), pending);
  QVERIFY(pending->isEnabled() && pending->isChecked());
  QVERIFY(!options.Preferences()->isEnabled());
  // Five actions in all, including the adopted item, shows that the adopted one was not
  // duplicated.
  QCOMPARE(menu.actions().size(), 5);

  // Triggering Presentation changes the active scheme in two places, the settings and the system
  // store's slot 0, and it checks only that item.
  options.Presentation()->trigger();
  QCOMPARE(settings_->ActiveScheme(), kPresentationScheme);
  QCOMPARE(settings_->System().ActiveScheme(0), kPresentationScheme);  // "screen"
  QVERIFY(options.Presentation()->isChecked() && !options.Standard()->isChecked());
  QVERIFY(!options.Preferences()->isEnabled());
  QCOMPARE(applied, 1);

  // After Custom the apply count is 2, and after Standard it is 3. Preferences is enabled only
  // while Custom is in force.
  options.Custom()->trigger();
  QVERIFY(options.Preferences()->isEnabled());
  QCOMPARE(settings_->System().ActiveScheme(0), kCustomScheme);
  options.Standard()->trigger();
  QVERIFY(!options.Preferences()->isEnabled());
  QCOMPARE(applied, 3);
}

void PreferencesDialogTest::OnlyTheRequestedPageShowsWithItsCaptionAndOkRule() {
  TDesktopForm dialog(*settings_);
  // Before any Prepare call, the dialog carries its default caption.
  QCOMPARE(dialog.windowTitle(), QString("Custom Preferences"));
  auto* tabs = dialog.findChild<QTabWidget*>("PageControl");
  QCOMPARE(tabs->count(), 9);
  const char* titles[] = {"Time Diagram", "Statistics", "Segmented Statistics", "System",      "Histogram",
                          "FFT",          "Trend",      "AR Spectrum",          "Scatterogram"};
  // Pages are numbered from 1, and tab index page - 1 holds page number page. Prepare leaves only
  // that tab visible. Under the Standard set it gives "System Settings" for the system page and
  // "Standard Settings" for every colour page. OK is enabled only on the system page, since the
  // Standard set cannot be edited.
  for (int page = 1; page <= 9; ++page) {
    dialog.Prepare(page);
    QCOMPARE(tabs->tabText(page - 1), QString(titles[page - 1]));
    for (int i = 0; i < tabs->count(); ++i) QCOMPARE(tabs->isTabVisible(i), i == page - 1);
    QCOMPARE(dialog.windowTitle(), QString(page == kSystemPage ? "System Settings" : "Standard Settings"));
    QCOMPARE(dialog.OkButton()->isEnabled(), page == kSystemPage);
  }
  // The caption names the set in force: here Presentation, and with Custom below. Only Custom
  // enables OK on a colour page.
  settings_->ChooseScheme(kPresentationScheme);
  dialog.Prepare(kFftPage);
  QCOMPARE(dialog.windowTitle(), QString("Presentation Settings"));
  settings_->ChooseScheme(kCustomScheme);
  dialog.Prepare(kFftPage);
  QCOMPARE(dialog.windowTitle(), QString("Custom Settings"));
  QVERIFY(dialog.OkButton()->isEnabled());
  // The FFT page: 16 colours, 4 check boxes, 6 combo boxes.
  PreferencesColorPage* fft = dialog.ColorPage(kFftPage);
  // Widget counts pin the layout of the FFT page, so adding or dropping a control on that page
  // breaks this check.
  QCOMPARE(fft->findChildren<QLineEdit*>().size(), 16);
  QCOMPARE(fft->findChildren<QCheckBox*>().size(), 4);
  QCOMPARE(fft->findChildren<QComboBox*>().size(), 6);
}

void PreferencesDialogTest::TimeDiagramColourPreviewsAtOnceAndOkChangesTheMainSeries() {
  settings_->ChooseScheme(kCustomScheme);
  ui::ChartWidget rri, pressure;
  rri.AddFastLine("RRI", Qt::black);
  for (const char* name : {"SBP", "MBP", "DBP", "PP"}) pressure.AddFastLine(name, Qt::black);
  // The charts start with the stored appearance, so the swatch, the preview pens and the settings
  // row all agree before the dialog opens.
  ApplyMainAppearance(settings_->MainWindowAppearance(), rri, pressure);

  TDesktopForm dialog(*settings_);
  // Without preview charts, colour changes would show only in the swatches.
  dialog.SetPreviewCharts(&rri, &pressure);
  dialog.Prepare(kTimeDiagramPage);
  dialog.show();
  PreferencesColorPage* page = dialog.ColorPage(kTimeDiagramPage);
  QLineEdit* rri_swatch = page->Swatch(kMainRriColor);
  const QColor before = SwatchColor(rri_swatch);
  // The swatch holds the stored entry as resolved by ResolveWinColor with an empty second
  // argument.
  QCOMPARE(before, ToQColor(ResolveWinColor(settings_->ActiveRow()[kMainRriColor], {})));

  const QColor chosen(12, 200, 34);
  QColor dialog_started_on;
  // One handler serves all three colour buttons. It notes the colour the dialog opened on, picks
  // `chosen` and accepts.
  auto choose = [&](QWidget* modal) {
    auto* colors = qobject_cast<QColorDialog*>(modal);
    QVERIFY(colors);
    dialog_started_on = colors->currentColor();
    colors->setCurrentColor(chosen);
    colors->accept();
  };
  {
    // The click returns only after the colour dialog closes, so the watcher can be dropped at the
    // end of the block.
    NextModal watcher(choose);
    page->findChild<QPushButton*>("ColorButton1")->click();
  }
  // The colour dialog opens on the swatch's current colour.
  QCOMPARE(dialog_started_on, before);
  QCOMPARE(SwatchColor(rri_swatch), chosen);
  // The preview shows on the RRI series at once; the set is not stored yet.
  QCOMPARE(rri.graph(0)->pen().color(), chosen);
  // A preview changes the chart only. The Custom row keeps its old value until OK is pressed.
  QVERIFY(settings_->ActiveRow()[kMainRriColor] != ToWinColor(ToRgb(chosen)));

  // MBP has no preview.
  const QColor mbp_before = pressure.graph(1)->pen().color();
  {
    NextModal watcher(choose);
    // "ColorButton13" is the MBP colour, which has no preview, so the pressure chart keeps its
    // pen.
    page->findChild<QPushButton*>("ColorButton13")->click();
  }
  QCOMPARE(pressure.graph(1)->pen().color(), mbp_before);
  // The grid previews on the RRI chart only.
  const QColor pressure_grid = pressure.xAxis->grid()->pen().color();
  {
    NextModal watcher(choose);
    // "ColorButton4" is the grid colour, which previews on the RRI chart's grid only.
    page->findChild<QPushButton*>("ColorButton4")->click();
  }
  QCOMPARE(rri.xAxis->grid()->pen().color(), chosen);
  QCOMPARE(pressure.xAxis->grid()->pen().color(), pressure_grid);
  page->findChild<QCheckBox*>("Check47")->setChecked(true);  // "Wider Pen"
  // "Wider Pen" previews as a pen width of 2.
  QCOMPARE(rri.graph(0)->pen().width(), 2);

  // OK stores the edited values into the Custom row and keeps Custom as the set in force.
  dialog.OkButton()->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(settings_->ActiveScheme(), kCustomScheme);
  QCOMPARE(settings_->Schemes().Row(kCustomScheme)[kMainRriColor], ToWinColor(ToRgb(chosen)));
  QCOMPARE(settings_->Schemes().Row(kCustomScheme)[kMainWiderPen], 1);
  // The caller applies the set: the main series take the new colours.
  rri.graph(0)->setPen(QPen(Qt::black));
  ApplyMainAppearance(settings_->MainWindowAppearance(), rri, pressure);
  QCOMPARE(rri.graph(0)->pen().color(), chosen);
  // MBP takes the chosen colour once the set is applied, even though it had no preview. The wider
  // pen and the grid reach the pressure chart at this point too.
  QCOMPARE(pressure.graph(1)->pen().color(), chosen);
  QCOMPARE(pressure.graph(0)->pen().width(), 2);
  QCOMPARE(pressure.xAxis->grid()->pen().color(), chosen);
  QCOMPARE(rri.axisRect()->backgroundBrush().color(),
           ToQColor(ResolveWinColor(settings_->ActiveRow()[kMainBackWallColor], {})));
}

void PreferencesDialogTest::CancelKeepsTheCustomSet() {
  settings_->ChooseScheme(kCustomScheme);
  // A copy of the row is taken before editing, so the check after reject compares against the
  // untouched values.
  const SettingsRow custom = settings_->Schemes().Row(kCustomScheme);
  TDesktopForm dialog(*settings_);
  dialog.Prepare(kScatterogramPage);
  dialog.show();
  // Changing a check box and then rejecting must leave the stored Custom row equal to the copy.
  dialog.ColorPage(kScatterogramPage)->findChild<QCheckBox*>("Check60")->setChecked(true);
  dialog.reject();
  QVERIFY(settings_->Schemes().Row(kCustomScheme) == custom);
}

void PreferencesDialogTest::PagesStoreCheckBoxesAndComboBoxes() {
  settings_->ChooseScheme(kCustomScheme);
  TDesktopForm dialog(*settings_);
  dialog.Prepare(kHistogramPage);
  dialog.show();
  PreferencesColorPage* page = dialog.ColorPage(kHistogramPage);
  // Checking "Check162" disables "Combo165". Each entry is stored at the row index given by its
  // widget's number, as the custom[162], [163] and [158] checks show.
  auto* rect_gradient = page->findChild<QCheckBox*>("Check162");
  auto* pattern = page->findChild<QComboBox*>("Combo165");
  QVERIFY(pattern->isEnabled());
  rect_gradient->setChecked(true);
  QVERIFY(!pattern->isEnabled());
  page->findChild<QComboBox*>("Combo158")->setCurrentIndex(4);  // "From Center"
  page->findChild<QCheckBox*>("Check163")->setChecked(true);    // "Stairs"
  dialog.OkButton()->click();
  const SettingsRow& custom = settings_->Schemes().Row(kCustomScheme);
  QCOMPARE(custom[162], 1);
  QCOMPARE(custom[163], 1);
  QCOMPARE(custom[158], 4);
  // OK writes the whole row, yet an entry from another page keeps its factory value.
  QCOMPARE(custom[kMainRriColor], FactoryCustomScheme()[kMainRriColor]);  // another page's entry
}

void PreferencesDialogTest::SystemPageWritesTheKeysAndCutsTheExtensions() {
  QTemporaryDir results;
  TDesktopForm dialog(*settings_);
  // The results path field starts from this source, not from a stored value, as the check on
  // "ResultsPath" shows.
  dialog.SetResultsDirSource([] { return std::string("/current/results"); });
  SystemPageValues signalled;
  // The captured copy lets the test check that the values emitted on OK match the ones stored.
  connect(&dialog, &TDesktopForm::systemStored, this, [&signalled](const SystemPageValues& v) { signalled = v; });
  dialog.Prepare(kSystemPage);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("System Settings"));
  auto* path = dialog.findChild<QLineEdit*>("ResultsPath");
  QCOMPARE(path->text(), QString("/current/results"));
  {
    NextModal watcher([&](QWidget* modal) {
      auto* folders = qobject_cast<QFileDialog*>(modal);
      QVERIFY(folders);
      folders->setDirectory(results.path());
      folders->selectFile(results.path());
      // QFileDialog's accept is called through QDialog so that the folder selected above is taken
      // as a plain accept.
      static_cast<QDialog*>(folders)->accept();
    });
    dialog.findChild<QPushButton*>("ModifyResultsPath")->click();
  }
  // Comparing as QDir lets differences in separators or a trailing slash pass.
  QCOMPARE(QDir(path->text()), QDir(results.path()));
  dialog.findChild<QLineEdit*>("TextExtension")->setText("out");
  // "abcde" comes back as "ABCD" and "out" as "OUT". Extensions are stored upper-cased and cut to
  // four characters.
  dialog.findChild<QLineEdit*>("FinometerExtension")->setText("abcde");
  // Choosing "No" and "Letter" maps to SavePolicy::kDiscard and ReportFormat 1.
  for (QRadioButton* radio : dialog.SystemPage()->findChildren<QRadioButton*>())
    if (radio->text() == "No" || radio->text() == "Letter") radio->setChecked(true);
  dialog.OkButton()->click();

  const SettingsStore& system = settings_->System();
  QCOMPARE(QString::fromStdString(system.TextExtension()), QString("OUT"));
  QCOMPARE(QString::fromStdString(system.FinometerExtension()), QString("ABCD"));
  QCOMPARE(system.SaveSettingsPolicy(), SavePolicy::kDiscard);
  QCOMPARE(system.ReportFormat(), 1);
  QCOMPARE(QDir(QString::fromStdString(system.ResultsDirectory())), QDir(results.path()));
  QCOMPARE(QString::fromStdString(signalled.text_extension), QString("OUT"));
  QCOMPARE(QString::fromStdString(signalled.finometer_extension), QString("ABCD"));
  QCOMPARE(settings_->ActiveScheme(), kStandardScheme);  // the set in force stays
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::PreferencesDialogTest)
#include "preferences_dialog_test.moc"
