// A project recalculated without retyping: the title block of the last sheet
// starts the next selection, and 按计算单重新选型 opens the heat balance with
// what the sheet keeps.
#include "cli/Json.h"
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneView.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <cstdlib>
#include <utility>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

// 选型, 热平衡 on the defaults, 计算: the new selection dialog.
CSelectionDlg* newSelection(CMainFrame& frame)
{
    // Opens a fresh balance dialog on each call, so two calls on one frame give two separate
    // selections.
    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    if (!balance)
        return nullptr;
    click(balance, "1108");
    // The balance has to come first, since calculating is refused without one. A refusal comes
    // back as nullptr, and the callers then print the messages gathered so far.
    return balance->calculate() ? balance->lastSelection() : nullptr;
}

cli::Json runCli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KORDEL_CLI), args);
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failure the
    // output is therefore still parsed.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return cli::Json::parse(p.readAllStandardOutput().toStdString());
}

// A number the batch tool printed: the shortest text of its float.
float number(const cli::Json& object, const char* key)
{
    const cli::Json* v = object.find(key);
    EXPECT_NE(v, nullptr) << key;
    // The shortest text of a float reads back as exactly that float, so callers may compare with
    // EXPECT_EQ and need no tolerance. A missing key is reported as a failure and gives 0.
    return v ? std::strtof(v->text().c_str(), nullptr) : 0.0f;
}

}  // namespace

TEST(Reselection, TheLastSheetsTitleBlockStartsTheNextSelection)
{
    MessageBoxWatcher boxes;
    CMainFrame frame;
    frame.view()->setTemplateFolder(QStringLiteral(KORDEL_BIN_DIR));
    CSelectionDlg* first = newSelection(frame);
    ASSERT_NE(first, nullptr) << boxes.texts.join('|').toStdString();
    // Read before the typing below replaces it; the batch tool's result is compared with it at the
    // end.
    const QString defaultUnit = child<QLineEdit>(first, "1028")->text();
    for (const auto& [id, text] : {std::pair{"1028", "North Works"}, {"1029", "Wang"}, {"1033", "East Station"},
                                   {"1030", "Retrofit"}, {"1031", "HX-7"}})
        type(child<QLineEdit>(first, id), QString::fromLatin1(text));
    choose(child<QComboBox>(first, "1070"), "BR0.5");
    // The model is chosen and designed first, so that the sheet has a result to show. The title
    // block is taken over from the generated sheet.
    click(first, "1107");
    ASSERT_TRUE(first->generateSheet()) << boxes.texts.join('|').toStdString();

    CSelectionDlg* next = newSelection(frame);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(child<QLineEdit>(next, "1028")->text(), "North Works");
    EXPECT_EQ(child<QLineEdit>(next, "1029")->text(), "Wang");
    EXPECT_EQ(child<QLineEdit>(next, "1033")->text(), "East Station");
    EXPECT_EQ(child<QLineEdit>(next, "1030")->text(), "Retrofit");
    // HX-7 was typed for the first sheet and must not be carried over, unlike the four fields
    // above.
    EXPECT_EQ(child<QLineEdit>(next, "1031")->text(), "") << "the document number is the sheet's own";
    EXPECT_EQ(child<QDateEdit>(next, "1117")->date(), QDate::currentDate());

    // The batch tool keeps the record's defaults (it reads the same settings).
    QTemporaryDir dir;
    QFile duty(dir.filePath("duty.json"));
    ASSERT_TRUE(duty.open(QIODevice::WriteOnly));
    duty.write(R"({"steps": ["balance", "calculate"]})");
    // Closing writes out the buffered text; the other process could otherwise read an empty or
    // partial duty.
    duty.close();
    const cli::Json run = runCli({"run", duty.fileName()});
    const cli::Json* selection = run.find("selection");
    ASSERT_NE(selection, nullptr);
    // The batch tool runs after the sheet with North Works was made and still reports the first
    // default, so the title block has not leaked into the settings that both programs read.
    EXPECT_EQ(QString::fromStdString(selection->find("designUnit")->text()), defaultUnit);
    EXPECT_EQ(selection->find("designer")->text(), "");
}

