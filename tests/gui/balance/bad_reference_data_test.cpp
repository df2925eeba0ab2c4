// Reference databases broken in the ways a team's copy gets broken, given to
// the desktop program's dialogs: each says what is wrong in a message box
// with the driver's words, or computes as chosen for it, and stays usable;
// nothing crashes.
#include "common/Messages.h"
#include "data/DataSource.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "gui/selection/CSelectionDlg.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "BrokenDatabase.h"
#include "GuiTestKit.h"

#include <cstring>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

// A copy of the shipped reference database, changed by the given statements.
QString brokenCopy(const QTemporaryDir& dir, const QString& name, const QStringList& statements)
{
    return BrokenCopy(QStringLiteral(KORDEL_BIN_DIR "/banpian"), dir, name, statements);
}

bool anyContains(const QStringList& texts, const char* needle)
{
    for (const QString& t : texts)
        if (t.contains(QString::fromUtf8(needle)))
            return true;
    return false;
}

}  // namespace

// A file that is no database, and databases missing a table or a column:
// opening the heat balance dialog, which loads water on both circuits, says
// what is wrong with the driver's text; 热平衡 then finds no liquid samples
// and says so, as often as it is pressed, and the dialog goes on.
TEST(BadReferenceData, HeatBalanceSaysWhatIsWrong)
{
    QTemporaryDir dir;
    // A damaged file is named in the box.
    const QByteArray damagedNamed = ("the database file " + dir.filePath("damaged") + " is damaged").toUtf8();
    struct Case {
        const char* name;
        QString database;
        const char* opening;  // in a message on opening
    };
    const Case cases[] = {
        {"not a database", FileOf(dir, "junk", QByteArray(4096, 'x')), "not a database"},
        {"an empty file", FileOf(dir, "empty", {}), "no such table: BOWENBAN"},
        {"no media table", brokenCopy(dir, "no-media", {"DROP TABLE \"jiezhi\""}), "no such table: jiezhi"},
        {"a column missing", brokenCopy(dir, "no-density", {"ALTER TABLE \"jiezhi\" DROP COLUMN \"密度\""}),
         "no such column: jiezhi.密度"},
        {"a damaged page", DamagedCopy(QStringLiteral(KORDEL_BIN_DIR "/banpian"), dir, "damaged"),
         damagedNamed.constData()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxWatcher boxes;
        CHeatBalanceDlg dialog(data::DataSource::fromArgument(c.database));
        dialog.show();
        EXPECT_TRUE(anyContains(boxes.texts, c.opening)) << boxes.texts.join('|').toStdString();
        for (int i = 0; i < 2; ++i) {
            boxes.texts.clear();
            click(&dialog, "1108");
            EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(msg::kNoLiquidData)});
            EXPECT_FALSE(dialog.balanceCase().balanceDone);
        }
        EXPECT_TRUE(dialog.isVisible());
    }
}

// Without the plate table the duty balances, and the selection dialog that
// 计算 opens says the table is missing; its design then asks for a model.
TEST(BadReferenceData, SelectionWithoutPlateTable)
{
    QTemporaryDir dir;
    MessageBoxWatcher boxes;
    CHeatBalanceDlg balance(
        data::DataSource::fromArgument(brokenCopy(dir, "no-plates", {"DROP TABLE \"BOWENBAN\""})));
    balance.show();
    EXPECT_TRUE(anyContains(boxes.texts, "BOWENBAN")) << boxes.texts.join('|').toStdString();
    boxes.texts.clear();
    click(&balance, "1108");
    ASSERT_TRUE(balance.balanceCase().balanceDone) << boxes.texts.join('|').toStdString();
    click(&balance, "1092");
    CSelectionDlg* selection = balance.lastSelection();
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(anyContains(boxes.texts, "BOWENBAN")) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(child<QComboBox>(selection, "1070")->count(), 0);
    boxes.texts.clear();
    click(selection, "1107");
    EXPECT_TRUE(anyContains(boxes.texts, "请选择板型")) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(selection->selectionCase().exchangeArea, 0);
    delete selection;
}

