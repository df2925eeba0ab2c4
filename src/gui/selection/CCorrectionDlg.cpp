/*
 * Asks the user for a correction factor, with two read-only numbers beside it. The constructor
 * builds the three rows through one helper, and accept() reads the factor into m_result, from
 * where the caller fetches it.
 */
#include "gui/selection/CCorrectionDlg.h"

#include "common/Display.h"
#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"

#include "sheet/Language.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

namespace kordel::gui {

CCorrectionDlg::CCorrectionDlg(float r, float p, float eta, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("153"));
    setWindowTitle(tr("温差修正系数"));
    keepOnScreen(this);
    auto* grid = new QGridLayout(this);
    auto* note = new QLabel(tr("由于是不等流程布置,请依据GB151图表F2,查出温差修正系数并添写"), this);
    note->setWordWrap(true);
    grid->addWidget(note, 0, 0, 1, 2);
    const auto field = [this, grid](int row, const QString& label, const char* id, float value, bool readOnly) {
        grid->addWidget(new QLabel(label, this), row, 0, Qt::AlignRight);
        auto* edit = new QLineEdit(QString::fromStdString(formatNumber(value)), this);
        edit->setObjectName(QString::fromLatin1(id));
        edit->setReadOnly(readOnly);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    m_r = field(1, tr("R"), "1122", r, true);
    m_p = field(2, tr("P"), "1123", p, true);
    m_eta = field(3, tr("修正系数(η)"), "1121", eta, false);
    auto* ok = new CColorButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    grid->addWidget(ok, 4, 1, Qt::AlignRight);
    // accept() is virtual, so this connection reaches the override below and its check of the
    // text.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    m_eta->setFocus();
    m_eta->selectAll();
    setMinimumWidth(360);
}

// A text that is not a number keeps the dialog open: the base accept(), which ends exec(), is not
// called, and the text is selected for retyping. m_result is set before the base call, so it is
// ready when exec() returns.
void CCorrectionDlg::accept()
{
    const auto eta = parseFloatField(m_eta->text().toStdString());
    if (!eta) {
        QMessageBox::warning(this, QStringLiteral("Kordel"), tr("请输入一个数字：%1").arg(tr("修正系数(η)")));
        m_eta->setFocus();
        m_eta->selectAll();
        return;
    }
    m_result = *eta;
    QDialog::accept();
}

}  // namespace kordel::gui
