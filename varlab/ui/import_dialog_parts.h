#pragma once
// The parts the importers' dialogs share: the file's heading, the ECG data
// format choice, the gain field's check and the "Continue" / "Back" buttons.
#include <QStringList>
#include <optional>
#include <utility>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vx::varlab {

inline constexpr double kMaxImportGain = 100000;

QLabel* NewImportHeading(QWidget* parent);

// "Select ECG Data Format" with one radio button per item (ids 0..n-1,
// named "EcgFormat<id>").
std::pair<QGroupBox*, QButtonGroup*> NewEcgFormatBox(QWidget* parent, const QStringList& items);

// "Continue" (the default button; accepts) and "Back" (rejects).
std::pair<QPushButton*, QPushButton*> NewContinueBack(QDialog* dialog);

// The gain typed in `field` (a decimal comma accepted) from `minimum` to
// kMaxImportGain, or nullopt after the message with the focus on the field.
std::optional<double> ReadGainField(QWidget* dialog, QLineEdit* field, double minimum);

}  // namespace vx::varlab
