/*
 * Binds a menu's scheme items and its Preferences item, and optionally a System item, to the
 * settings. The three scheme items form an exclusive QActionGroup that routes to ChooseScheme;
 * Preferences and System open the preferences form on a page. After each change, Sync sets the
 * check marks from the active scheme, then apply_ lets the window update its appearance.
 */
#include "varlab/ui/preferences/options_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "varlab/ui/preferences/preferences_dialog.h"

namespace vx::varlab {
namespace {

// Matching by object name reuses an item already in the menu. A missing item is appended at the
// end of the menu with that name.
QAction* TakeOrAdd(QMenu* menu, const QString& caption, const QString& name) {
  for (QAction* action : menu->actions())
    if (action->objectName() == name) return action;
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

}  // namespace

OptionsMenu::OptionsMenu(QMenu* menu, VarLabSettings& settings, TDesktopForm& preferences, std::function<void()> apply,
                         int prefs_page, bool with_system)
    : QObject(menu), settings_(settings), preferences_(preferences), apply_(std::move(apply)), prefs_page_(prefs_page) {
  standard_ = TakeOrAdd(menu, "&Standard", "Standard1");
  presentation_ = TakeOrAdd(menu, "&Presentation", "Presentation1");
  custom_ = TakeOrAdd(menu, "&Custom", "Custom1");
  preferences_item_ = TakeOrAdd(menu, "Preferences", "Preferences1");
  auto* group = new QActionGroup(this);
  const std::pair<QAction*, int> schemes[] = {
      {standard_, kStandardScheme}, {presentation_, kPresentationScheme}, {custom_, kCustomScheme}};
  for (const auto& [action, scheme] : schemes) {
    action->setCheckable(true);
    action->setEnabled(true);
    group->addAction(action);
    // The init-capture copies scheme, because the schemes array it comes from ends with the
    // constructor.
    connect(action, &QAction::triggered, this, [this, scheme = scheme] { ChooseScheme(scheme); });
  }
  connect(preferences_item_, &QAction::triggered, this, [this] { OpenPreferences(prefs_page_); });
  if (with_system) {
    system_ = TakeOrAdd(menu, "&System", "System1");
    system_->setEnabled(true);
    connect(system_, &QAction::triggered, this, [this] { OpenPreferences(kSystemPage); });
  }
  // Sets the initial check marks and disables Preferences unless Custom is already active.
  Sync();
}

void OptionsMenu::Sync() {
  const int scheme = settings_.ActiveScheme();
  standard_->setChecked(scheme == kStandardScheme);
  presentation_->setChecked(scheme == kPresentationScheme);
  custom_->setChecked(scheme == kCustomScheme);
  preferences_item_->setEnabled(scheme == kCustomScheme);
}

void OptionsMenu::ChooseScheme(int scheme) {
  settings_.ChooseScheme(scheme);
  Sync();
  // An empty apply_ is skipped.
  if (apply_) apply_();
}

void OptionsMenu::OpenPreferences(int page) {
  // The menu is synced again after Open returns, so any scheme change made in the form shows up in
  // the check marks.
  preferences_.Open(page);
  Sync();
  // The System page changes no appearance.
  if (page != kSystemPage && apply_) apply_();
}

}  // namespace vx::varlab
