// Renders the desktop program's windows to PNG files under the offscreen
// platform, for the documentation:
//   kordel-screenshots [--lang en|zh] OUTDIR PROJECT.HXS
// or, on a real X server whose screen is kept in an XWD file (Xvfb -fbdir),
// shows the main window with the plate selection dialog and its results list
// over it and writes the whole screen as a PNG file:
//   kordel-screenshots --framebuffer XWDFILE OUT.png PROJECT.HXS
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "data/SqlReferenceData.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CCorvaneApp.h"
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "gui/selection/CCorrectionDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneView.h"
#include "gui/tools/CUnitConvertDlg.h"
#include "sheet/Language.h"

#include <QApplication>
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <ctime>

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

void typeInto(QWidget* dialog, const char* id, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(id));
    edit->setText(text);
}

// Closes message boxes that would wait for a person.
void closeMessageBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            box->done(QMessageBox::Ok);
}

// A plate selection dialog of a duty, opened as 计算 opens it after 热平衡.
CSelectionDlg* openSelectionOf(CMainFrame& frame, const QString& programFolder, const char* dutyJson)
{
    const auto source = kordel::data::DataSource::embedded(programFolder);
    kordel::data::SqlReferenceData data(source);
    kordel::RecordingDialogs quiet;
    const auto duty = kordel::cli::readDuty(kordel::cli::Json::parse(dutyJson));
    const auto handed = kordel::cli::handOverForDuty(duty, data, std::time(nullptr), quiet);
    if (!handed)
        return nullptr;
    return new CSelectionDlg(*handed, source, frame.view(), &frame);
}

// The plate selection dialog of the district-heating duty, after a check of a
// wide/narrow pack.
CSelectionDlg* openSelection(CMainFrame& frame, const QString& programFolder)
{
    auto* selection = openSelectionOf(frame, programFolder,
        R"({"balance": {"flow1": 30000, "inletTemp1": 110, "outletTemp1": 70, "inletTemp2": 50, "outletTemp2": 65,
                        "allowedPressureDrop1": 60, "allowedPressureDrop2": 40, "marginPercent": 10,
                        "foulingFactor1": 0.00004, "foulingFactor2": 0.00002}})");
    if (!selection)
        return nullptr;
    choose(selection->findChild<QComboBox*>("1070"), QStringLiteral("BKB0.6"));
    typeInto(selection, "1019", QStringLiteral("29"));
    typeInto(selection, "1013", QStringLiteral("1"));
    typeInto(selection, "1014", QStringLiteral("1"));
    typeInto(selection, "1033", QStringLiteral("城东供热站"));
    typeInto(selection, "1030", QStringLiteral("二级换热站改造"));
    typeInto(selection, "1029", QStringLiteral("王工"));
    selection->check();
    return selection;
}

// A selection dialog of steam heating water, after a check of 41 plates.
CSelectionDlg* openSteamSelection(CMainFrame& frame, const QString& programFolder)
{
    auto* selection = openSelectionOf(frame, programFolder,
        R"({"balance": {"inletPhase1": 0, "workingPressure1": 0.5, "flow1": 2000, "inletTemp1": 170,
                        "outletTemp1": 90, "inletTemp2": 60, "outletTemp2": 80,
                        "allowedPressureDrop1": 30, "allowedPressureDrop2": 50}})");
    if (!selection)
        return nullptr;
    choose(selection->findChild<QComboBox*>("1016"), QStringLiteral("FKM"));
    choose(selection->findChild<QComboBox*>("1070"), QStringLiteral("BKB0.6"));
    typeInto(selection, "1019", QStringLiteral("41"));
    typeInto(selection, "1013", QStringLiteral("1"));
    typeInto(selection, "1014", QStringLiteral("1"));
    selection->check();
    return selection;
}

// The screen image of an XWD file as Xvfb keeps it: a big-endian header of
// 32-bit fields, the window name, the colour map, then the pixels (24-bit
// depth in 32-bit pixels, TrueColor).
QImage readFrameBuffer(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = f.readAll();
    if (data.size() < 100)
        return {};
    const auto field = [&data](int i) { return qFromBigEndian<quint32>(data.constData() + 4 * i); };
    const quint32 headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
    const quint32 bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    const qint64 start = qint64(headerSize) + qint64(colours) * 12;
    if (bitsPerPixel != 32 || byteOrder != 0 || start + qint64(bytesPerLine) * height > data.size())
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (quint32 y = 0; y < height; ++y)
        std::memcpy(image.scanLine(static_cast<int>(y)), data.constData() + start + qint64(y) * bytesPerLine,
                    static_cast<std::size_t>(width) * 4);
    return image;
}

