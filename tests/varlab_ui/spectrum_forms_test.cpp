// The FFT form on the offscreen platform, hosted by the stand-in main window:
// its results files against varlab-cli, its dialogs and their refusals, the
// channel buttons, the jump guard, a constant series and the report papers.
#include <qcustomplot.h>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <sstream>

#include "common/number_format.h"
#include "common/text_file.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "tests/varlab_ui/analysis_form_host.h"
#include "tests/varlab_ui/modal_script.h"
#include "tools/beatgen/beat_list_generator.h"
#include "varlab/cli/cli_commands.h"
#include "varlab/cli/window_options.h"
#include "varlab/ui/forms/ar_an_form.h"
#include "varlab/ui/forms/area_dlg_form.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/scat_form.h"

namespace vx::varlab {
namespace {

// The file is read in binary mode, so line ends stay as written and the comparison with the tool's
// output is byte for byte.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What every analysis report page keeps: charts and tables inside the paper
// above the footer line and clear of each other, the time chart, the footer
// with the analysis date and version, no text below 7 pt.
void CheckReportPage(const ui::ReportPage& page, const QStringList& charts) {
  // 10 mm at the bottom of the paper are kept for the footer, so every chart and table box must
  // end above that line.
  const QSizeF paper = ui::PaperSizeMm(page.paper);
  std::vector<std::pair<QString, QRectF>> boxes;
  for (const auto& chart : page.charts) boxes.emplace_back(chart.name, chart.rect_mm);
  for (const auto& table : page.tables) boxes.emplace_back(table.name, table.rect_mm);
  // Each pair of boxes is tested once, with j > i. The failure message names both boxes.
  for (size_t i = 0; i < boxes.size(); ++i) {
    QVERIFY2(boxes[i].second.bottom() <= paper.height() - 10 && boxes[i].second.right() <= paper.width(),
             qPrintable(boxes[i].first));
    for (size_t j = i + 1; j < boxes.size(); ++j)
      QVERIFY2(!boxes[i].second.intersects(boxes[j].second), qPrintable(boxes[i].first + " / " + boxes[j].first));
  }
  QStringList names;
  for (const auto& chart : page.charts) {
    names << chart.name;
    // Every chart must be taller than 25 mm and must carry a chart object. The name list must then
    // match `charts` in order.
    QVERIFY2(chart.rect_mm.height() > 25, qPrintable(chart.name));
    QVERIFY(chart.chart);
  }
  QCOMPARE(names, charts);
  QVERIFY(page.Text("Footer") && page.Text("Footer")->text.startsWith("Analysed "));
  QVERIFY(page.Text("Footer")->text.endsWith("Ver. 0.1.0"));
  for (const auto& text : page.texts) QVERIFY2(text.font.point_size >= 7, qPrintable(text.name));
  for (const auto& table : page.tables) QVERIFY2(table.font.point_size >= 7, qPrintable(table.name));
}

}  // namespace

class SpectrumFormsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void SaveAsWritesTheBytesOfTheCommandLineTool();
  void AreaLimitsRefusalsKeepTheBandsInForce();
  void SmoothIndexOutsideTheRangeIsRefused();
  void ChannelChangeLeavesTheRriSpectrum();
  void JumpNeedsSixtyFourSamples();
  void ConstantSeriesShowsUnavailableValues();
  void ReportPrintsOnBothPapers();
  void ArFormWritesTheBytesOfTheCommandLineTool();
  void ArModelOrderAndGuard();
  void SpectralAxisScalesLastThroughTheSettingsFiles();
  void PoincareFormWritesTheBytesOfTheCommandLineTool();

