/*
 * Drives the plate editor through its child widgets, found by object name, and checks both what
 * its list shows and what the database holds. Editor owns a seeded temporary database and the
 * dialog on it; open() has to run before the other helpers are used, since they reach into the
 * dialog. Edits stay in the list until button 1086 saves them, so plates() reads the table back
 * through a recordset of its own. Comparing the two tells an edit that is only shown from one that
 * is stored.
 */
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CPlateParamDlg.h"

#include "TempDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <memory>
#include <utility>

using namespace kordel;
using namespace kordel::gui;

namespace {

// The columns of a stored row that the tests compare. The defaulted comparison takes floats
// exactly, so an expected value is written as the float its text parses to, such as 0.25f for "
// 0.25".
struct Plate {
    QString model;
    float euM;
    float plateArea;
    QString kind;
    QString cls;
    QString manufacturer;
    bool operator==(const Plate&) const = default;
};

// Reads the whole table and filters here, independent of the dialog's own query. Rows keep the
// recordset's order, and the tests index into it.
std::vector<Plate> plates(const data::DataSource& source, const QString& manufacturer)
{
    std::vector<Plate> rows;
    data::CBowen rs(source);
    rs.open();
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        if (rs.manufacturer == manufacturer)
            rows.push_back({rs.model, rs.euM, rs.plateArea, rs.channelKind, rs.resistanceClass, rs.manufacturer});
    return rows;
}


// The database is declared before the dialog, so on destruction the dialog goes first, while its
// source still exists.
struct Editor {
    test::TempDatabase db;
    std::unique_ptr<CPlateParamDlg> dialog;

    // The 乙厂 row stands between the two of 甲厂, so a list that shows P2 in its second row has
    // really selected by manufacturer and not just taken neighbouring rows.
    Editor()
    {
        db.addPlate("P1", "K", "高", "甲厂", 0.5f);
        db.addPlate("Q1", "Z", "低", "乙厂", 0.25f);
        db.addPlate("P2", "O", "中", "甲厂", 0.75f);
    }
    // May be called again: the new dialog replaces the old one and knows only what reached the
    // database.
    void open()
    {
        dialog = std::make_unique<CPlateParamDlg>(db.source);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    QComboBox* combo() const { return dialog->findChild<QComboBox*>("1000"); }
    CListCtrlCl* list() const { return dialog->findChild<CListCtrlCl*>("1055"); }
    // The assertion returns from this helper only, so after a missing button the test itself runs
    // on with the failure recorded.
    void click(const char* id) const
    {
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    // A real mouse click on the centre of the row's first cell; visualRect is in viewport
    // coordinates, hence the event goes to the viewport.
    void clickRow(int row) const
    {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(list()->model()->index(row, 0)).center());
    }
    // The name goes into the combo's edit field first, because button 1083 takes it from there.
    void newManufacturer(const QString& name) const
    {
        combo()->setEditText(name);
        click("1083");
    }
    // A new row, sound in every column the editor checks.
    void addRow(const QString& model, const QString& euM = QStringLiteral(" 0.0")) const
    {
        // The new row is appended, so it is the last one. Columns not set below keep what the
        // button put there, and the save accepts them.
        click("1085");
        const int row = list()->rowCount() - 1;
        list()->setText(row, 0, model);
        // Only the first element spells out std::pair; the others take its type, a pair of int and
        // const char*.
        for (const auto& [column, text] : {std::pair{1, " 0.0015"}, {6, " 0.007"}, {7, " 100"}, {8, " 100"},
                                           {9, " 250"}, {10, " 0.5"}})
            list()->setText(row, column, QString::fromLatin1(text));
        list()->setText(row, 5, euM);
        list()->setText(row, 16, QStringLiteral("K"));
        list()->setText(row, 17, QStringLiteral("高"));
    }
};

}  // namespace

// Column 1 is shown with six decimals, column 10 with four and column 9 with none, each after a
// leading space.
TEST(PlateEditor, OpensOnTheFirstManufacturerWithItsRowsFormatted)
{
    Editor e;
    e.open();
    ASSERT_EQ(e.combo()->count(), 2);
    EXPECT_EQ(e.combo()->itemText(0), "甲厂");
    EXPECT_EQ(e.combo()->itemText(1), "乙厂");
    EXPECT_EQ(e.combo()->currentText(), "甲厂");
    CListCtrlCl* list = e.list();
    ASSERT_EQ(list->columnCount(), 18);
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_EQ(list->text(1, 0), "P2");
    EXPECT_EQ(list->text(1, 1), " 0.001500");
    EXPECT_EQ(list->text(1, 10), " 0.7500");
    EXPECT_EQ(list->text(1, 9), " 250") << "the plate limit as a whole number";
    EXPECT_EQ(list->text(1, 16), "O");
    EXPECT_EQ(list->text(1, 17), "中");
    EXPECT_EQ(list->headerCtrl()->headings.at(11), "胶垫线展开长度");
    auto* picture = e.dialog->findChild<QLabel*>("150");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());

