#pragma once
// The analysis forms the program offers, by kind: how each is created and,
// for the kinds not offered yet, why (shown in the hint of their jump button
// and menu item, which stay visible and disabled).
#include <QString>
#include <functional>

#include "varlab/settings/analysis_opening.h"

class QWidget;

namespace vx::varlab {

class AnalysisHost;

inline constexpr int kAnalysisKindCount = 7;

using AnalysisFormCreator = std::function<QWidget*(AnalysisHost& host, QWidget* parent)>;

// The creator of a kind, or an empty function when the kind is not offered.
AnalysisFormCreator AnalysisFormFor(AnalysisKind kind);
bool AnalysisOffered(AnalysisKind kind);
// Replaces the creator of a kind (an empty one withdraws it); used by tests
// that need a second form to jump to.
void SetAnalysisFormFor(AnalysisKind kind, AnalysisFormCreator creator);

// The hint of a kind's jump button ("Statistics", "Segmented", ...), and the
// hint with the reason when the kind is not offered.
QString AnalysisHint(AnalysisKind kind);
QString AnalysisHintWithState(AnalysisKind kind);

}  // namespace vx::varlab