 private:
  std::filesystem::path Dir(const char* name) const { return PathFromUtf8(dir_->path().toStdString()) / name; }
  // Opens the record with the window of `to_s` seconds as varlab-cli does.
  void Open(std::vector<std::string> window_args) {
    tools::BeatListParameters parameters;
    parameters.duration_s = 300;
    tools::WriteBeatFile(Dir("rec01.BRH"), tools::GenerateBeatList(parameters));
    window_args.insert(window_args.begin(), PathToUtf8(Dir("rec01.BRH")));
    cli::AnalysisOptions options;
    // ParseAnalysisOptions returns a false value on success, so a true result fails the test.
    QVERIFY(!cli::ParseAnalysisOptions(window_args, {}, options));
    std::ostringstream err;
    auto opened = cli::OpenAnalysisWindow(options, err);
    QVERIFY2(opened, err.str().c_str());
    opened_ = std::make_unique<cli::OpenedFile>(std::move(*opened));
    // Results go to the temporary folder. Dir("") yields that folder's path.
    opened_->store->ResultsDir = PathToUtf8(Dir(""));
    // The host reads its settings from the "program" folder, which init created empty.
    host_ = std::make_unique<FormHost>(*opened_->store, Dir("program"));
    // The bands of the settings, as the main window hands them to the store.
    const FrequencyBands& bands = host_->AppSettings().StartValues().bands;
    // The store gets the settings' band limits before any form opens, so forms start from the same
    // bands as the tool.
    opened_->store->BandMin = bands.min_hz;
    opened_->store->BandMax = bands.max_hz;
    opened_->store->BandEnabled = bands.enabled;
    host_->resize(1100, 800);
    host_->show();
  }
  // The cast yields null if the open form is not an FFT form. Callers check this with QVERIFY.
  TFFTAnForm* OpenFft() {
    host_->OpenAnalysis(AnalysisKind::kFft);
    return qobject_cast<TFFTAnForm*>(host_->OpenForm());
  }
  // Runs a command in-process on the same record. On failure it returns "failed: " plus the error
  // text, so a byte comparison fails and shows the reason.
  std::string Cli(std::vector<std::string> args, cli::CommandFunction run = cli::RunFft) {
    args.insert(args.begin(), PathToUtf8(Dir("rec01.BRH")));
    std::ostringstream out, err;
    cli::CommandContext context{args, out, err};
    if (run(context) != 0) return "failed: " + err.str();
    return out.str();
  }
  TARAnForm* OpenAr() {
    host_->OpenAnalysis(AnalysisKind::kAutoregressive);
    return qobject_cast<TARAnForm*>(host_->OpenForm());
  }

  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<cli::OpenedFile> opened_;
  std::unique_ptr<FormHost> host_;
};

// The host is reset before the store it was built on. The old temporary folder goes only after
// both are gone.
void SpectrumFormsTest::init() {
  host_.reset();
  opened_.reset();
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  std::filesystem::create_directories(Dir("program"));
}

void SpectrumFormsTest::SaveAsWritesTheBytesOfTheCommandLineTool() {
  Open({"--from", "20", "--to", "80"});
  TFFTAnForm* form = OpenFft();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("FFT"));
  // A 20–80 s window gives an FFT length of 512.
  QCOMPARE(form->Result().FftLength, 512);
  QVERIFY(form->Footer().endsWith("res.=0.0195 Hz/line)"));
  // Each setter has a matching flag in the Cli call below: window 9 is "--window 9", kind 3 is
  // "power", area source 1 is "smoothed", and normalized units is "--nu".
  form->SetWindowIndex(9);
  form->SetSpectrumKind(3);
  form->SetAreaSource(1);
  form->SetNormalizedUnits(true);
  const std::pair<spectral::SpectrumFileKind, const char*> files[] = {
      {spectral::SpectrumFileKind::kDensity, "density"},
      {spectral::SpectrumFileKind::kAreaTable, "area"},
      {spectral::SpectrumFileKind::kAreaTableNoHeader, "area-noheader"}};
  // The low normalized frequency goes to the tool through std::to_string, which writes six
  // decimals.
  const double nu_low = form->State().NuLowFreq;
  for (const auto& [kind, name] : files) {
    // All three file kinds are written to the same path. After the loop it holds the table without
    // a header, which the check on " LF" relies on.
    const auto path = Dir("fft.txt");
    QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path), kind));
    const std::string expected = Cli({"--from", "20", "--to", "80", "--window", "9", "--kind", "power", "--area",
                                      "smoothed", "--nu", "--nu-low", std::to_string(nu_low), "--file", name});
    QCOMPARE(FileBytes(path), expected);
  }
  QVERIFY(FileBytes(Dir("fft.txt")).find(" LF") == std::string::npos);  // no header, band lines only

  // Cursor read-outs: the line at or below the cursor on the line plot, "cursor" outside.
  const spectral::FftPassResult& r = form->Result();
  form->ShowReadouts(10.7 * r.df);
  QCOMPARE(form->findChild<QLabel*>("freqLabel")->text(), QString::fromStdString(FormatFixed(10.7 * r.df, 3)));
  QCOMPARE(form->findChild<QLabel*>("SpectrumLabel")->text(),
           QString::fromStdString(FormatFixed(r.rri.plotted[10], 6)));
  QCOMPARE(form->findChild<QLabel*>("bSpectrumLabel")->text(),
           QString::fromStdString(FormatFixed(r.bp.plotted[10], 6)));
  // With no cursor, the value labels show "cursor".
  form->ShowReadouts(std::nullopt);
  QCOMPARE(form->findChild<QLabel*>("SpectrumLabel")->text(), QString("cursor"));
}

