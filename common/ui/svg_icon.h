#pragma once
// Icons drawn as SVG: rendered at every size a tool bar may ask for, so that
// they stay crisp on high-resolution screens, whether or not the platform has
// an SVG icon engine.
#include <QIcon>
#include <QString>

class QToolBar;

namespace vx::ui {

// The icon of the SVG file `path` (a resource path such as ":/icons/open.svg");
// a null icon when the file cannot be read.
QIcon SvgIcon(const QString& path);

// Icons of 22 px with their captions under them, in a caption font a little
// smaller than the window's, so that a bar of many buttons stays compact.
void ShowIconsWithCaptions(QToolBar* bar);

}  // namespace vx::ui
