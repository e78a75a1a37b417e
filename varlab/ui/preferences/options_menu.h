#pragma once
// The appearance commands of an Options menu: "&Standard", "&Presentation",
// "&Custom" (checked by the set in force), "Preferences" (enabled only with
// Custom, opens the Preferences dialog on the window's own page) and, in the
// main window, "&System" (the dialog's System page).
//
// Items already in the menu with the object names "Standard1",
// "Presentation1", "Custom1", "Preferences1" and "System1" are taken over;
// missing ones are added.
#include <QObject>
#include <functional>

#include "varlab/settings/varlab_settings.h"

class QAction;
class QMenu;

namespace vx::varlab {

class TDesktopForm;

class OptionsMenu : public QObject {
  Q_OBJECT

 public:
  // `apply` is the window's Opcija; it runs after a set is chosen and after
  // the Preferences dialog closes (OK or Cancel, so that a preview is undone).
  OptionsMenu(QMenu* menu, VarLabSettings& settings, TDesktopForm& preferences, std::function<void()> apply,
              int prefs_page, bool with_system);

  // Check marks and the Preferences state after the set in force; Opcija calls it.
  void Sync();

  QAction* Standard() const { return standard_; }
  QAction* Presentation() const { return presentation_; }
  QAction* Custom() const { return custom_; }
  QAction* Preferences() const { return preferences_item_; }
  QAction* System() const { return system_; }

 private:
  void ChooseScheme(int scheme);
  void OpenPreferences(int page);

  VarLabSettings& settings_;
  TDesktopForm& preferences_;
  std::function<void()> apply_;
  int prefs_page_;
  QAction* standard_ = nullptr;
  QAction* presentation_ = nullptr;
  QAction* custom_ = nullptr;
  QAction* preferences_item_ = nullptr;
  QAction* system_ = nullptr;
};

}  // namespace vx::varlab