void SpectrumFormsTest::AreaLimitsRefusalsKeepTheBandsInForce() {
  Open({});
  TFFTAnForm* form = OpenFft();
  const spectral::BandLimits before = form->State().Bands;
  const double lf_power = form->Result().rri.powers.absolute[spectral::kLf];
  ModalScript script;
  bool stayed_open = false;
  // All steps run inside one dialog. With every band off, accept is refused with the 'ENABLED'
  // message. An LF minimum of 0.03 then overlaps VLF. A VLF minimum of 0.05 then makes max < min.
  // The final reject stores nothing.
  script.Then([&](QDialog* dialog) {
    for (int b = 0; b < spectral::kBandCount; ++b)
      dialog->findChild<QCheckBox*>(QString("CheckInt%1").arg(b))->setChecked(false);
    dialog->accept();
    // This is read right after the refused accept, to show the dialog stays open on an error.
    stayed_open = dialog->isVisible();
    // Overlapping VLF and LF.
    for (int b = 0; b < spectral::kBandCount; ++b)
      dialog->findChild<QCheckBox*>(QString("CheckInt%1").arg(b))->setChecked(true);
    dialog->findChild<QLineEdit*>("f2minEdit")->setText("0.0300");
    dialog->accept();
    dialog->findChild<QLineEdit*>("f1minEdit")->setText("0.0500");
    dialog->accept();
    dialog->reject();
  });
  // The dialog runs modally inside this call. The script answers it, and the message boxes are
  // recorded in order.
  form->SetLimits1Click();
  QVERIFY(stayed_open);
  QCOMPARE(script.messages,
           QStringList({"Error: Invalid 'ENABLED' entry!", "Error: Invalid LF SCALE entry!   (f_LF_min < f_VLF_max)",
                        "Error: Invalid VLF SCALE entry!   (max<min)"}));
  // After the refusals and the reject, the bands and the LF power are as before.
  QCOMPARE(form->State().Bands.BandMin, before.BandMin);
  QCOMPARE(form->State().Bands.BandEnabled, before.BandEnabled);
  QCOMPARE(form->Result().rri.powers.absolute[spectral::kLf], lf_power);

  // Sound limits are taken, stored with the store's bands and computed.
  script.Then([](QDialog* dialog) {
    dialog->findChild<QLineEdit*>("f2maxEdit")->setText("0.2000");
    dialog->findChild<QLineEdit*>("f3minEdit")->setText("0.2000");
    dialog->accept();
  });
  form->SetLimits1Click();
  QCOMPARE(form->State().Bands.BandMax[spectral::kLf], 0.2);
  QCOMPARE(opened_->store->BandMax[spectral::kLf], 0.2);
  QVERIFY(form->Result().rri.powers.absolute[spectral::kLf] > lf_power);
}

void SpectrumFormsTest::SmoothIndexOutsideTheRangeIsRefused() {
  Open({});
  TFFTAnForm* form = OpenFft();
  ModalScript script;
  script.Then([](QDialog* dialog) {
    auto* field = dialog->findChild<QLineEdit*>("IndexEdit");
    // 0 and 101 are each refused with a message while the same dialog stays open, and so is "x".
    // "7" is then taken and closes the dialog, so only one dialog is recorded.
    for (const char* typed : {"0", "101", "x"}) {
      field->setText(typed);
      dialog->accept();
    }
    field->setText("7");
    dialog->accept();
  });
  form->SetIndex1Click();
  QCOMPARE(script.dialogs, QStringList{"Smooth Index"});
  QCOMPARE(script.messages, QStringList({"Error: Invalid entry!", "Error: Invalid entry!", "Error: Invalid entry!"}));
  QCOMPARE(form->State().SmoothIndex, 7);
  // The smoothing starts at the accepted index.
  QCOMPARE(form->Result().rri.smoothed_first, 7);
}

