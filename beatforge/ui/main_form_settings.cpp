// The main window's settings commands: Preferences, Y Axis Scale and the
// top graph's axis.
#include "beatforge/ui/main_form.h"
#include "beatforge/ui/preferences_dialog.h"
#include "beatforge/ui/y_axis_scale_dialog.h"
#include "common/error.h"
#include "common/ui/chart_widget.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::beatforge {

void TMainForm::ShowPreferences() {
  PreferencesDialog dialog(*settings_, this);
  if (dialog.exec() != QDialog::Accepted) return;
  RenameTextFormatItem();
  ApplyLayout();
}

void TMainForm::ShowYAxisScale() {
  YAxisScaleDialog dialog(ReadYScale(settings_->Ini(), false), ReadYScale(settings_->Ini(), true), this);
  if (dialog.exec() != QDialog::Accepted) return;
  WriteYScale(settings_->Ini(), false, dialog.Rr());
  WriteYScale(settings_->Ini(), true, dialog.Bp());
  ApplyYScale();
  rr_chart_->replot();
  ApplyDisplayLayout();
}

void TMainForm::ApplyYScale() {
  // The top graph shows the pressures once they are detected.
  const YScaleGroup rr = ReadYScale(settings_->Ini(), bp_stage_reached_);
  if (rr.automatic || rr.maximum <= rr.minimum) {
    rr_chart_->FitYToData();
    // Some room above and below the extreme beats; a flat or empty series
    // still gets a readable axis.
    const QCPRange range = rr_chart_->yAxis->range();
    const double half = std::max(50.0, range.size() * 0.55);
    rr_chart_->yAxis->setRange(range.center() - half, range.center() + half);
  } else {
    rr_chart_->yAxis->setRange(rr.minimum, rr.maximum);
  }
}

}  // namespace vx::beatforge
