// Every window of the program on a laptop's screen of 1280x720: it fits the
// available area with every button inside, and opens within it wherever its
// parent stands.
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "data/SqlReferenceData.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "gui/selection/CCorrectionDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/tools/CUnitConvertDlg.h"
#include "sheet/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <ctime>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

data::DataSource seedSource()
{
    return data::DataSource::embedded(QStringLiteral(KORDEL_BIN_DIR));
}

SelectionCase handedOver(const std::string& dutyJson)
{
    data::SqlReferenceData data(seedSource());
    RecordingDialogs dialogs;
    const auto c = cli::handOverForDuty(cli::readDuty(cli::Json::parse(dutyJson)), data, std::time(nullptr), dialogs);
    if (!c)
        throw std::runtime_error("the duty does not balance");
    return *c;
}

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

QRect available()
{
    return QApplication::primaryScreen()->availableGeometry();
}

// The window is shown and lies in the available area, and so does every
// button it shows.
void expectOnScreen(QWidget* window, const std::string& name)
{
    if (!window->isVisible())
        window->show();
    QApplication::processEvents();
    const QRect area = available();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << name << ": " << text(frame) << " on " << text(area);
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != window)
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(area.contains(r) && window->geometry().contains(r))
            << name << ": button " << b->objectName().toStdString() << " " << b->text().toStdString() << " at "
            << text(r);
    }
}

void expectEveryWindowFits()
{
    ASSERT_EQ(available().size(), QSize(1280, 720));
    MessageBoxWatcher boxes;
    CMainFrame frame;
    expectOnScreen(&frame, "main window");

    CAboutDlg about(&frame);
    expectOnScreen(&about, "about");
    CUnitConvertDlg units(&frame);
    expectOnScreen(&units, "unit converter");
    CMediumDlg medium(seedSource(), &frame);
    expectOnScreen(&medium, "medium editor");
    CPlateParamDlg plates(seedSource(), &frame);
    expectOnScreen(&plates, "plate editor");
    CCorrectionDlg correction(1.5f, 0.4f, 0.9f, &frame);
    expectOnScreen(&correction, "correction");

    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    ASSERT_NE(balance, nullptr);
    expectOnScreen(balance, "heat balance");
    click(balance, "1027");
    expectOnScreen(balance, "heat balance with the estimate");
    click(balance, "1028");

    // 计算 opens the selection dialog; 自动设计 adds its results list.
    click(balance, "1108");
    ASSERT_TRUE(balance->calculate()) << boxes.texts.join('|').toStdString();
    CSelectionDlg* selection = balance->lastSelection();
    ASSERT_NE(selection, nullptr);
    expectOnScreen(selection, "plate selection");
    click(selection, "1091");
    ASSERT_TRUE(selection->resultsShown());
    ASSERT_GE(selection->resultsList()->rowCount(), 5);
    expectOnScreen(selection, "plate selection with its results");
    // The list has the room the screen leaves, at least a few rows.
    EXPECT_GE(selection->resultsList()->height(), 110);
    click(selection, "1097");
    EXPECT_FALSE(selection->resultsShown());
    expectOnScreen(selection, "plate selection after OK");

    // 温度曲线 of the pack taken from the list, once checked.
    ASSERT_TRUE(selection->check()) << boxes.texts.join('|').toStdString();
    QDialog* profile = selection->showProfile();
    ASSERT_NE(profile, nullptr);
    expectOnScreen(profile, "temperature profile");
}

}  // namespace

TEST(WindowsOnALaptopScreen, EveryWindowFits)
{
    expectEveryWindowFits();
}

// English labels are longer than the Chinese ones.
TEST(WindowsOnALaptopScreen, EveryWindowFitsInEnglish)
{
    ASSERT_TRUE(sheet::installLanguage(sheet::Language::English, QStringLiteral(KORDEL_BIN_DIR)).isEmpty());
    expectEveryWindowFits();
    sheet::installLanguage(sheet::Language::Chinese, QStringLiteral(KORDEL_BIN_DIR));
}

TEST(WindowsOnALaptopScreen, OpenInsideTheScreenWhereverTheParentStands)
{
    MessageBoxWatcher boxes;
    CMainFrame frame;
    frame.resize(600, 400);
    frame.show();
    frame.move(900, 500);  // partly beyond the screen's bottom right corner
    QApplication::processEvents();

    CMediumDlg medium(seedSource(), &frame);
    expectOnScreen(&medium, "medium editor");
    CPlateParamDlg plates(seedSource(), &frame);
    expectOnScreen(&plates, "plate editor");
    CUnitConvertDlg units(&frame);
    expectOnScreen(&units, "unit converter");

    // A selection dialog moved to the bottom grows upwards for its results.
    CSelectionDlg selection(handedOver("{}"), seedSource(), nullptr);
    selection.show();
    selection.move(500, 300);
    QApplication::processEvents();
    selection.autoDesign();
    ASSERT_TRUE(selection.resultsShown());
    expectOnScreen(&selection, "plate selection with its results");
}