void SpectrumFormsTest::ChannelChangeLeavesTheRriSpectrum() {
  Open({});
  TFFTAnForm* form = OpenFft();
  const std::vector<double> rri = form->Result().rri.spectrum;
  const std::vector<double> sbp = form->Result().bp.spectrum;
  // Channel 3 is DBP. Only the BP spectrum is computed again, and the label and the lower axis
  // title follow the channel.
  form->SetBPChannel(3);
  QCOMPARE(form->Result().rri.spectrum, rri);
  QVERIFY(form->Result().bp.spectrum != sbp);
  QCOMPARE(form->findChild<QLabel*>("Label12")->text(), QString("DBP"));
  QVERIFY(form->LowerChart()->LeftAxisTitle().startsWith("DBP Power SD"));
}

void SpectrumFormsTest::JumpNeedsSixtyFourSamples() {
  Open({});
  host_->OpenAnalysis(AnalysisKind::kStatistics);
  BeatSeriesStore& store = *opened_->store;
  store.WinFirstSample = 100;
  store.WinLastSample = 163;  // 63 apart
  // The script must exist before JumpTo, to answer the warning box that the refused jump opens.
  ModalScript script;
  // Samples 100 to 163 are 63 apart, which is too short, so the jump is refused.
  QVERIFY(!host_->OpenForm()->JumpTo(AnalysisKind::kFft));
  QCOMPARE(script.messages, QStringList{"Warning: Selected file is too short for FFT Analysis!"});
  store.WinLastSample = 164;
  // The sample count is set to match 100..164 inclusive, which is 65. The jump then succeeds, and
  // the FFT uses a length of 32.
  store.WinSampleCount = 65;
  QVERIFY(host_->OpenForm()->JumpTo(AnalysisKind::kFft));
  auto* form = qobject_cast<TFFTAnForm*>(host_->OpenForm());
  QVERIFY(form);
  QCOMPARE(form->Result().FftLength, 32);
}

