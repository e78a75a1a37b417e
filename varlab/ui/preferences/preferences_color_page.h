#pragma once
// One appearance page of the Preferences dialog, built from its table: a
// colour button with its swatch (a coloured edit box) per colour entry, then
// the check boxes and combo boxes. The colour dialog opens on the swatch's
// colour and puts the chosen colour into the swatch.
#include <QWidget>
#include <map>

#include "varlab/settings/preference_pages.h"
#include "varlab/settings/settings_row.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vx::varlab {

class PreferencesColorPage : public QWidget {
  Q_OBJECT

 public:
  PreferencesColorPage(const PreferencePage& page, QWidget* parent = nullptr);

  const PreferencePage& Page() const { return page_; }
  // Fills every control from the entries of `row`.
  void Fill(const SettingsRow& row);
  // Stores every control into its entry of `row`; other entries stay.
  void Store(SettingsRow& row) const;

  QLineEdit* Swatch(int entry) const;

 signals:
  // A control changed by the user (colour chosen, box checked, item picked).
  void entryChanged(int entry);

 private:
  void ChooseColor(int entry);
  void SetSwatch(QLineEdit* swatch, int32_t win_color);
  void UpdatePatternEnabled();

  const PreferencePage& page_;
  std::map<int, QLineEdit*> swatches_;
  std::map<int, QCheckBox*> checks_;
  std::map<int, QComboBox*> combos_;
  bool filling_ = false;
};

}  // namespace vx::varlab