    // Setting the index from code does not make Qt emit activated, which is for the user's choice,
    // so the test emits it itself.
    e.combo()->setCurrentIndex(1);
    emit e.combo()->activated(1);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->text(0, 0), "Q1");
}

// The second 甲厂 entry is appended at index 2 with an empty list. Saving it drops P1 and P2, which
// are stored under that name, and leaves N1 and N2; the row of 乙厂 stays.
TEST(PlateEditor, NewWithAnExistingNameThenSaveReplacesItsRows)
{
    Editor e;
    e.open();
    e.newManufacturer("甲厂");
    EXPECT_EQ(e.list()->rowCount(), 0);
    EXPECT_EQ(e.combo()->count(), 3) << "no test for duplicates";
    EXPECT_EQ(e.combo()->currentIndex(), 2);
    e.addRow("N1", " 0.25");
    e.addRow("N2", " -0.2");
    e.click("1086");

    const std::vector<Plate> rows = plates(e.db.source, "甲厂");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Plate{"N1", 0.25f, 0.5f, "K", "高", "甲厂"}));
    EXPECT_EQ(rows[1].model, "N2");
    // Column 5 may be negative, unlike the columns that must be above 0.
    EXPECT_EQ(rows[1].euM, -0.2f);
    EXPECT_EQ(plates(e.db.source, "乙厂").size(), 1u);
}

TEST(PlateEditor, SaveWithAnEmptyListDeletesTheManufacturersRows)
{
    Editor e;
    e.open();
    e.click("1084");
    EXPECT_EQ(e.list()->rowCount(), 2) << "no row clicked, nothing removed";
    e.clickRow(0);
    e.click("1084");
    // Row 0 again: after the first removal P2 has moved up into it.
    e.clickRow(0);
    e.click("1084");
    EXPECT_EQ(e.list()->rowCount(), 0);
    EXPECT_EQ(plates(e.db.source, "甲厂").size(), 2u) << "the table waits for 保存";
    e.click("1086");
    EXPECT_TRUE(plates(e.db.source, "甲厂").empty());
    EXPECT_EQ(plates(e.db.source, "乙厂").size(), 1u);
}

TEST(PlateEditor, AnUnsavedNewManufacturerIsGoneOnTheNextOpening)
{
    Editor e;
    e.open();
    e.newManufacturer("丙厂");
    e.addRow("R1");
    EXPECT_EQ(e.combo()->currentText(), "丙厂");
    // Button 1 closes the dialog without saving, so neither the name nor its row reaches the
    // table.
    e.click("1");
    EXPECT_FALSE(e.dialog->isVisible());
    e.open();
    EXPECT_EQ(e.combo()->findText("丙厂"), -1);
    EXPECT_EQ(e.combo()->count(), 2);
}

