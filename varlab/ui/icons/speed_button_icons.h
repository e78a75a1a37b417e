#pragma once
// The icons of VarLab's speed buttons (varlab_icons.qrc), found by the
// buttons' object names, shared by the main window and the analysis forms.
#include <QIcon>
#include <QString>

class QToolBar;

namespace vx::varlab {

// The icon of the speed button named `object_name`; a null icon for buttons
// that show their caption only (the BP channel buttons).
QIcon SpeedButtonIcon(const QString& object_name);

// Every button of `bar` with its icon above its caption, compact enough that
// the main window's bars fit 1100 px.
void ShowSpeedButtonIcons(QToolBar* bar);

}  // namespace vx::varlab
