/*
 * Shows the engine's warnings and questions as modal Qt boxes over the given parent window. Each
 * function blocks until the user has answered and then turns the answer into a plain value for its
 * caller.
 */
#include "gui/app/GuiDialogs.h"

#include "gui/selection/CCorrectionDlg.h"
#include "sheet/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace kordel::gui {

void GuiDialogs::warn(const std::string& caption, const std::string& text, MessageIcon icon)
{
    // Icons other than Error and Information come out as a warning.
    const QMessageBox::Icon qtIcon = icon == MessageIcon::Error         ? QMessageBox::Critical
                                     : icon == MessageIcon::Information ? QMessageBox::Information
                                                                        : QMessageBox::Warning;
    QMessageBox box(qtIcon, sheet::engineText(caption), sheet::engineText(text), QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<float> GuiDialogs::askCorrection(float r, float p, float eta)
{
    CCorrectionDlg dialog(r, p, eta, m_parent);
    // The return code of exec is not used; the answer is read from the dialog after it has closed.
    dialog.exec();
    return dialog.result();
}

bool askToTakeShippedDatabase(QWidget* parent, const QString& backup)
{
    const QString text = QCoreApplication::translate(
        "GuiDialogs",
        "这个版本的Kordel带来了新的板换数据。\n"
        "选“改用新数据”，您现在的板换数据库（连同您的修改）将保存为备份：\n%1\n"
        "选“保留现有数据”则继续使用您现在的板换数据库，以后不再询问。");
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("GuiDialogs", "Kordel"),
                    text.arg(QDir::toNativeSeparators(backup)), QMessageBox::NoButton, parent);
    QPushButton* take = box.addButton(QCoreApplication::translate("GuiDialogs", "改用新数据"), QMessageBox::AcceptRole);
    box.addButton(QCoreApplication::translate("GuiDialogs", "保留现有数据"), QMessageBox::RejectRole);
    box.setDefaultButton(take);
    box.exec();
    // Escape or the window's close button counts as the reject button, so dismissing the question
    // keeps the present database, while Enter takes the new one.
    return box.clickedButton() == take;
}

}  // namespace kordel::gui
