/*
 * Finds a toolbar action's icon by the action's object name in a fixed table of SVG resource
 * files, registering the library's resources on the first lookup. Several names map to one file,
 * so differently named commands share an icon. ShowSpeedButtonIcons applies these icons to every
 * non-separator action of a bar and then shows them with captions.
 */
#include "varlab/ui/icons/speed_button_icons.h"

#include <QAction>
#include <QToolBar>

#include "common/ui/svg_icon.h"

// The resources of a static library are registered by name, outside any namespace.
static void InitVarLabIcons() { Q_INIT_RESOURCE(varlab_icons); }

namespace vx::varlab {
namespace {

// Pairs a button object name with the base name of its SVG under ":/icons/".
struct IconName {
  const char* object_name;
  const char* file;
};
// Main window and analysis forms name some commands differently.
constexpr IconName kIcons[] = {
    {"SbOpen", "open"},
    {"SbSaveAs", "save_as"},
    {"SbSave", "save_as"},
    {"SbExit", "exit"},
    {"SbPrint", "print"},
    {"SbUnzoom", "unzoom"},
    {"SbZoom", "zoom"},
    {"sbPaging", "paging"},
    {"sbShowSeg", "segments"},
    {"sbYScale", "y_scale"},
    {"sbTseg", "tseg"},
    {"sbPreview", "preview"},
    {"SbPreview", "preview"},
    {"sbExecBRS", "zur"},
    {"sbShowMar", "markers"},
    {"sbPatient", "patient"},
    {"sbEdZoom", "set_zoom"},
    {"sbFirst", "first"},
    {"sbPrevious", "previous"},
    {"sbNext", "next"},
    {"sbLast", "last"},
    {"sbDare", "dare"},
    {"sbTD", "dare"},
    {"sbStatistics", "statistics"},
    {"sbSegmented", "segmented"},
    {"sbEBars", "segmented"},
    {"sbHistogram", "histogram"},
    {"sbhistogram", "histogram"},
    {"sbPoincare", "poincare"},
    {"sbScat", "poincare"},
    {"sbAutoregressive", "autoregressive"},
    {"SbAR", "autoregressive"},
    {"sbFFT", "fft"},
    {"sbTrend", "trend"},
    {"SbTrend", "trend"},
};

}  // namespace

QIcon SpeedButtonIcon(const QString& object_name) {
  // A function-local static runs the resource registration exactly once, on the first call.
  static const bool registered = (InitVarLabIcons(), true);
  (void)registered;
  // A linear, case-sensitive search in which the first match wins; both "sbHistogram" and
  // "sbhistogram" are therefore listed.
  for (const IconName& entry : kIcons)
    if (object_name == QLatin1String(entry.object_name))
      return ui::SvgIcon(QString(":/icons/%1.svg").arg(QLatin1String(entry.file)));
  // Names not in the table get a null icon.
  return {};
}

void ShowSpeedButtonIcons(QToolBar* bar) {
  for (QAction* action : bar->actions())
    if (!action->isSeparator()) action->setIcon(SpeedButtonIcon(action->objectName()));
  ui::ShowIconsWithCaptions(bar);
}

}  // namespace vx::varlab
