/*
 * Helpers shared by the spectrum forms. They cover a hit test for mouse moves off the plots, and a
 * fixed top-to-bottom layout of the tool bar, two charts, two read-out rows and the footer. They
 * also create, fill and place the read-only band results tables. SpectrumReadoutRow is a row of
 * labels whose caption, cursor read-outs and ratio texts the form updates. PlaceResultsTables
 * works from the charts' widths, so it is meaningful only after LayOutSpectrumForm has sized the
 * charts.
 */
#include "varlab/ui/forms/spectrum_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolBar>
#include <algorithm>

#include "common/ui/chart_widget.h"
#include "common/ui/text_codec.h"
#include "varlab/spectral/spectral_texts.h"

namespace vx::varlab {
namespace {

constexpr int kTableRowHeight = 17;
constexpr int kToolsHeight = 30;
constexpr int kRowHeight = 22;
constexpr int kAxisRoom = 80;
// The six column widths of a results table. NewResultsTable adds them up: 40+96+100+100+100+70 =
// 506, plus 2 gives 508 px.
constexpr std::array<int, 6> kTableColumns = {40, 96, 100, 100, 100, 70};

QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

bool MovedOffThePlots(const std::array<ui::ChartWidget*, 2>& charts, QObject* watched, QEvent* event) {
  // Only MouseMove events count. The position is in the watched chart's own coordinates and is
  // tested against that chart's plot area, so moves inside a plot, or over any other object,
  // return false.
  if (event->type() != QEvent::MouseMove) return false;
  for (ui::ChartWidget* chart : charts)
    if (chart == watched && !chart->PlotArea().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
      return true;
  return false;
}

void LayOutSpectrumForm(QWidget* client, QToolBar* tools, const std::array<ui::ChartWidget*, 2>& charts,
                        const std::array<SpectrumReadoutRow*, 2>& rows, QWidget* footer) {
  const int width = client->width();
  tools->setGeometry(0, 0, width, kToolsHeight);
  // Two charts share what is left after the tool bar and the three 22 px rows, and the result
  // never goes below zero. For example, a client 600 px high gives (600 - 30 - 66) / 2 = 252 px
  // per chart.
  const int chart_height = std::max(0, (client->height() - kToolsHeight - 3 * kRowHeight) / 2);
  int top = kToolsHeight;
  // Each part is placed directly under the previous one. The two charts take chart_height and
  // every other part takes kRowHeight.
  for (QWidget* part : {static_cast<QWidget*>(charts[0]), static_cast<QWidget*>(rows[0]),
                        static_cast<QWidget*>(charts[1]), footer, static_cast<QWidget*>(rows[1])}) {
    const int height = part == charts[0] || part == charts[1] ? chart_height : kRowHeight;
    part->setGeometry(0, top, width, height);
    top += height;
  }
  // Both charts get the same left axis room of 80 px.
  for (ui::ChartWidget* chart : charts) chart->SetLeftAxisRoom(kAxisRoom);
}

void PlaceResultsTables(const std::array<ui::ChartWidget*, 2>& charts, const std::array<QTableWidget*, 2>& tables) {
  // Near the top right corner of each chart, over the high frequencies.
  for (size_t c = 0; c < 2; ++c) tables[c]->move(std::max(0, charts[c]->width() - tables[c]->width() - 16), 28);
}

QTableWidget* NewResultsTable(const QString& name, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(kTableColumns.size()), parent);
  table->setObjectName(name);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  // A fixed row height of 17 px lets FillResultsTable compute the table's height from its row
  // count alone.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(kTableRowHeight);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setFocusPolicy(Qt::NoFocus);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setWordWrap(false);
  QFont font = table->font();
  // The font is capped at 8 points; a smaller system font is kept as it is.
  font.setPointSizeF(std::min(font.pointSizeF(), 8.0));
  table->setFont(font);
  // The width starts at 2 px for the frame, before the column widths are added.
  int width = 2;
  for (size_t c = 0; c < kTableColumns.size(); ++c) {
    table->setColumnWidth(static_cast<int>(c), kTableColumns[c]);
    width += kTableColumns[c];
  }
  table->setFixedWidth(width);
  return table;
}

void FillResultsTable(QTableWidget* table, const spectral::TextRows& rows) {
  table->setRowCount(static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      auto* item = new QTableWidgetItem(ui::FromUtf8(rows[r][c]));
      // The first column and the first row are left-aligned; all other cells are right-aligned.
      item->setTextAlignment((c == 0 || r == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
      table->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  // The height is 17 px per row plus 3 px. For example, 7 rows give 122 px.
  table->setFixedHeight(kTableRowHeight * static_cast<int>(rows.size()) + 3);
}

// The frequency labels exist only when names.frequency is set, and the smoothed labels only when
// names.smooth is non-empty. Otherwise their pointers stay null, and SetCaption, ShowCursor and
// SetReadoutsEnabled check for that.
SpectrumReadoutRow::SpectrumReadoutRow(const ReadoutRowNames& names, QWidget* parent) : QWidget(parent) {
  setObjectName(names.row);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 0, 6, 0);
  row->setSpacing(4);
  caption_ = NewLabel(names.caption, "", this);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  caption_->setMinimumWidth(32);
  row->addWidget(caption_);
  if (names.frequency) {
    row->addWidget(NewLabel("FreqCaption", "Freq. (Hz):", this));
    frequency_ = NewLabel("freqLabel", "cursor", this);
    frequency_->setMinimumWidth(60);
    row->addWidget(frequency_);
  }
  density_caption_ = NewLabel(names.density_caption, "", this);
  row->addWidget(density_caption_);
  density_ = NewLabel(names.density, "cursor", this);
  density_->setMinimumWidth(75);
  row->addWidget(density_);
  if (!names.smooth.isEmpty()) {
    smooth_caption_ = NewLabel(names.smooth_caption, "", this);
    row->addWidget(smooth_caption_);
    smooth_ = NewLabel(names.smooth, "cursor", this);
    smooth_->setMinimumWidth(75);
    row->addWidget(smooth_);
  }
  row->addStretch(1);
  // Each ratio gets a fixed caption label, named names.ratios[r] + "Caption", and a value label
  // named names.ratios[r].
  const char* captions[] = {"LF/HF=", "LF/(LF+HF)=", "HF/(LF+HF)=", "CCVLF=", "CCVHF="};
  for (int r = 0; r < 5; ++r) {
    row->addWidget(NewLabel(names.ratios[r] + "Caption", captions[r], this));
    ratios_[r] = NewLabel(names.ratios[r], "", this);
    // The two CCV values (r = 3 and 4) get wider labels because they may carry " %".
    ratios_[r]->setMinimumWidth(r >= 3 ? 62 : 44);
    row->addWidget(ratios_[r]);
  }
}

void SpectrumReadoutRow::SetCaption(const QString& caption, const QString& density_caption,
                                    const QString& smooth_caption) {
  caption_->setText(caption);
  density_caption_->setText(density_caption);
  if (smooth_caption_) smooth_caption_->setText(smooth_caption);
}

void SpectrumReadoutRow::ShowCursor(const QString& hz, const QString& density, const QString& smooth) {
  // An empty hz sets every read-out to "cursor" and ignores the density and smooth arguments.
  const bool outside = hz.isEmpty();
  if (frequency_) frequency_->setText(outside ? "cursor" : hz);
  density_->setText(outside ? "cursor" : density);
  if (smooth_) smooth_->setText(outside ? "cursor" : smooth);
}

void SpectrumReadoutRow::ShowRatios(const spectral::BalanceRatios& ratios) {
  const spectral::RatioTexts texts = spectral::FormatRatios(ratios, 3);
  const std::string* fields[] = {&texts.lf_hf, &texts.lf_share, &texts.hf_share, &texts.ccv_lf, &texts.ccv_hf};
  for (int r = 0; r < 5; ++r) {
    // " %" is appended only to the two CCV fields, and only when their text is not
    // kUnavailableText.
    const bool percent = r >= 3 && *fields[r] != spectral::kUnavailableText;
    ratios_[r]->setText(ui::FromUtf8(*fields[r]) + (percent ? " %" : ""));
  }
}

void SpectrumReadoutRow::SetReadoutsEnabled(bool enabled) {
  // The frequency read-out is left as it is; only the density and smoothed labels change.
  density_->setEnabled(enabled);
  if (smooth_) smooth_->setEnabled(enabled);
}

}  // namespace vx::varlab
