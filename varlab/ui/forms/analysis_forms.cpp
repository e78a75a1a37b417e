/*
 * Keeps one form creator per analysis kind in a table built on first use, and derives from it
 * whether a kind is offered and what its jump-button hint says. AnalysisFormFor hands out a copy
 * of the stored creator, and AnalysisOffered tests that copy for emptiness. SetAnalysisFormFor
 * overwrites a slot, so a later AnalysisFormFor or AnalysisHintWithState sees the replacement. The
 * hint text itself comes from a fixed switch and does not depend on the table.
 */
#include "varlab/ui/forms/analysis_forms.h"

#include <array>

#include "varlab/ui/forms/ar_an_form.h"
#include "varlab/ui/forms/fft_an_form.h"
#include "varlab/ui/forms/hist_form.h"
#include "varlab/ui/forms/scat_form.h"
#include "varlab/ui/forms/seg_stat_form.h"
#include "varlab/ui/forms/stat_form.h"
#include "varlab/ui/forms/trend_form.h"

namespace vx::varlab {
namespace {

std::array<AnalysisFormCreator, kAnalysisKindCount>& Creators() {
  // The lambda runs once, on the first call of Creators(), and every caller then shares and may
  // change the static array it fills. Each creator builds its form with new under the given parent
  // and returns it to the caller.
  static std::array<AnalysisFormCreator, kAnalysisKindCount> creators = [] {
    std::array<AnalysisFormCreator, kAnalysisKindCount> built;
    built[static_cast<size_t>(AnalysisKind::kStatistics)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new TStatForm(host, parent);
    };
    built[static_cast<size_t>(AnalysisKind::kSegmentedStatistics)] =
        [](AnalysisHost& host, QWidget* parent) -> QWidget* { return new TSegStatForm(host, parent); };
    built[static_cast<size_t>(AnalysisKind::kTrend)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new TTrendForm(host, parent);
    };
    built[static_cast<size_t>(AnalysisKind::kHistogram)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new THistForm(host, parent);
    };
    built[static_cast<size_t>(AnalysisKind::kAutoregressive)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new TARAnForm(host, parent);
    };
    built[static_cast<size_t>(AnalysisKind::kPoincare)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new TScatForm(host, parent);
    };
    built[static_cast<size_t>(AnalysisKind::kFft)] = [](AnalysisHost& host, QWidget* parent) -> QWidget* {
      return new TFFTAnForm(host, parent);
    };
    return built;
  }();
  return creators;
}

}  // namespace

// at() throws std::out_of_range when the kind's numeric value is not below kAnalysisKindCount,
// instead of reading past the array.
AnalysisFormCreator AnalysisFormFor(AnalysisKind kind) { return Creators().at(static_cast<size_t>(kind)); }

bool AnalysisOffered(AnalysisKind kind) { return static_cast<bool>(AnalysisFormFor(kind)); }

void SetAnalysisFormFor(AnalysisKind kind, AnalysisFormCreator creator) {
  Creators().at(static_cast<size_t>(kind)) = std::move(creator);
}

QString AnalysisHint(AnalysisKind kind) {
  switch (kind) {
    case AnalysisKind::kStatistics: return QStringLiteral("Statistics");
    case AnalysisKind::kSegmentedStatistics: return QStringLiteral("Segmented");
    case AnalysisKind::kTrend: return QStringLiteral("Trend");
    case AnalysisKind::kHistogram: return QStringLiteral("Histogram");
    case AnalysisKind::kPoincare: return QStringLiteral("Poincare");
    case AnalysisKind::kAutoregressive: return QStringLiteral("Autoregressive");
    case AnalysisKind::kFft: return QStringLiteral("FFT");
  }
  // Reached only for a value outside the listed enumerators, giving an empty hint.
  return {};
}

QString AnalysisHintWithState(AnalysisKind kind) {
  if (AnalysisOffered(kind)) return AnalysisHint(kind);
  // A kind whose slot was emptied through SetAnalysisFormFor gets its base hint followed by the
  // reason, e.g. "Trend (not available ...)".
  return AnalysisHint(kind) + QStringLiteral(" (not available in this version: the analysis is still being built)");
}

}  // namespace vx::varlab
