/*
 * Draws a temperature profile in a window of its own and hands it out as a clipboard image or a
 * file. The window keeps the profile and caption it was built with and passes a copy to the inner
 * view, which redraws it at any size. Copying and saving render again from the window's own copy,
 * so their result does not depend on the size on screen.
 */
#include "gui/selection/CProfileWnd.h"

#include "gui/app/ScreenFit.h"
#include "gui/controls/CColorButton.h"
#include "sheet/ProfileRenderer.h"
#include "sheet/SheetExport.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

namespace kordel::gui {

namespace {

// The diagram scaled into the widget, its shape kept.
class ProfileView : public QWidget {
public:
    ProfileView(TemperatureProfile profile, QString caption, QWidget* parent)
        : QWidget(parent), m_profile(std::move(profile)), m_caption(std::move(caption))
    {
        setObjectName(QStringLiteral("IDC_PROFILE_VIEW"));
        setMinimumSize(sheet::kProfileWidth / 2, sheet::kProfileHeight / 2);
        setAutoFillBackground(false);
    }
    QSize sizeHint() const override { return {sheet::kProfileWidth, sheet::kProfileHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The background is not filled automatically, so the whole area is painted white before
        // the diagram is drawn.
        painter.fillRect(rect(), Qt::white);
        sheet::drawTemperatureProfile(painter, QRectF(rect()), m_profile, m_caption);
    }

private:
    TemperatureProfile m_profile;
    QString m_caption;
};

}  // namespace

CProfileWnd::CProfileWnd(TemperatureProfile profile, QString caption, QWidget* parent)
    : QDialog(parent), m_profile(std::move(profile)), m_caption(std::move(caption))
{
    setObjectName(QStringLiteral("IDD_PROFILE"));
    setWindowTitle(tr("温度曲线") + QStringLiteral(" - ") + m_caption);
    // The window deletes itself when closed, so it must be created with new, and a pointer to it
    // is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* top = new QVBoxLayout(this);
    top->addWidget(new ProfileView(m_profile, m_caption, this), 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* id, const QString& text) {
        auto* b = new CColorButton(text, this);
        b->setObjectName(QString::fromLatin1(id));
        b->setMinimumSize(96, 28);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(button("IDC_PROFILE_COPY", tr("复制")), &QPushButton::clicked, this, &CProfileWnd::copyToClipboard);
    connect(button("IDC_PROFILE_SAVE", tr("另存为...")), &QPushButton::clicked, this, &CProfileWnd::saveAs);
    connect(button("IDCANCEL", tr("关闭")), &QPushButton::clicked, this, &QDialog::close);
    top->addLayout(buttons);
    // Room for a window manager's title bar on a small screen, and kept on
    // its screen whenever it shows.
    fitIntoScreen(this, sizeWithinScreen(this, QSize(960, 700)));
    keepOnScreen(this);
}

void CProfileWnd::copyToClipboard() const
{
    auto* mime = new QMimeData;
    mime->setImageData(sheet::temperatureProfileImage(m_profile, m_caption, 2));
    mime->setData(QStringLiteral("image/svg+xml"), sheet::temperatureProfileSvg(m_profile, m_caption));
    // The clipboard takes ownership of mime, so it is not deleted here. An application that pastes
    // can pick the image or the SVG.
    QApplication::clipboard()->setMimeData(mime);
}

bool CProfileWnd::saveTo(const QString& path)
{
    // The result carries both the success and the message; the message is shown here, so callers
    // need not report the failure again.
    const sheet::ExportResult r = sheet::exportProfile(m_profile, m_caption, path);
    if (!r)
        QMessageBox::warning(this, tr("警告"), r.message);
    return r.ok;
}

void CProfileWnd::saveAs()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, tr("保存温度曲线"), tr("温度曲线.png"),
                                                      tr("PNG 图像 (*.png);;SVG 图形 (*.svg)"), &filter);
    if (path.isEmpty())
        return;
    QString target = path;
    // A name without a known ending gets one from the chosen filter: plan with the SVG filter
    // becomes plan.svg, and plan.v2 with the PNG filter becomes plan.v2.png. plan.PNG stays as
    // typed, since the test ignores case.
    if (!target.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) &&
        !target.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        target += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    saveTo(target);
}

}  // namespace kordel::gui
