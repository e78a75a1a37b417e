// varlab-screenshots OUT_DIR FILE.BRH NAME: opens the beat file in the main
// window (1280 x 800) with the factory settings in a temporary program folder
// and its own registry file, and writes OUT_DIR/NAME-main.png, NAME-main-1100.png
// (the window 1100 px wide), NAME-statistics.png, NAME-time-diagram.pdf and
// NAME-statistics.pdf; then the FFT form (Chebyshev window, DBP), the
// autoregressive form (order 100) and the Poincare form: NAME-fft.png,
// NAME-ar.png, NAME-poincare.png, their reports NAME-fft.pdf, NAME-ar.pdf,
// NAME-poincare.pdf and results files NAME-fft-density.txt, NAME-fft-area.txt,
// NAME-ar-area.txt, NAME-poincare.txt; then NAME-segmented-tables.pdf (the
// segment tables, on as many pages as they take), NAME-histogram.png and
// NAME-histogram.pdf.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>

#include "common/text_file.h"
#include "common/ui/report_output.h"
#include "common/ui/text_codec.h"
#include "tools/program_folder/program_folder.h"
#include "varlab/store/beat_series_store.h"
#include "varlab/ui/forms/analysis_form.h"
#include "varlab/ui/forms/ar_an_form.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/hist_form.h"
#include "varlab/ui/forms/scat_form.h"
#include "varlab/ui/forms/seg_stat_form.h"
#include "varlab/ui/main_form.h"

namespace {

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

bool Grab(QWidget* widget, const QString& path) {
  Settle();
  return widget->grab().save(path, "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: varlab-screenshots OUT_DIR FILE.BRH NAME\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]) + "/" + QString::fromLocal8Bit(argv[3]);
  QTemporaryDir temp;
  vx::tools::InstallVarLabProgramFolder(vx::ui::PathFromQString(temp.path()) / "program",
                                        vx::ui::PathFromQString(temp.path()) / "registry.ini");

  auto store = std::make_unique<vx::varlab::BeatSeriesStore>();
  vx::varlab::TMainForm form(*store, {QString::fromLocal8Bit(argv[2])});
  form.setWindowState(Qt::WindowNoState);
  form.resize(1280, 800);
  form.show();
  bool ok = Grab(&form, out + "-main.png");
  ok = form.SaveReportAsPdf(out + "-time-diagram.pdf") && ok;
  ok = form.OpenAnalysis(vx::varlab::AnalysisKind::kStatistics) && ok;
  Settle();
  auto* statistics = form.findChild<vx::varlab::AnalysisForm*>();
  ok = statistics && Grab(&form, out + "-statistics.png") && statistics->SaveReportAsPdf(out + "-statistics.pdf") && ok;

  ok = form.OpenAnalysis(vx::varlab::AnalysisKind::kFft) && ok;
  Settle();
  auto* fft = form.findChild<vx::varlab::TFFTAnForm*>();
  if (fft) {
    fft->SetBPChannel(3);
    fft->SetWindowIndex(9);
    ok = fft->SaveResultsFile(out + "-fft-density.txt", vx::spectral::SpectrumFileKind::kDensity) && ok;
    ok = fft->SaveResultsFile(out + "-fft-area.txt", vx::spectral::SpectrumFileKind::kAreaTable) && ok;
    ok = Grab(&form, out + "-fft.png") && fft->SaveReportAsPdf(out + "-fft.pdf") && ok;
  }
  form.AppSettings().Common()[81] = 100;  // the model order the form opens with
  ok = fft && form.OpenAnalysis(vx::varlab::AnalysisKind::kAutoregressive) && ok;
  Settle();
  auto* ar = form.findChild<vx::varlab::TARAnForm*>();
  if (ar) {
    ok = ar->SaveResultsFile(out + "-ar-area.txt", vx::spectral::SpectrumFileKind::kAreaTable) && ok;
    ok = Grab(&form, out + "-ar.png") && ar->SaveReportAsPdf(out + "-ar.pdf") && ok;
  }
  ok = ar && form.OpenAnalysis(vx::varlab::AnalysisKind::kPoincare) && ok;
  Settle();
  auto* poincare = form.findChild<vx::varlab::TScatForm*>();
  ok = poincare && poincare->SaveResultsFile(out + "-poincare.txt") && Grab(&form, out + "-poincare.png") &&
       poincare->SaveReportAsPdf(out + "-poincare.pdf") && ok;
  // A record of more segments than Segmented Statistics takes is refused
  // with a message, which nobody is there to close.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  closer.start(100);
  if (form.OpenAnalysis(vx::varlab::AnalysisKind::kSegmentedStatistics)) {
    Settle();
    auto* segmented = form.findChild<vx::varlab::TSegStatForm*>();
    ok =
        segmented && vx::ui::SaveReportAsPdf(segmented->SegmentStatisticsReport(), out + "-segmented-tables.pdf") && ok;
  }
  ok = form.OpenAnalysis(vx::varlab::AnalysisKind::kHistogram) && ok;
  Settle();
  auto* histogram = form.findChild<vx::varlab::THistForm*>();
  ok = histogram && Grab(&form, out + "-histogram.png") && histogram->SaveReportAsPdf(out + "-histogram.pdf") && ok;
  form.Timedomainplot1Click();
  Settle();
  form.resize(1100, 760);
  ok = Grab(&form, out + "-main-1100.png") && ok;
  form.setProperty("closing_without_questions", true);
  return ok ? 0 : 1;
}
