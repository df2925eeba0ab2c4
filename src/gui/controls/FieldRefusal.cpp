#include "gui/controls/FieldRefusal.h"

#include <QLineEdit>
#include <QMessageBox>

namespace kordel::gui {

QString fieldName(const QString& label)
{
    QString name = label.trimmed();
    while (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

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
