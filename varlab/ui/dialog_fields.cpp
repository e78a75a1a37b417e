/*
 * Reads numbers typed into dialog line edits and checks them against a FieldRange; an entry that
 * does not parse or falls outside the range shows its message as an error and hands the field back
 * to the user for retyping.
 */
#include "varlab/ui/dialog_fields.h"

#include <QLineEdit>

#include "common/strings.h"
#include "common/ui/message_box.h"
#include "common/ui/text_codec.h"

namespace vx::varlab {
namespace {

void Refuse(QWidget* dialog, QLineEdit* field, const char* message) {
  ui::ShowError(dialog, QString::fromLatin1(message));
  // Focusing and then selecting all lets the next keystroke replace the refused text instead of
  // adding to it.
  field->setFocus();
  field->selectAll();
}

}  // namespace

std::optional<double> ReadField(QWidget* dialog, QLineEdit* field, FieldRange range, const char* message) {
  const auto value = ParseReal(TrimSpace(ui::ToUtf8(field->text())));
  // Both bounds are inclusive: with a range of 1 to 10, "10" is accepted and "10.5" is refused.
  if (!value || *value < static_cast<double>(range.minimum) || *value > static_cast<double>(range.maximum)) {
    Refuse(dialog, field, message);
    return std::nullopt;
  }
  return value;
}

std::optional<long long> ReadWholeField(QWidget* dialog, QLineEdit* field, FieldRange range, const char* message) {
  const auto value = ParseInt(TrimSpace(ui::ToUtf8(field->text())));
  // Whole-number entries go through ParseInt, so "3.0" is refused here even where ReadField would
  // take it.
  if (!value || !range.Contains(*value)) {
    Refuse(dialog, field, message);
    return std::nullopt;
  }
  return value;
}

QLineEdit* NewNumberField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setAlignment(Qt::AlignCenter);
  field->setMaximumWidth(110);
  return field;
}

}  // namespace vx::varlab