void SpectrumFormsTest::ConstantSeriesShowsUnavailableValues() {
  Open({});
  // Every RRI sample is set to 850, which leaves no variability. The LF/HF label and the last
  // table row show "n/a", and saving the density file must still succeed.
  std::fill(opened_->store->SampRRI.begin(), opened_->store->SampRRI.end(), 850.0f);
  TFFTAnForm* form = OpenFft();
  QVERIFY(form);
  form->SetNormalizedUnits(true);
  QCOMPARE(form->findChild<QLabel*>("LabelLFHF")->text(), QString("n/a"));
  QTableWidget* table = form->ResultsTable(0);
  QCOMPARE(table->item(table->rowCount() - 1, 3)->text(), QString("n/a"));
  const auto path = Dir("constant.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path), spectral::SpectrumFileKind::kDensity));
}

void SpectrumFormsTest::ReportPrintsOnBothPapers() {
  Open({});
  TFFTAnForm* form = OpenFft();
  // Format 0 is A4 and format 1 is Letter. Each report is built again after the setting changes.
  for (int format : {0, 1}) {
    host_->AppSettings().System().SetReportFormat(format);
    const ui::ReportPage page = form->Report();
    QCOMPARE(page.paper, format == 1 ? ui::PaperSize::kLetter : ui::PaperSize::kA4);
    QCOMPARE(page.Text("Title")->text, QString("FFT Analysis"));
    QVERIFY(page.Table("RRITable") && page.Table("BPTable"));
    // The RRI table has six rows: a header, four bands and a total.
    QCOMPARE(page.Table("RRITable")->rows.size(), size_t(6));  // header, four bands, total
    QCOMPARE(page.Table("RRITable")->rows.front()[3], QString(" Power (ms*ms)"));
    QCOMPARE(page.Table("BPTable")->rows.front()[3], QString(" Power (mmHg*mmHg)"));
    CheckReportPage(page, {"TimeChart", "RRIChart", "BPChart"});
    for (const auto& chart : page.charts)
      if (chart.name != "TimeChart") QVERIFY(chart.rect_mm.height() > 40);
    // The time chart shows the whole record with the analysed window; the spectra name their series.
    QCOMPARE(page.charts.front().chart->legend->itemCount(), 2);
    auto* first = qobject_cast<QCPPlottableLegendItem*>(page.charts[1].chart->legend->item(0));
    QVERIFY(first && first->plottable()->name() == "Spectrum");
    QVERIFY(page.charts[1].chart->legend->itemCount() >= 2);  // the spectrum and the enabled bands
    QVERIFY(form->SaveReportAsPdf(ui::QStringFromPath(Dir("fft.pdf"))));
    // Screenshots are written only when VX_SCREENSHOT_DIR is set, so normal runs leave no extra
    // files.
    if (const char* shots = std::getenv("VX_SCREENSHOT_DIR"))
      QVERIFY(form->SaveReportAsPdf(QString(shots) + (format == 1 ? "/fft_report_letter.pdf" : "/fft_report_a4.pdf")));
  }
  if (const char* shots = std::getenv("VX_SCREENSHOT_DIR")) {
    form->SetShowSmoothed(true);
    host_->grab().save(QString(shots) + "/fft_form.png");
  }
}

void SpectrumFormsTest::ArFormWritesTheBytesOfTheCommandLineTool() {
  Open({"--from", "10", "--to", "120"});
  TARAnForm* form = OpenAr();
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Autoregressive Spectrum"));
  // A 10–120 s window gives an AR length of 1024, and the footer shows order 16.
  QCOMPARE(form->Result().ArLength, 1024);
  QCOMPARE(form->Footer(), QString("(1024 data points,   order = 16   res.=0.0002 Hz)"));
  // BP channel 2 matches "--channel MBP" in the Cli call.
  form->SetBPChannel(2);
  form->SetNormalizedUnits(true);
  const std::string nu_low = std::to_string(form->State().NuLowFreq);
  for (const auto& [kind, name] : {std::pair{spectral::SpectrumFileKind::kDensity, "density"},
                                   std::pair{spectral::SpectrumFileKind::kAreaTable, "area"},
                                   std::pair{spectral::SpectrumFileKind::kAreaTableNoHeader, "area-noheader"}}) {
    const auto path = Dir("ar.txt");
    QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path), kind));
    QCOMPARE(FileBytes(path),
             Cli({"--from", "10", "--to", "120", "--channel", "MBP", "--nu", "--nu-low", nu_low, "--file", name},
                 cli::RunAr));
  }
  const ui::ReportPage page = form->Report();
  QCOMPARE(page.Text("Title")->text, QString("Autoregressive Spectrum"));
  QVERIFY(page.Table("BPTable"));
  CheckReportPage(page, {"TimeChart", "RRIChart", "BPChart"});
  if (const char* shots = std::getenv("VX_SCREENSHOT_DIR")) host_->grab().save(QString(shots) + "/ar_form.png");
}

void SpectrumFormsTest::ArModelOrderAndGuard() {
  Open({});
  TARAnForm* form = OpenAr();
  ModalScript script;
  script.Then([](QDialog* dialog) {
    auto* field = dialog->findChild<QLineEdit*>("IndexEdit");
    // 0 and 101 are refused. 100 is taken, so 100 is inside the range. The order is also stored in
    // the common settings entry 81.
    for (const char* typed : {"0", "101", "100"}) {
      field->setText(typed);
      dialog->accept();
    }
  });
  form->Order1Click();
  QCOMPARE(script.dialogs, QStringList{"Model Order"});
  QCOMPARE(script.messages, QStringList({"Error: Invalid entry!", "Error: Invalid entry!"}));
  QCOMPARE(form->Result().ModelOrder, 100);
  QCOMPARE(host_->AppSettings().Common()[81], 100);

  BeatSeriesStore& store = *opened_->store;
  // Samples 10 to 73 are 63 apart. The script is still alive, so it answers the warning, and the
  // last message shows the same guard as for the statistics form.
  store.WinFirstSample = 10;
  store.WinLastSample = 73;  // 63 apart
  QVERIFY(!form->JumpTo(AnalysisKind::kFft));
  QCOMPARE(script.messages.back(), QString("Warning: Selected file is too short for FFT Analysis!"));
}

