/*
 * Renders SVG files into QIcons that carry one pixmap per size, and sets a tool bar to show those
 * icons with captions under them in a smaller font.
 */
#include "common/ui/svg_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolBar>

namespace vx::ui {

QIcon SvgIcon(const QString& path) {
  QSvgRenderer renderer(path);
  // A file that is missing or does not parse yields a null icon.
  if (!renderer.isValid()) return {};
  QIcon icon;
  // Tool bars ask for 16 to 32 px at device ratios up to 3.
  for (int size : {16, 20, 22, 24, 32, 44, 48, 64, 66, 96}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void ShowIconsWithCaptions(QToolBar* bar) {
  bar->setIconSize(QSize(22, 22));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  QFont font = bar->font();
  // pointSizeF() is -1 when the font was set in pixels, so that case falls back to a fixed 8 pt.
  font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.85 : 8);
  bar->setFont(font);
}

}  // namespace vx::ui
