#pragma once
// Parts the spectrum forms share: the band results table laid over a chart
// and the read-out row under a chart (caption, cursor read-outs, balance
// figures).
#include <QString>
#include <QWidget>
#include <array>

#include "varlab/spectral/band_areas.h"
#include "varlab/spectral/spectrum_tables.h"

class QEvent;
class QLabel;
class QObject;
class QTableWidget;
class QToolBar;

namespace vx::ui {
class ChartWidget;
}

namespace vx::varlab {

// True for a mouse move over one of `charts` outside its plot area, where the read-outs read "cursor".
bool MovedOffThePlots(const std::array<ui::ChartWidget*, 2>& charts, QObject* watched, QEvent* event);

// The spectrum forms' client area: the form's tool bar at the top, then the
// upper chart, its read-out row, the lower chart, the footer and the lower
// read-out row; the tables at the top right of their charts.
void LayOutSpectrumForm(QWidget* client, QToolBar* tools, const std::array<ui::ChartWidget*, 2>& charts,
                        const std::array<class SpectrumReadoutRow*, 2>& rows, QWidget* footer);
void PlaceResultsTables(const std::array<ui::ChartWidget*, 2>& charts, const std::array<QTableWidget*, 2>& tables);

// An empty results table of the six band columns, its width fixed.
QTableWidget* NewResultsTable(const QString& name, QWidget* parent);
// Fills the rows and fits the height to them.
void FillResultsTable(QTableWidget* table, const spectral::TextRows& rows);

struct ReadoutRowNames {
  QString row, caption, density_caption, density, smooth_caption, smooth;  // smooth empty: none
  std::array<QString, 5> ratios;  // LF/HF, LF/(LF+HF), HF/(LF+HF), CCVLF, CCVHF
  bool frequency = false;         // the frequency read-out "freqLabel"
};

class SpectrumReadoutRow : public QWidget {
 public:
  SpectrumReadoutRow(const ReadoutRowNames& names, QWidget* parent);

  void SetCaption(const QString& caption, const QString& density_caption, const QString& smooth_caption);
  // "cursor" everywhere when `hz` is empty.
  void ShowCursor(const QString& hz, const QString& density, const QString& smooth);
  void ShowRatios(const spectral::BalanceRatios& ratios);
  void SetReadoutsEnabled(bool enabled);

 private:
  QLabel* caption_ = nullptr;
  QLabel* density_caption_ = nullptr;
  QLabel* smooth_caption_ = nullptr;
  QLabel* frequency_ = nullptr;
  QLabel* density_ = nullptr;
  QLabel* smooth_ = nullptr;
  std::array<QLabel*, 5> ratios_{};
};

}  // namespace vx::varlab
