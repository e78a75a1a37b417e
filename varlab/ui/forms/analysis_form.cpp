/*
 * Builds the frame shared by the analysis forms: a zero-margin vertical layout holding an
 * in-window menu bar, a JumpSpeedBar and a client widget that a subclass fills. The speed bar's
 * command buttons trigger the matching menu items, so both routes run the same slot. Most commands
 * forward to AnalysisHost and then replot the form's charts, while the virtual hooks supply the
 * report, charts, appearance and layout. Report previews are kept in a function-local static, one
 * per analysis kind, so every form of the same kind shares one preview.
 */
#include "varlab/ui/forms/analysis_form.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QVBoxLayout>
#include <array>
#include <filesystem>

#include "common/text_file.h"
#include "common/ui/busy_cursor.h"
#include "common/ui/chart_export.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/program_start.h"
#include "common/ui/report_output.h"
#include "common/ui/text_codec.h"
#include "varlab/analysis/analysis_jump.h"
#include "varlab/analysis/statistics.h"
#include "varlab/settings/main_window_texts.h"
#include "varlab/ui/forms/analysis_forms.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/chart_properties_dialog.h"
#include "varlab/ui/forms/form_layout.h"
#include "varlab/ui/preferences/options_menu.h"

namespace vx::varlab {
namespace {

// A report format value of 1 selects Letter paper; every other value gives A4.
constexpr int kLetterFormat = 1;

// One preview at a time per form kind: a request while one is being built or
// shown is ignored, also from a new form of the same kind.
ui::ReportPreview& PreviewOf(AnalysisKind kind) {
  // The array outlives every form; at() throws for a kind not below kAnalysisKindCount.
  static std::array<ui::ReportPreview, kAnalysisKindCount> previews;
  return previews.at(static_cast<size_t>(kind));
}

}  // namespace

AnalysisForm::AnalysisForm(AnalysisHost& host, const AnalysisFormOptions& options, QWidget* parent)
    : QWidget(parent), host_(host), options_(options) {
  setWindowTitle(options_.caption);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu_bar_ = new QMenuBar(this);
  menu_bar_->setObjectName("MainMenu");
  // The form's menus stand in the window, not in a global menu bar.
  menu_bar_->setNativeMenuBar(false);
  layout->setMenuBar(menu_bar_);
  // Menus must exist before the buttons below, because each button finds its menu item by object
  // name.
  BuildMenus();

  std::vector<QAction*> commands;
  auto command_button = [&](const char* item, const char* name, const QString& caption, const QString& hint) {
    QAction* menu_item = findChild<QAction*>(item);
    // A missing item gets no button, e.g. "FileSaveAsItem" when results_file is false.
    if (!menu_item) return;
    auto* button = new QAction(caption, this);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Connecting to the menu item's trigger makes the button behave exactly like choosing the menu
    // command.
    connect(button, &QAction::triggered, menu_item, &QAction::trigger);
    commands.push_back(button);
  };
  command_button("Exit1", "SbExit", "Exit", "Exit");
  command_button("FileSaveAsItem", "SbSave", "Save As", "Save As");
  command_button("PrintForm1", "SbPrint", "Print", "Print");
  command_button("PrintPreview1", "SbPreview", "Preview", "Print Preview");
  command_button("Open1", "SbOpen", "Open", "Open");
  speed_bar_ = new JumpSpeedBar(options_.kind, commands, options_.channels, this);
  layout->addWidget(speed_bar_);
  connect(speed_bar_, &JumpSpeedBar::dareRequested, this, &AnalysisForm::sbTDClick);
  connect(speed_bar_, &JumpSpeedBar::jumpRequested, this, [this](AnalysisKind kind) { JumpTo(kind); });
  connect(speed_bar_, &JumpSpeedBar::channelChosen, this, &AnalysisForm::SetBPChannel);
  // The speed bar starts on the BP channel kept in the application settings.
  speed_bar_->ShowChannel(host_.AppSettings().BPChannel());

  client_ = new QWidget(this);
  client_->setObjectName("Client");
  client_->setAutoFillBackground(true);
  // A stretch of 1 gives the client all height left over by the menu bar and speed bar.
  layout->addWidget(client_, 1);
}

AnalysisForm::~AnalysisForm() = default;

QAction* AnalysisForm::AddCommand(QMenu* menu, const QString& caption, const QString& name) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

void AnalysisForm::BuildMenus() {
  QMenu* file = menu_bar_->addMenu("&File");
  file->setObjectName("File1");
  connect(AddCommand(file, "&Open", "Open1"), &QAction::triggered, this, &AnalysisForm::SbOpenClick);
  if (options_.results_file)
    connect(AddCommand(file, "&Save As...", "FileSaveAsItem"), &QAction::triggered, this, [this] { SaveResults(); });
  if (options_.chart_commands) {
    file->addSeparator();
    connect(AddCommand(file, "Save RRI as BMP File", "SaveRRIasBMPFile1"), &QAction::triggered, this,
            [this] { SaveChartAsBmp(UpperChart()); });
    connect(AddCommand(file, "Save BP as BMP File", "SaveBPasBMPFile1"), &QAction::triggered, this,
            [this] { SaveChartAsBmp(LowerChart()); });
    connect(AddCommand(file, "Copy RRI to Clipboard", "CopyRRItoClipboard1"), &QAction::triggered, this,
            [this] { CopyChartToClipboard(UpperChart()); });
    connect(AddCommand(file, "Copy BP to Clipboard", "CopyBPtoClipboard1"), &QAction::triggered, this,
            [this] { CopyChartToClipboard(LowerChart()); });
  }
  file->addSeparator();
  connect(AddCommand(file, "&Print", "PrintForm1"), &QAction::triggered, this, &AnalysisForm::PrintForm1Click);
  connect(AddCommand(file, "Print Pre&view", "PrintPreview1"), &QAction::triggered, this,
          &AnalysisForm::PrintPreview1Click);
  connect(AddCommand(file, "Save Report as P&DF...", "SaveReportAsPdf1"), &QAction::triggered, this,
          &AnalysisForm::SaveReportAsPdfClick);
  connect(AddCommand(file, "P&rinter Setup", "PrinterSetup1"), &QAction::triggered, this,
          &AnalysisForm::PrinterSetup1Click);
  file->addSeparator();
  connect(AddCommand(file, "Clo&se", "Close1"), &QAction::triggered, this, &AnalysisForm::sbTDClick);
  connect(AddCommand(file, "Exit", "Exit1"), &QAction::triggered, this, &AnalysisForm::SbExitClick);

  options_menu_ = menu_bar_->addMenu("&Options");
  options_menu_->setObjectName("Options1");
  scheme_commands_ = new OptionsMenu(
      options_menu_, host_.AppSettings(), host_.PreferencesDialog(), [this] { Opcija(); }, options_.prefs_page, false);
  if (options_.chart_commands) {
    options_menu_->addSeparator();
    connect(AddCommand(options_menu_, "RRI Chart Editor", "RRIChartEditor1"), &QAction::triggered, this,
            [this] { EditChart(UpperChart()); });
    connect(AddCommand(options_menu_, "BP Chart Editor", "BPChartEditor1"), &QAction::triggered, this,
            [this] { EditChart(LowerChart()); });
  }

  QMenu* help = menu_bar_->addMenu("&Help");
  help->setObjectName("Help1");
  connect(AddCommand(help, "Help Contents", "HelpContents1"), &QAction::triggered, this,
          &AnalysisForm::HelpContentsClick);
  connect(AddCommand(help, "About", "About1"), &QAction::triggered, this, [this] { host_.AboutClick(); });
}

QMenu* AnalysisForm::AddMenu(const QString& title, const QString& name) {
  auto* menu = new QMenu(title, menu_bar_);
  menu->setObjectName(name);
  // Inserting before the Options menu's action keeps Options and Help last; several AddMenu calls
  // appear in call order, each before Options.
  menu_bar_->insertMenu(options_menu_->menuAction(), menu);
  return menu;
}

void AnalysisForm::sbTDClick() { host_.Timedomainplot1Click(); }

void AnalysisForm::SbOpenClick() {
  host_.FileOpen();
  // After opening a file the host is sent back to the time-domain view.
  host_.Timedomainplot1Click();
}

void AnalysisForm::SbExitClick() {
  // The host is called in a fixed order: time-domain view, exit, main chart repaint, then the
  // time-domain view once more.
  host_.Timedomainplot1Click();
  host_.ExitClick();
  host_.RepaintMainCharts();
  host_.Timedomainplot1Click();
}

bool AnalysisForm::JumpTo(AnalysisKind kind) {
  // A jump to the form's own kind, or to one not offered, returns false without any message.
  if (kind == options_.kind || !AnalysisOffered(kind)) return false;
  const BeatSeriesStore& store = host_.Store();
  // The guard gets the number of Tseg segments between Tmin and Tmax and the current window's
  // first and last samples.
  const AnalysisJumpState state{CountTimeSegments(store.Tmin, store.Tmax, store.Tseg), store.WinFirstSample,
                                store.WinLastSample};
  if (const auto refusal = CheckAnalysisJump(options_.kind, kind, state)) {
    // A refusal is shown as a warning or as information, as the refusal says, and the jump returns
    // false.
    ui::ShowMessage(this, refusal->warning ? ui::MessageKind::kWarning : ui::MessageKind::kInformation,
                    ui::FromUtf8(refusal->text));
    return false;
  }
  return host_.OpenAnalysis(kind);
}

void AnalysisForm::SetBPChannel(int channel) {
  // A channel outside kFirstBPChannel to kLastBPChannel is not stored, but it is still shown and
  // ChannelChanged still runs.
  if (channel >= kFirstBPChannel && channel <= kLastBPChannel) host_.AppSettings().SetBPChannel(channel);
  speed_bar_->ShowChannel(channel);
  ChannelChanged();
}

void AnalysisForm::Opcija() {
  // The menu check marks and Preferences are synchronised before the form applies the active
  // settings row.
  scheme_commands_->Sync();
  ApplyAppearance(host_.AppSettings().ActiveRow());
}

ui::PaperSize AnalysisForm::ReportPaper() const {
  return host_.AppSettings().System().ReportFormat(0) == kLetterFormat ? ui::PaperSize::kLetter : ui::PaperSize::kA4;
}

ui::ReportPage AnalysisForm::Report() {
  ui::ReportPage page = BuildReport();
  // The report format setting overrides any paper size that BuildReport chose.
  page.paper = ReportPaper();
  return page;
}

bool AnalysisForm::PreviewBusy() const { return PreviewOf(options_.kind).Busy(); }

void AnalysisForm::PrintForm1Click() {
  ui::PrintReport(this, host_.ReportPrinter(), Report());
  RepaintCharts();
}

void AnalysisForm::PrintPreview1Click() {
  // A second preview request while one is being built or shown returns at once.
  if (PreviewBusy()) return;
  // The busy cursor sits in an optional so the page builder can drop it as soon as the page is
  // ready, before the preview appears; otherwise it ends with this function.
  std::optional<ui::BusyCursor> busy(std::in_place);
  PreviewOf(options_.kind).Show(this, host_.ReportPrinter(), [this, &busy] {
    ui::ReportPage page = Report();
    busy.reset();
    return page;
  });
  RepaintCharts();
}

bool AnalysisForm::SaveReportAsPdf(const QString& path) {
  if (!ui::SaveReportAsPdf(Report(), path)) {
    // On failure the message names the path that could not be written, and false is returned.
    ui::ShowError(this, ui::CannotWriteMessage(path));
    return false;
  }
  return true;
}

void AnalysisForm::SaveReportAsPdfClick() {
  const BeatSeriesStore& store = host_.Store();
  // The suggestion is the results folder plus the data file title with a .pdf extension, e.g.
  // "rec01.csv" becomes "rec01.pdf" in ResultsDir.
  const std::filesystem::path suggested =
      PathFromUtf8(store.ResultsDir) / PathFromUtf8(store.DataFileTitle).replace_extension(".pdf");
  const QString path = ui::AskReportPdfPath(this, ui::QStringFromPath(suggested));
  // An empty path means the user cancelled, and then nothing is saved; the charts are repainted
  // either way.
  if (!path.isEmpty()) SaveReportAsPdf(path);
  RepaintCharts();
}

void AnalysisForm::PrinterSetup1Click() {
  ui::PrinterSetup(this, host_.ReportPrinter());
  RepaintCharts();
}

void AnalysisForm::SaveChartAsBmp(ui::ChartWidget* chart) {
  ui::SaveChartBitmapAs(this, chart, ui::FromUtf8(host_.Store().ResultsDir));
  RepaintCharts();
}

void AnalysisForm::CopyChartToClipboard(ui::ChartWidget* chart) {
  // Forms without this chart return nullptr from the hook, and then nothing is copied.
  if (!chart) return;
  ui::CopyChartToClipboard(chart);
}

void AnalysisForm::EditChart(ui::ChartWidget* chart) {
  if (!chart) return;
  ChartPropertiesDialog dialog(chart, this);
  // The properties dialog is modal and edits the chart passed in.
  dialog.exec();
}

void AnalysisForm::HelpContentsClick() {
  const EditionRow& edition = host_.Edition();
  // The help program is looked for relative to the program folder, under the edition's
  // help_program name.
  const auto program = ui::FindProgramFile(host_.ProgramFolder() / PathFromUtf8(edition.help_program));
  if (!program) {
    // A missing help program only produces an information message.
    ui::ShowInformation(this, ui::FromUtf8(HelpNotInstalledMessage(edition)));
    return;
  }
  if (!ui::StartProgramDetached(*program, ui::QStringFromPath(*program)))
    ui::ShowError(this, ui::FromUtf8(ProgramNotStartedMessage(PathToUtf8(*program))));
}

void AnalysisForm::ResetResultsPosition(QWidget* table) {
  // The position depends on the client area's current size and the table's width, so calling it
  // again after a resize places the table for the new size.
  const PixelPoint at = vx::varlab::ResultsResetPosition(client_->width(), client_->height(), table->width());
  table->move(at.x, at.y);
}

void AnalysisForm::ResetTablePositions(QWidget* first, QWidget* second) {
  const PixelPoint a = FirstTableResetPosition(client_->width(), client_->height(), first->width());
  const PixelPoint b = SecondTableResetPosition(client_->width(), client_->height(), second->width());
  first->move(a.x, a.y);
  second->move(b.x, b.y);
}

void AnalysisForm::PlaceResultsHome(QWidget* table) {
  const PixelPoint at = ResultsHomePosition(client_->width(), client_->height(), table->width(), table->height());
  table->move(at.x, at.y);
}

void AnalysisForm::RepaintCharts() {
  // A null chart from either hook is skipped.
  for (ui::ChartWidget* chart : {UpperChart(), LowerChart()})
    if (chart) chart->replot();
}

void AnalysisForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The base handler runs first, then the subclass lays its widgets out for the new size.
  Velikost();
}

}  // namespace vx::varlab
