#include "gui/app/GuiDialogs.h"

#include <QMessageBox>

namespace kordel::gui {

void GuiDialogs::warn(const std::string& caption, const std::string& text, MessageIcon icon)
{
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Error         ? QMessageBox::Critical
                                     : icon == MessageIcon::Information ? QMessageBox::Information
                                                                        : QMessageBox::Warning;
    QMessageBox box(qtIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<float> GuiDialogs::askCorrection(float, float, float eta)
{
    // The selection dialog answers this with its correction dialog; a caller
    // without one takes the value shown.
    return displayRoundTrip(eta);
}

}  // namespace kordel::gui
