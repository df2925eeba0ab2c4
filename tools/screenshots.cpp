// Renders the desktop program's windows to PNG files under the offscreen
// platform, for the documentation:
//   kordel-screenshots OUTDIR PROJECT.HXS
#include "gui/app/CAboutDlg.h"
#include "gui/app/CCorvaneApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/sheet/CCorvaneView.h"
#include "gui/tools/CUnitConvertDlg.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdio>

using namespace kordel::gui;

namespace {

bool save(QWidget& w, const QString& dir, const char* name)
{
    w.show();
    QTest::qWait(100);
    const QString path = QDir(dir).filePath(QString::fromLatin1(name));
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "kordel-screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CCorvaneApp app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kordel-screenshots OUTDIR PROJECT.HXS\n");
        return 2;
    }
    const QString out = args[1];
    QDir().mkpath(out);
    app.prepareLook();
    bool ok = true;

    CMainFrame frame;
    frame.resize(1100, 860);
    if (!frame.openProject(args[2], false)) {
        std::fprintf(stderr, "kordel-screenshots: cannot open %s\n", qPrintable(args[2]));
        return 1;
    }
    frame.view()->setZoom(1.25);
    ok &= save(frame, out, "main-window.png");

    CAboutDlg about(&frame);
    ok &= save(about, out, "about.png");

    CUnitConvertDlg units(&frame);
    choose(units.findChild<QComboBox*>("1145"), QStringLiteral("压力（压强、应力）"));
    choose(units.findChild<QComboBox*>("1147"), QStringLiteral("标准大气压(atm)"));
    choose(units.findChild<QComboBox*>("1146"), QStringLiteral("千克力每平方厘米(kgf/cm^2)"));
    auto* value = units.findChild<QLineEdit*>("1148");
    value->clear();
    QTest::keyClicks(value, QStringLiteral("1.6"));
    ok &= save(units, out, "unit-converter.png");
    return ok ? 0 : 1;
}
