#pragma once
// Numeric fields of the navigation dialogs: a refused entry sounds the beep,
// shows its message and puts the focus back on the field.
#include <optional>

#include "varlab/store/navigation.h"

class QLineEdit;
class QWidget;

namespace vx::varlab {

// The field's number (decimals allowed) inside `range`, or nullopt after the message.
std::optional<double> ReadField(QWidget* dialog, QLineEdit* field, FieldRange range, const char* message);
// The same for whole numbers only.
std::optional<long long> ReadWholeField(QWidget* dialog, QLineEdit* field, FieldRange range, const char* message);

// A field for numbers, centred, named for the tests.
QLineEdit* NewNumberField(QWidget* parent, const char* name);

}  // namespace vx::varlab
