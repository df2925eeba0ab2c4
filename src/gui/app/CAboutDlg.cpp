#include "gui/app/CAboutDlg.h"

#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"
#include "sheet/SheetRenderer.h"

#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QStyle>

namespace kordel::gui {

namespace {

constexpr int kIconSize = 32;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("关于Kordel"));
    setModal(true);
    keepOnScreen(this);

    // 宋体 12, drawn by the installed CJK font that stands in for it.
    kordel::sheet::installSheetFontSubstitutes();
    setFont(QFont(QStringLiteral("宋体"), 12));

    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this);
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon.pixmap(kIconSize, kIconSize));
    iconLabel->setFixedSize(kIconSize, kIconSize);

    auto* versionLabel = new QLabel(tr("Kordel 1.1 版"), this);
    auto* welcomeLabel = new QLabel(tr("欢迎使用Kordel"), this);
    auto* requestLabel = new QLabel(tr("敬请提宝贵意见以便改进提高"), this);

    okButton = new CColorButton(tr("确定"), this);
    okButton->setObjectName(QStringLiteral("1"));
    okButton->setDefault(true);
    okButton->setMinimumWidth(okButton->fontMetrics().horizontalAdvance(okButton->text()) + 48);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    // The icon at the top left, the three lines beside it, 确定 at the top
    // right as in every About box of the system.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setHorizontalSpacing(16);
    layout->setVerticalSpacing(6);
    layout->addWidget(iconLabel, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(versionLabel, 0, 1);
    layout->addWidget(welcomeLabel, 1, 1);
    layout->addWidget(requestLabel, 2, 1);
    layout->addWidget(okButton, 0, 2, 1, 1, Qt::AlignTop);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    okButton->setFocus();
}

}  // namespace kordel::gui