void SpectrumFormsTest::PoincareFormWritesTheBytesOfTheCommandLineTool() {
  Open({"--from", "30", "--to", "250"});
  host_->OpenAnalysis(AnalysisKind::kPoincare);
  auto* form = qobject_cast<TScatForm*>(host_->OpenForm());
  QVERIFY(form);
  QCOMPARE(form->windowTitle(), QString("Poincare Plot"));
  const auto path = Dir("poincare.txt");
  QVERIFY(form->SaveResultsFile(ui::QStringFromPath(path)));
  // The decimals flag pairs 1 with the form's extended decimals, so the tool rounds as the form
  // does.
  const std::string decimals = "1," + std::to_string(form->DecExtended());
  QCOMPARE(FileBytes(path), Cli({"--from", "30", "--to", "250", "--decimals", decimals}, cli::RunPoincare));
  // The read-outs follow the channel: SBP, then PP.
  const QString sd1 = QString::fromStdString(FormatFixed(*form->Measures()[1].SD1, form->DecExtended()));
  // Readout(1, 0) is channel 1, SBP. After SetBPChannel(4) it shows PP's SD1.
  QCOMPARE(form->Readout(1, 0), "= " + sd1);
  form->SetBPChannel(4);
  QCOMPARE(form->Readout(1, 0),
           "= " + QString::fromStdString(FormatFixed(*form->Measures()[4].SD1, form->DecExtended())));
  QCOMPARE(form->LowerChart()->LeftAxisTitle(), QString("PPn+1 (mmHg)"));
  // The lower chart's points are the PP pairs now, not the SBP ones kept from before.
  const BeatSeriesStore& store = *opened_->store;
  // The minimum is taken over beats WinFirstBeat up to but not including WinLastBeat. Graph data
  // is sorted by key, so the first point's key must equal that minimum if the points are PP.
  const auto pp_first = store.BeatPP.begin() + store.WinFirstBeat;
  const double lowest_pp = *std::min_element(pp_first, store.BeatPP.begin() + store.WinLastBeat);
  const QCPGraph* points = form->LowerChart()->graph(0);
  // There is one point per beat pair, so the count is WinLastBeat - WinFirstBeat.
  QCOMPARE(points->data()->size(), store.WinLastBeat - store.WinFirstBeat);
  QCOMPARE(points->data()->constBegin()->key, lowest_pp);
  QCOMPARE(form->Readout(0, 9).left(2), QString("= "));
  for (int format : {0, 1}) {
    host_->AppSettings().System().SetReportFormat(format);
    const ui::ReportPage page = form->Report();
    QVERIFY(page.Table("RRITable") && page.Table("BPTable"));
    CheckReportPage(page, {"RRIChart", "BPChart", "TimeChart"});
    // These rows pin the table layout: row 7 of the BP table and row 8 of the RRI table.
    QCOMPARE(page.Table("BPTable")->rows[7].front(), QString("Centroid (mmHg)"));
    QCOMPARE(page.Table("RRITable")->rows[8].front(), QString("Ell. Area (ms*ms)"));
  }
  if (const char* shots = std::getenv("VX_SCREENSHOT_DIR")) {
    PoincareView all;
    all.PointSize = 4;
    form->SetView(all);
    host_->grab().save(QString(shots) + "/poincare_form.png");
  }
}

