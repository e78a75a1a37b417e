// The "FFT Analysis" report of the FFT form. The page is laid out here; the
// values come from the form's last drawing pass.
//
// Layout (mm): the common head; the time chart of the record; per chart (RRI,
// then the pressure channel) a caption, the spectrum chart, the balance lines
// and the band table (8 pt fixed pitch); with the smoothed spectrum as area
// source, a note; the footer line.
#include <QLabel>

#include "common/number_format.h"
#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/spectral/spectral_texts.h"
#include "varlab/spectral/spectrum_tables.h"
#include "varlab/ui/forms/analysis_host.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/report_header.h"
#include "varlab/ui/forms/spectrum_report.h"

namespace vx::varlab {

ui::ReportPage TFFTAnForm::BuildReport() {
  ui::ReportPage page;
  page.paper = ReportPaper();
  page.title = "FFT Analysis";
  AddReportHeader(page, Host(), "FFT Analysis", ui::FromUtf8(Host().Store().DataFileTitle), kSpectrumReportMargin);
  const std::string channel(spectral::ChannelName(Host().AppSettings().BPChannel()));
  const SpectrumReportChart charts[] = {
      {"RRI", "RRI", "ms*ms", charts_[0], result_.rri.bands, result_.rri.powers, result_.rri.ratios},
      {"BP", channel, "mmHg*mmHg", charts_[1], result_.bp.bands, result_.bp.powers, result_.bp.ratios}};
  AddSpectrumReportBody(page, Footer(), report_time_chart_, charts, state_.Bands,
                        state_.AreaSource == 1 ? "Power is calculated from the Smoothed Spectrum" : "");
  AddReportFooter(page, Host(), kSpectrumReportMargin);
  return page;
}

}  // namespace vx::varlab