// NULL and text in number cells read as 0 and as the number they start
// with: water whose densities read 0 balances (the balance needs no
// density), and its design is refused with the message the batch tool gives
// for the same database; nothing breaks.
TEST(BadReferenceData, OddCellsComputeAsRead)
{
    QTemporaryDir dir;
    const QString db = brokenCopy(dir, "odd-cells",
                                  {"UPDATE \"jiezhi\" SET \"密度\" = 'about 1000', \"潜热\" = NULL",
                                   "UPDATE \"bianpian\" SET \"导热系数\" = '  16.5W'"});
    MessageBoxWatcher boxes;
    CHeatBalanceDlg balance(data::DataSource::fromArgument(db));
    balance.show();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    click(&balance, "1108");
    ASSERT_TRUE(balance.balanceCase().balanceDone) << boxes.texts.join('|').toStdString();
    click(&balance, "1092");
    CSelectionDlg* selection = balance.lastSelection();
    ASSERT_NE(selection, nullptr);
    choose(child<QComboBox>(selection, "1070"), QStringLiteral("BR0.5"));
    boxes.texts.clear();
    click(selection, "1107");
    EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(msg::kInvalidProperties)});
    EXPECT_EQ(selection->selectionCase().exchangeArea, 0);
    EXPECT_TRUE(selection->isVisible());
    delete selection;
}

// Water with more than thirty liquid samples: the first thirty in table order
// are used, so ten more after them, with values no duty could use, change
// nothing.
TEST(BadReferenceData, BeyondThirtySamplesNothingChanges)
{
    QTemporaryDir dir;
    const QString fill = QStringLiteral(
        "INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\", \"密度\", \"比热容\", \"导热系数\", \"动力粘度\") "
        "SELECT '水', '液态', 300 + n, 700, 4.5, 0.5, 0.0001 FROM (SELECT count(*) AS n FROM \"jiezhi\" "
        "WHERE \"介质名称\" = '水' AND \"形态\" = '液态') WHERE n < 30");
    QStringList thirty;
    for (int i = 0; i < 30; ++i)
        thirty << fill;
    QStringList forty = thirty;
    for (int i = 0; i < 10; ++i)
        forty << QStringLiteral("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\", \"密度\") "
                                "VALUES ('水', '液态', %1, -1)")
                     .arg(i * 10);
    MessageBoxWatcher boxes;
    CHeatBalanceDlg full(data::DataSource::fromArgument(brokenCopy(dir, "thirty", thirty)));
    CHeatBalanceDlg beyond(data::DataSource::fromArgument(brokenCopy(dir, "forty", forty)));
    click(&full, "1108");
    click(&beyond, "1108");
    ASSERT_TRUE(full.balanceCase().balanceDone) << boxes.texts.join('|').toStdString();
    ASSERT_TRUE(beyond.balanceCase().balanceDone) << boxes.texts.join('|').toStdString();
    for (const auto& [a, b] : {std::pair{full.balanceCase().flow2, beyond.balanceCase().flow2},
                               {full.balanceCase().heatLoad, beyond.balanceCase().heatLoad},
                               {full.balanceCase().lmtd, beyond.balanceCase().lmtd}})
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;
}

// The reference data editors on a database without their table say so and
// stay open.
TEST(BadReferenceData, EditorsSayTheirTableIsMissing)
{
    QTemporaryDir dir;
    {
        MessageBoxWatcher boxes;
        CPlateParamDlg plates(data::DataSource::fromArgument(brokenCopy(dir, "no-plates", {"DROP TABLE \"BOWENBAN\""})));
        plates.show();
        QTest::qWait(100);
        EXPECT_TRUE(anyContains(boxes.texts, "BOWENBAN")) << boxes.texts.join('|').toStdString();
        EXPECT_TRUE(plates.isVisible());
    }
    {
        MessageBoxWatcher boxes;
        CMediumDlg media(data::DataSource::fromArgument(brokenCopy(dir, "no-media", {"DROP TABLE \"jiezhi\""})));
        media.show();
        QTest::qWait(100);
        EXPECT_TRUE(anyContains(boxes.texts, "jiezhi")) << boxes.texts.join('|').toStdString();
        EXPECT_TRUE(media.isVisible());
    }
}