void SpectrumFormsTest::SpectralAxisScalesLastThroughTheSettingsFiles() {
  Open({"--from", "20", "--to", "80"});
  TFFTAnForm* form = OpenFft();
  form->SetSpectrumKind(3);
  // Automatic as before: from zero to a little above the largest value.
  QVERIFY(form->SpectralAxis(0, 3, false).automatic);
  const double largest = *std::max_element(form->Result().rri.plotted.begin(), form->Result().rri.plotted.end());
  // An automatic range runs up to the largest plotted value times 1.05.
  QCOMPARE(form->UpperChart()->yAxis->range().upper, largest * 1.05);

  ModalScript script;
  auto type = [](QDialog* dialog, const char* name, const char* text) {
    dialog->findChild<QLineEdit*>(name)->setText(text);
  };
  // Four accepts run in one dialog. Minimum 5 over maximum 1 is refused, then "abc" as the
  // maximum. A lower normalized minimum of 0.5 gives the third message. With 10 there and a manual
  // power range of 0–54321.123, the dialog closes.
  script.Then([&](QDialog* dialog) {
    if (const char* shots = std::getenv("VX_SCREENSHOT_DIR"))
      dialog->grab().save(QString(shots) + "/fft_axis_scale.png");
    dialog->findChild<QCheckBox*>("CheckAAuto")->setChecked(false);
    type(dialog, "AminEdit", "5");
    type(dialog, "AmaxEdit", "1");
    dialog->accept();
    type(dialog, "AmaxEdit", "abc");
    dialog->accept();
    dialog->findChild<QCheckBox*>("CheckAAuto")->setChecked(true);
    dialog->findChild<QCheckBox*>("CheckNUPAutoB")->setChecked(false);
    type(dialog, "NUPminEdit", "0");
    type(dialog, "NUPmaxEdit", "150000000");  // its automatic box is still set: not checked
    type(dialog, "NUPminEditB", "0.5");
    type(dialog, "NUPmaxEditB", "200");
    dialog->accept();
    type(dialog, "NUPminEditB", "10");
    dialog->findChild<QCheckBox*>("CheckPAuto")->setChecked(false);
    type(dialog, "PminEdit", "0");
    type(dialog, "PmaxEdit", "54321.123");
    dialog->accept();
  });
  form->AxisScale1Click();
  QCOMPARE(script.dialogs, QStringList{"Axis Scale"});
  QCOMPARE(script.messages, QStringList({"Error: Invalid Amplitude Spectrum SCALE entry!   (max<min)",
                                         "Error: Invalid Amplitude Spectrum MAXIMUM entry!",
                                         "Error: Invalid Power Spectrun MINIMUM entry!"}));
  // Turning automatic back on leaves the amplitude axis automatic.
  QVERIFY(form->SpectralAxis(0, 1, false).automatic);
  QCOMPARE(form->UpperChart()->yAxis->range().lower, 0.0);
  QCOMPARE(form->UpperChart()->yAxis->range().upper, 54321.123);
  // The normalized lower chart takes the 10–200 range entered on the "B" fields.
  form->SetNormalizedUnits(true);
  QCOMPARE(form->LowerChart()->yAxis->range().lower, 10.0);
  QCOMPARE(form->LowerChart()->yAxis->range().upper, 200.0);
  form->SetNormalizedUnits(false);

  // The AR form's own axes.
  host_->OpenAnalysis(AnalysisKind::kAutoregressive);
  auto* ar = qobject_cast<TARAnForm*>(host_->OpenForm());
  QVERIFY(ar->SpectralAxis(1, false).automatic);
  script.Then([&](QDialog* dialog) {
    if (const char* shots = std::getenv("VX_SCREENSHOT_DIR"))
      dialog->grab().save(QString(shots) + "/ar_axis_scale.png");
    dialog->findChild<QCheckBox*>("CheckSAutoB")->setChecked(false);
    type(dialog, "SminEditB", "3");
    type(dialog, "SmaxEditB", "3");
    dialog->accept();
    type(dialog, "SmaxEditB", "40.5");
    dialog->accept();
  });
  ar->AxisScale1Click();
  QCOMPARE(script.messages.last(), QString("Error: Invalid Spectrum SCALE entry!   (max<min)"));
  QCOMPARE(ar->LowerChart()->yAxis->range().upper, 40.5);

  // Written to the settings files at exit and read by a new start.
  host_->Timedomainplot1Click();
  host_->AppSettings().SaveAtExit(true);
  host_ = std::make_unique<FormHost>(*opened_->store, Dir("program"));
  host_->show();
  form = OpenFft();
  const spectral::AxisRange power = form->SpectralAxis(0, 3, false);
  QVERIFY(!power.automatic);
  QCOMPARE(power.maximum, 54321.0);  // beyond 21474.83647 kept in whole units
  QCOMPARE(form->UpperChart()->yAxis->range().upper, 54321.0);
  QVERIFY(form->SpectralAxis(0, 1, false).automatic);
  // Only the ranges set to manual return as manual: the power maximum and the normalized minimum
  // of 10. The others come back automatic.
  QVERIFY(form->SpectralAxis(0, 3, true).automatic);
  QCOMPARE(form->SpectralAxis(1, 3, true).minimum, 10.0);
  host_->OpenAnalysis(AnalysisKind::kAutoregressive);
  ar = qobject_cast<TARAnForm*>(host_->OpenForm());
  QCOMPARE(ar->SpectralAxis(1, false).maximum, 40.5);
  // The AR minimum of 3, typed before the refused accept, was kept and stored with the maximum of
  // 40.5.
  QCOMPARE(ar->LowerChart()->yAxis->range().lower, 3.0);
  QVERIFY(ar->SpectralAxis(0, false).automatic);
}

}  // namespace vx::varlab

QTEST_MAIN(vx::varlab::SpectrumFormsTest)
#include "spectrum_forms_test.moc"