TEST(Reselection, TheSheetsDutyOpensInTheHeatBalanceDialog)
{
    MessageBoxWatcher boxes;
    QTemporaryDir dir;
    // A steam heater down to its sheet, from the batch tool.
    QFile duty(dir.filePath("duty.json"));
    ASSERT_TRUE(duty.open(QIODevice::WriteOnly));
    // Two units in parallel, a fouling factor and uneven allowed drops differ from a plain duty,
    // so a value left at its default after reopening would show. The last step writes the sheet
    // that is reopened below.
    duty.write(R"({"balance": {"inletPhase1": 0, "workingPressure1": 0.5, "flow1": 2000, "inletTemp1": 170,
                               "outletTemp1": 80, "inletTemp2": 50, "outletTemp2": 95, "unitsInParallel": 2,
                               "allowedPressureDrop1": 30, "allowedPressureDrop2": 70,
                               "foulingFactor2": 0.00002},
                   "selection": {"gasketMaterial": "FKM", "modelName": "BKB0.6", "plateCountMedium": 13,
                                 "passes1": 1, "passes2": 1},
                   "steps": ["balance", "check", "sheet"]})");
    duty.close();
    const QString hxs = dir.filePath("steam.HXS");
    const cli::Json batch = runCli({"run", duty.fileName(), "--hxs", hxs});

    CMainFrame frame;
    frame.action(kCmdReselectFromSheet)->trigger();
    // Gives a message that opens after the command has returned time to arrive before it is
    // counted.
    QTest::qWait(60);
    EXPECT_EQ(frame.lastHeatBalance(), nullptr) << "no sheet, no dialog";
    ASSERT_EQ(boxes.texts.size(), 1);
    // Emptied so that a later failure prints only the messages that belong to it.
    boxes.texts.clear();

    ASSERT_TRUE(frame.openProject(hxs, false));
    frame.action(kCmdReselectFromSheet)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(child<QComboBox>(balance, "1050")->currentText(), "水") << "the phase marks stripped";
    EXPECT_EQ(child<QComboBox>(balance, "1051")->currentText(), "水") << "the phase and channel marks stripped";
    EXPECT_EQ(child<QPushButton>(balance, "1097")->text(), "气态");
    // The duty gave the phase as 0, and it comes back from the project file as the gas code, with
    // the button text to match.
    EXPECT_EQ(balance->balanceCase().inletPhase1, kPhaseCodeGas);
    // The fields show the shortest text of a float, so 0.00002 appears as 2e-05. The duty allowed
    // drops of 30 and 70, but both fields show 50.
    for (const auto& [id, text] : {std::pair{"1012", "2000"}, {"1059", "170"}, {"1061", "80"}, {"1060", "50"},
                                   {"1062", "95"}, {"1065", "2"}, {"1037", "2e-05"}, {"1030", "0.5"},
                                   {"1067", "50"}, {"1035", "50"}})  // allowed drops: not in the file
        EXPECT_EQ(child<QLineEdit>(balance, id)->text(), text) << id;
    EXPECT_EQ(child<QComboBox>(balance, "1056")->currentText(), "Kg/h");
    for (const char* id : {"1008", "1006", "1007", "1009", "1010"})
        EXPECT_TRUE(child<QCheckBox>(balance, id)->isChecked()) << id;

    // 热平衡 and 计算 on what was filled in, and the same pack checked: the
    // batch tool's numbers.
    click(balance, "1108");
    ASSERT_TRUE(balance->calculate()) << boxes.texts.join('|').toStdString();
    const cli::Json& heat = *batch.find("balance");
    // Exact equality is meant: the duty has been through a saved sheet and back into the controls,
    // and the balance must still give the same floats.
    EXPECT_EQ(balance->balanceCase().heatLoad, number(heat, "heatLoad"));
    EXPECT_EQ(balance->balanceCase().flow2, number(heat, "flow2"));
    CSelectionDlg* selection = balance->lastSelection();
    ASSERT_NE(selection, nullptr);
    choose(child<QComboBox>(selection, "1016"), "FKM");
    choose(child<QComboBox>(selection, "1070"), "BKB0.6");
    // 13 plates and one pass on each side repeat the batch duty. The pack is given, so it is
    // checked and not designed; a design could settle on another plate count.
    type(child<QLineEdit>(selection, "1019"), "13");
    type(child<QLineEdit>(selection, "1013"), "1");
    type(child<QLineEdit>(selection, "1014"), "1");
    ASSERT_TRUE(selection->check()) << boxes.texts.join('|').toStdString();
    const cli::Json& checked = *batch.find("selection");

    // The batch tool's dialog took its results back from their shown text.
    for (const auto& [id, key] : {std::pair{"1071", "kFouled"}, {"1079", "pressureDrop1"}, {"1004", "pressureDrop2"},
                                  {"1068", "margin"}})
        EXPECT_EQ(child<QLineEdit>(selection, id)->text().toStdString(), checked.find(key)->text()) << key;
}