// The main window with the selection dialog and its results over it, on the
// X server's whole screen.
int frameBufferShot(CCorvaneApp& app, const QString& xwd, const QString& png, const QString& project)
{
    app.prepareLook();
    CMainFrame frame;
    if (!frame.openProject(project, false)) {
        std::fprintf(stderr, "kordel-screenshots: cannot open %s\n", qPrintable(project));
        return 1;
    }
    frame.show();
    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &closeMessageBoxes);
    boxes.start(50);
    CSelectionDlg* selection = openSelection(frame, app.applicationDirPath());
    if (!selection)
        return 1;
    selection->show();
    selection->autoDesign();
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    if (!QTest::qWaitForWindowExposed(selection))
        return 1;
    // The X server has drawn what the program painted.
    QTest::qWait(1000);
    const QImage screen = readFrameBuffer(xwd);
    if (screen.isNull() || !screen.save(png)) {
        std::fprintf(stderr, "kordel-screenshots: cannot turn %s into %s\n", qPrintable(xwd), qPrintable(png));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--framebuffer") == 0) {
        CCorvaneApp app(argc, argv);
        const QStringList args = app.arguments();
        return frameBufferShot(app, args[2], args[3], args[4]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CCorvaneApp app(argc, argv);
    QStringList args = app.arguments();
    const kordel::sheet::LanguageOption lang = kordel::sheet::takeLanguageOption(args);
    if (args.size() != 3 || !lang.error.isEmpty()) {
        std::fprintf(stderr, "usage: kordel-screenshots [--lang en|zh] OUTDIR PROJECT.HXS\n");
        return 2;
    }
    const auto language = lang.language.value_or(kordel::sheet::Language::Chinese);
    if (!kordel::sheet::installLanguage(language, app.applicationDirPath()).isEmpty()) {
        std::fprintf(stderr, "kordel-screenshots: a translation is missing\n");
        return 1;
    }
    const bool chinese = language == kordel::sheet::Language::Chinese;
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
    choose(units.findChild<QComboBox*>("1145"), kordel::sheet::engineText("压力（压强、应力）"));
    choose(units.findChild<QComboBox*>("1147"), kordel::sheet::engineText("标准大气压(atm)"));
    choose(units.findChild<QComboBox*>("1146"), kordel::sheet::engineText("千克力每平方厘米(kgf/cm^2)"));
    auto* value = units.findChild<QLineEdit*>("1148");
    value->clear();
    QTest::keyClicks(value, QStringLiteral("1.6"));
    ok &= save(units, out, "unit-converter.png");

    // The heat balance dialog after a balance of the district-heating duty,
    // then with the heating-area estimate open.
    frame.action(kCmdSelection)->trigger();
    if (CHeatBalanceDlg* balance = frame.lastHeatBalance()) {
        for (const auto& [id, text] : {std::pair{"1012", "30000"}, {"1059", "110"}, {"1061", "70"}, {"1060", "50"},
                                        {"1062", "65"}, {"1067", "60"}, {"1035", "40"}, {"1068", "10"}})
            typeInto(balance, id, QString::fromLatin1(text));
        QTest::mouseClick(balance->findChild<QAbstractButton*>("1108"), Qt::LeftButton);
        ok &= save(*balance, out, "heat-balance-dialog.png");
        QTest::mouseClick(balance->findChild<QAbstractButton*>("1027"), Qt::LeftButton);
        typeInto(balance, "1001", QStringLiteral("20000"));
        if (auto* types = balance->findChild<QComboBox*>("1069"))
            choose(types, kordel::sheet::engineText("民用住宅"));
        ok &= save(*balance, out, "heating-estimate.png");
        balance->hide();
    }
    // A balance of steam heating water: the diagram marks the saturation.
    frame.action(kCmdSelection)->trigger();
    if (CHeatBalanceDlg* balance = frame.lastHeatBalance()) {
        QTest::mouseClick(balance->findChild<QAbstractButton*>("1097"), Qt::LeftButton);
        for (const auto& [id, text] : {std::pair{"1030", "0.5"}, {"1012", "2000"}, {"1059", "170"}, {"1061", "90"},
                                        {"1060", "60"}, {"1062", "80"}})
            typeInto(balance, id, QString::fromLatin1(text));
        QTest::mouseClick(balance->findChild<QAbstractButton*>("1108"), Qt::LeftButton);
        ok &= save(*balance, out, "heat-balance-steam.png");
        balance->hide();
    }

    // The reference data editors on the seed database.
    const auto seed = kordel::data::DataSource::embedded(app.applicationDirPath());
    CMediumDlg medium(seed, &frame);
    medium.resize(1000, 560);
    medium.show();
    if (auto* media = medium.findChild<QListWidget*>("1055"); media && media->count() > 0)
        media->setCurrentRow(0);  // 水, the samples listed
    ok &= save(medium, out, "medium-editor.png");
    medium.hide();
    CPlateParamDlg plates(seed, &frame);
    plates.resize(1200, 600);
    ok &= save(plates, out, "plate-editor.png");
    plates.hide();

    QTimer boxes;
    QObject::connect(&boxes, &QTimer::timeout, &closeMessageBoxes);
    boxes.start(50);
    CSelectionDlg* selection = openSelection(frame, app.applicationDirPath());
    if (!selection)
        return 1;
    ok &= save(*selection, out, "selection-dialog.png");

    // 温度曲线 of that check, and of a condensing pack: steam at 0.5 MPa,
    // 170 ℃ to 90 ℃ condensate, heating water 60 to 80 ℃.
    if (QDialog* profile = selection->showProfile()) {
        ok &= save(*profile, out, "temperature-profile-water.png");
        profile->close();
    }
    if (CSelectionDlg* steam = openSteamSelection(frame, app.applicationDirPath())) {
        if (QDialog* profile = steam->showProfile()) {
            ok &= save(*profile, out, "temperature-profile-steam.png");
            profile->close();
        } else {
            ok = false;
        }
        steam->hide();
    } else {
        ok = false;
    }

    CCorrectionDlg correction(1.5f, 0.4f, 0.912345f, &frame);
    ok &= save(correction, out, "correction-dialog.png");

    selection->autoDesign();
    ok &= save(*selection, out, "auto-design-results.png");

    // A design of the list taken (the mixed pack of BR0.5), designed, and its
    // sheet generated.
    const auto found = selection->resultsList()->findItems(QStringLiteral("BR0.5"), Qt::MatchExactly);
    selection->resultsList()->selectRow(found.isEmpty() ? 0 : found.front()->row());
    selection->takeResult();
    selection->design();
    typeInto(selection, "1080", QStringLiteral("16"));
    selection->generateSheet();
    frame.view()->setZoom(1.25);
    ok &= save(frame, out, "generated-sheet.png");

    // Qt's own dialogs in the interface language: the save dialog, the print
    // preview and the question about the unsaved sheet, each taken as soon
    // as it is up and then closed.
    if (chinese) {
        const auto grabNextModal = [&](const char* name, auto close) {
            auto* timer = new QTimer(&app);
            QObject::connect(timer, &QTimer::timeout, [&, timer, name, close] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || !w->isVisible())
                    return;
                timer->stop();
                timer->deleteLater();
                QTest::qWait(200);
                ok &= w->grab().save(QDir(out).filePath(QString::fromLatin1(name)));
                close(w);
            });
            timer->start(20);
        };
        grabNextModal("save-dialog.png", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        QFileDialog saveDialog(&frame, QCoreApplication::translate("kordel::gui::CMainFrame", "另存为"),
                               QDir::homePath(), QStringLiteral("HXS File(*.HXS)"));
        saveDialog.setOption(QFileDialog::DontUseNativeDialog);
        saveDialog.setAcceptMode(QFileDialog::AcceptSave);
        saveDialog.resize(760, 480);
        saveDialog.exec();
        grabNextModal("print-preview.png", [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        frame.resize(1100, 860);
        frame.action(kCmdPrintPreview)->trigger();
        grabNextModal("unsaved-question.png", [](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->button(QMessageBox::Cancel)->click();
        });
        boxes.stop();
        frame.close();
    }
    return ok ? 0 : 1;
}