TEST(PlateEditor, ASaveThatFailsHalfWayLosesNothing)
{
    Editor e;
    // The database itself refuses the model BAD. It is added after N1, so rows have already been
    // written when the error comes, and the save must undo those as well as its deletion of the
    // old ones.
    e.db.exec(R"(CREATE TRIGGER refuse_bad BEFORE INSERT ON "BOWENBAN" WHEN NEW."型号" = 'BAD' )"
              R"(BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    const std::vector<Plate> before = plates(e.db.source, "甲厂");
    e.open();
    e.addRow("N1");
    e.addRow("BAD");
    QString message;
    // Set up before the click, since a modal box keeps the click from returning until it is
    // answered. The message then holds caption and text, joined by a bar.
    test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
    e.click("1086");
    EXPECT_TRUE(message.startsWith("警告|")) << message.toStdString();
    EXPECT_TRUE(message.contains("refused")) << message.toStdString();
    EXPECT_EQ(plates(e.db.source, "甲厂"), before);
    EXPECT_EQ(e.list()->rowCount(), 4) << "the edits are still there";
    EXPECT_TRUE(e.dialog->isVisible());

    // Mended, the next save goes through.
    e.list()->setText(3, 0, "N2");
    e.click("1086");
    const std::vector<Plate> after = plates(e.db.source, "甲厂");
    // P1, P2, N1 and the renamed row, in list order, so N2 is at index 3.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[3].model, "N2");
}

TEST(PlateEditor, HelpExplainsTheChannelCodes)
{
    Editor e;
    e.open();
    QString message;
    test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
    e.click("1110");
    EXPECT_EQ(message, "提示|K表示宽流道,Z表示窄流道,O表示等流道");
}

// 保存 refuses a cell that is not a number (also what a float parser would
// take: "nan", "inf", a number beyond a float) and a flow area, diameter,
// plate limit or plate area of 0 or below, naming the row and column; it
// saves nothing then, and selects the cell.
TEST(PlateEditor, SaveRefusesCellsThatAreNotSoundNumbers)
{
    // Each case spoils one cell of an otherwise sound row, so the message can only come from that
    // cell. The new row has index 2 after the two seeded ones, and the messages count from 1: 第3行.
    // 1e39 is a valid number but exceeds the largest float, about 3.4e38.
    const struct {
        int column;
        const char* text;
        const char* message;
    } cases[] = {
        {1, " 0.00.0015", "警告|第3行“单道流通面积”列不是一个数字，未保存。"},
        {2, "abc", "警告|第3行“Nu_C”列不是一个数字，未保存。"},
        {3, " nan", "警告|第3行“Nu_m”列不是一个数字，未保存。"},
        {4, "inf", "警告|第3行“Eu_C”列不是一个数字，未保存。"},
        {12, " 1e39", "警告|第3行“承压面积”列不是一个数字，未保存。"},
        {13, "", "警告|第3行“板片长度”列不是一个数字，未保存。"},
        {1, " 0", "警告|第3行“单道流通面积”列必须大于0，未保存。"},
        {6, " -0.007", "警告|第3行“当量直径”列必须大于0，未保存。"},
        {7, " 0.0", "警告|第3行“接管直径1”列必须大于0，未保存。"},
        {8, " 0", "警告|第3行“接管直径2”列必须大于0，未保存。"},
        {9, " 0", "警告|第3行“最多板片数”列必须大于0，未保存。"},
        {9, " 120.5", "警告|第3行“最多板片数”列必须是整数，未保存。"},
        {10, " 0", "警告|第3行“单板面积”列必须大于0，未保存。"},
    };
    for (const auto& c : cases) {
        // A new editor and database for each case, so that no case sees the row of the one before.
        Editor e;
        const std::vector<Plate> before = plates(e.db.source, "甲厂");
        e.open();
        e.addRow("N1");
        e.list()->setText(2, c.column, QString::fromUtf8(c.text));
        QString message;
        test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
        e.click("1086");
        EXPECT_EQ(message, c.message) << c.text;
        EXPECT_EQ(plates(e.db.source, "甲厂"), before) << c.text;
        EXPECT_EQ(e.list()->rowCount(), 3) << c.text;
        // The refused cell becomes the current one, ready to be mended.
        EXPECT_EQ(e.list()->currentRow(), 2) << c.text;
        EXPECT_EQ(e.list()->currentColumn(), c.column) << c.text;
    }

    // An all-zero row, as 添加 makes it, is refused too.
    Editor e;
    e.open();
    e.click("1085");
    QString message;
    test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
    e.click("1086");
    // Columns 6 to 10 have to be above 0 as well; only the first bad column, 1, is reported.
    EXPECT_EQ(message, "警告|第3行“单道流通面积”列必须大于0，未保存。");
    EXPECT_EQ(plates(e.db.source, "甲厂").size(), 2u);
}
