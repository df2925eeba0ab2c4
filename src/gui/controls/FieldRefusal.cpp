#include "gui/controls/FieldRefusal.h"

#include <QLineEdit>
#include <QMessageBox>

namespace kordel::gui {

void refuseField(QWidget* dialog, QLineEdit* field, const QString& message, const QString& caption)
{
    // Focused and selected before the message too: the dialog gives the
    // focus back to the field when the message closes.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QMessageBox::warning(dialog, caption, message);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

}  // namespace kordel::gui
