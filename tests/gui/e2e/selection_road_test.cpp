// The whole road of a selection in the desktop program — 选型, the duty,
// 热平衡, 计算, a model, 设计, 生成计算单, 保存 — gives the same project file,
// byte for byte, as the batch tool with the same duty.
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneDoc.h"
#include "gui/sheet/CCorvaneView.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <utility>
#include <vector>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

// One duty told twice: as JSON for the batch tool and as edits for the dialogs. The two have to
// agree, since a value changed in only one of them makes the files differ.
struct Road {
    const char* name;
    // Its steps name the same stages that the test clicks through: balance, calculate, design and
    // sheet.
    const char* duty;  // for kordel-cli run
    bool vapourInlet;
    // Pairs of field name and text, typed in this order. An empty list keeps the default duty.
    std::vector<std::pair<const char*, const char*>> typed;  // heat balance edits
    const char* gasket;                                    // chosen in the selection dialog, or nullptr
    const char* model;
};

class SelectionRoad : public ::testing::TestWithParam<Road> {};

}  // namespace

TEST_P(SelectionRoad, GivesTheBatchToolsProjectFile)
{
    const Road& road = GetParam();
    MessageBoxWatcher boxes;
    QTemporaryDir dir;
    QFile f(dir.filePath("duty.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(road.duty);
    // Closed before the batch tool starts, so that it finds the whole text on disk.
    f.close();
    QProcess cli;
    cli.start(QStringLiteral(KORDEL_CLI), {"run", f.fileName(), "--hxs", dir.filePath("batch.HXS")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    QFile batch(dir.filePath("batch.HXS"));
    ASSERT_TRUE(batch.open(QIODevice::ReadOnly));

    CMainFrame frame;
    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    ASSERT_NE(balance, nullptr);
    // The inlet is switched to gas before the values are typed, and both happen before the balance
    // reads them.
    if (road.vapourInlet)
        click(balance, "1097");
    for (const auto& [id, value] : road.typed)
        type(child<QLineEdit>(balance, id), QString::fromLatin1(value));
    click(balance, "1108");
    // Stops here with the gathered messages if the balance failed; calculating would then be
    // refused and leave no selection dialog.
    ASSERT_TRUE(balance->balanceCase().balanceDone) << boxes.texts.join('|').toStdString();
    click(balance, "1092");
    CSelectionDlg* selection = balance->lastSelection();
    ASSERT_NE(selection, nullptr);
    if (road.gasket)
        choose(child<QComboBox>(selection, "1016"), QString::fromLatin1(road.gasket));
    choose(child<QComboBox>(selection, "1070"), QString::fromLatin1(road.model));
    click(selection, "1107");
    // An area above zero shows that the design found a pack, without which the sheet would have
    // nothing to report.
    ASSERT_GT(selection->selectionCase().exchangeArea, 0) << boxes.texts.join('|').toStdString();
    click(selection, "1105");
    EXPECT_EQ(frame.view()->sheet().hasSheet, 1);
    // saveAs() returns a text that is empty on success.
    ASSERT_TRUE(frame.document()->saveAs(dir.filePath("dialog.HXS")).isEmpty());
    QFile saved(dir.filePath("dialog.HXS"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Bytes are compared, so a difference in a stored field counts even if no dialog shows it.
    EXPECT_EQ(saved.readAll(), batch.readAll()) << "the same project file, byte for byte";
    // The selection goes first, then the balance dialog that opened it.
    delete selection;
    delete balance;
}

// The second duty covers what the first leaves at its defaults: a gas inlet, a working pressure of
// 0.5, typed temperatures and a chosen gasket. The names become part of the test names, so they
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Duties, SelectionRoad,
    ::testing::Values(
        Road{"default", R"({"selection": {"modelName": "BR0.5"}, "steps": ["balance", "calculate", "design", "sheet"]})",
             false, {}, nullptr, "BR0.5"},
        Road{"condensingSteam",
             R"({"balance": {"inletPhase1": 0, "workingPressure1": 0.5, "flow1": 2000, "inletTemp1": 170,
                             "outletTemp1": 80, "inletTemp2": 50, "outletTemp2": 95},
                 "selection": {"gasketMaterial": "FKM", "modelName": "BKB0.6"},
                 "steps": ["balance", "calculate", "design", "sheet"]})",
             true,
             {{"1030", "0.5"}, {"1012", "2000"}, {"1059", "170"}, {"1061", "80"}, {"1060", "50"}, {"1062", "95"}},
             "FKM", "BKB0.6"}),
    [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });
