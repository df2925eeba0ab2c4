#include "gui/app/GuiDialogs.h"

#include "gui/selection/CCorrectionDlg.h"
#include "sheet/Language.h"

#include <QMessageBox>

namespace kordel::gui {

void GuiDialogs::warn(const std::string& caption, const std::string& text, MessageIcon icon)
{
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Error         ? QMessageBox::Critical
                                     : icon == MessageIcon::Information ? QMessageBox::Information
                                                                        : QMessageBox::Warning;
    QMessageBox box(qtIcon, sheet::engineText(caption), sheet::engineText(text), QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<float> GuiDialogs::askCorrection(float r, float p, float eta)
{
    CCorrectionDlg dialog(r, p, eta, m_parent);
    dialog.exec();
    return dialog.result();
}

}  // namespace kordel::gui
