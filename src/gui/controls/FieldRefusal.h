#pragma once
// A field whose text cannot be taken: the message, then the focus in the
// field with its whole text selected, so the next keystroke replaces it.

#include <QString>

class QLineEdit;
class QWidget;

namespace kordel::gui {

// A field's label as a message names it: without its closing colon.
QString fieldName(const QString& label);

void refuseField(QWidget* dialog, QLineEdit* field, const QString& message, const QString& caption = QStringLiteral("Kordel"));

}  // namespace kordel::gui
