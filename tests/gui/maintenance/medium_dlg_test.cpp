/*
 * Tests the medium editor against a temporary database of its own: what it lists, which range it
 * shows, and what adding, writing back, deleting and adopting leave in the table. Each test fills
 * the database, opens the dialog through Editor and works its controls by their ids. The outcome
 * is then read back with samples(), which goes to the database and not to the dialog, so a change
 * that is only shown and not stored is noticed. Message boxes hold up the click that raises them,
 * so the answer has to be arranged before that click.
 */
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CMediumDlg.h"

#include "TempDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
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

// Holds just the columns the tests compare; the remaining properties are checked through the texts
// of the list.
struct Sample {
    QString name;
    float temperature;
    float density;
    QString phase;
    qint32 id;
};

// Opens a record set of its own at each call, so it gives the state of the table at that moment,
// in the order the record set delivers.
std::vector<Sample> samples(const data::DataSource& source)
{
    std::vector<Sample> rows;
    data::Cjiezhi rs(source);
    rs.open();
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        rows.push_back({rs.name, rs.temperature, rs.density, rs.phase, rs.id});
    return rows;
}


struct Editor {
    // Declared before the dialog and so destroyed after it: the dialog has its database for as
    // long as it lives.
    test::TempDatabase db;
    std::unique_ptr<CMediumDlg> dialog;

    // May be called again in the same test: the new dialog replaces the old one on the same data.
    // Samples that should be listed from the start are added before it.
    void open()
    {
        dialog = std::make_unique<CMediumDlg>(db.source);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <class T>
    T* control(const char* id) const
    {
        // A missing control is reported with its id, which the failure would otherwise not show.
        T* c = dialog->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(c, nullptr) << id;
        return c;
    }
    QListWidget* media() const { return control<QListWidget>("1055"); }
    CListCtrlCl* list() const { return control<CListCtrlCl>("1109"); }
    // click() returns only when the button's handler is done, including any message box it opens.
    void click(const char* id) const { control<QPushButton>(id)->click(); }
    // Density, specific heat, conductivity and viscosity of a new sample.
    void typeSoundProperties() const
    {
        for (const auto& [id, text] : {std::pair{"1049", "850"}, {"1048", "2.1"}, {"1047", "0.12"}, {"1046", "2.5"}})
            control<QLineEdit>(id)->setText(QString::fromLatin1(text));
    }
    void choose(const QString& medium) const
    {
        const QList<QListWidgetItem*> found = media()->findItems(medium, Qt::MatchExactly);
        // The name must match exactly and once, so 水 does not pick another medium with 水 in its
        // name. Setting the current item is what makes the dialog list the samples.
        ASSERT_EQ(found.size(), 1);
        media()->setCurrentItem(found.front());
    }
};

}  // namespace

TEST(MediumEditor, ShowsTheListedMediumsUsableRange)
{
    Editor e;
    // Stored out of order: the range runs from the second sample by
    // temperature (the lowest is only an interpolation neighbour) to the last.
    for (const float t : {30.0f, -12.5f, 100.0f, 0.0f})
        e.db.addSample("乙二醇水溶液30%", "液态", t, 2.0f);
    e.db.addSample("导热油", "液态", 20, 5.0f);
    e.open();
    auto* range = e.control<QLabel>("mediumRange");
    EXPECT_TRUE(range->text().isEmpty()) << "no medium listed yet";
    e.choose("乙二醇水溶液30%");
    // Sorted, the samples are -12.5, 0, 30 and 100. The second is 0 and the last 100, although
    // -12.5 is the lowest stored.
    EXPECT_EQ(range->text(), "液态：0 … 100 ℃");
    EXPECT_GE(e.list()->columnWidth(0), QFontMetrics(e.list()->cellFont()).horizontalAdvance("乙二醇水溶液30%") + 6)
        << "the name column shows the whole name";
    e.choose("导热油");
    EXPECT_EQ(range->text(), "液态：无液态参数") << "one sample gives no range";

    // A sample added to the listed medium counts at once: with two samples
    // the balance takes only the upper one's temperature.
    e.control<QLineEdit>("1081")->setText("导热油");
    e.typeSoundProperties();
    // With the stored sample at 20 the medium now has 20 and 80. The second by temperature is also
    // the last, hence 80 at both ends.
    e.control<QLineEdit>("1002")->setText("80");
    e.control<QLineEdit>("1046")->setText("1.5");
    e.click("1087");
    EXPECT_EQ(range->text(), "液态：80 … 80 ℃");
}

TEST(MediumEditor, OpensWithTheMediaOfTheTableAndTenColumns)
{
    Editor e;
    e.db.addSample("水", "液态", 20, 1.0f);
    e.db.addSample("水", "液态", 40, 0.65f);
    e.db.addSample("乙二醇", "液态", 20, 19.0f);
    e.open();
    // Three samples but two media: the list on the left shows each name once.
    ASSERT_EQ(e.media()->count(), 2);
    EXPECT_EQ(e.media()->item(0)->text(), "水") << "GBK order: 水 (CB AE) before 乙 (D2 D2)";
    EXPECT_EQ(e.list()->columnCount(), 10);
    EXPECT_EQ(e.list()->rowCount(), 0);
    EXPECT_EQ(e.control<QComboBox>("1000")->currentText(), "液态");

    e.choose("水");
    ASSERT_EQ(e.list()->rowCount(), 2);
    EXPECT_EQ(e.control<QLineEdit>("1080")->text(), "水");
    EXPECT_EQ(e.list()->text(1, 0), "水");
    // Numbers are shown with a leading space, the temperature without decimals and the viscosity
    // with four. The texts are compared with the space, so a change of format shows up here.
    EXPECT_EQ(e.list()->text(1, 1), " 40");
    EXPECT_EQ(e.list()->text(1, 5), " 0.6500");
    EXPECT_EQ(e.list()->text(1, 6), " 1000.0000");
    EXPECT_EQ(e.list()->text(1, 8), "液态");
    // The last column carries the record's id, which ties a shown row to its stored one.
    EXPECT_EQ(e.list()->text(1, 9), QStringLiteral(" %1").arg(samples(e.db.source)[1].id));
}

TEST(MediumEditor, AddingANewMediumListsAndSelectsIt)
{
    Editor e;
    e.db.addSample("水", "液态", 20, 1.0f);
    e.open();
    e.control<QLineEdit>("1081")->setText("导热油");
    e.control<QLineEdit>("1002")->setText("120");
    e.typeSoundProperties();
    // Set to the phase that is not the preset one, so the check on the stored row proves that the
    // choice is taken over.
    e.control<QComboBox>("1000")->setCurrentText("气态");
    e.click("1087");

    ASSERT_EQ(e.media()->count(), 2);
    // The new medium must become the current one, with its name in the field and its single sample
    // in the table, in place of nothing being selected.
    ASSERT_NE(e.media()->currentItem(), nullptr);
    EXPECT_EQ(e.media()->currentItem()->text(), "导热油");
    EXPECT_EQ(e.control<QLineEdit>("1080")->text(), "导热油");
    ASSERT_EQ(e.list()->rowCount(), 1);
    EXPECT_EQ(e.list()->text(0, 1), " 120");
    const std::vector<Sample> rows = samples(e.db.source);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].name, "导热油");
    EXPECT_EQ(rows[1].density, 850.0f);
    EXPECT_EQ(rows[1].phase, "气态");
}

TEST(MediumEditor, AddingWithAnEmptyNameDoesNothing)
{
    Editor e;
    e.db.addSample("水", "液态", 20, 1.0f);
    e.open();
    // Only a temperature is entered and the name stays empty. The table is counted besides the
    // list, since a nameless row could be stored without being listed.
    e.control<QLineEdit>("1002")->setText("50");
    e.click("1087");
    EXPECT_EQ(e.media()->count(), 1);
    EXPECT_EQ(samples(e.db.source).size(), 1u);
}

TEST(MediumEditor, WriteBackWritesEveryShownRow)
{
    Editor e;
    // The fractions of .4 are there on purpose: the list shows 10 for 10.4, so a row that went
    // back can be told from one left alone.
    e.db.addSample("水", "液态", 10.4f, 1.3f, 999.7f);
    e.db.addSample("水", "液态", 20.4f, 1.0f, 998.2f);
    e.db.addSample("水", "液态", 30.4f, 0.8f, 995.6f);
    e.db.addSample("空气", "气态", 20.4f, 0.018f, 1.2f);
    e.open();
    e.choose("水");
    ASSERT_EQ(e.list()->rowCount(), 3);

    // Edit the density of the middle row in place.
    CListCtrlCl* list = e.list();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 6)).center());
    ASSERT_TRUE(list->editorCtrl() && list->editorCtrl()->isVisible());
    // The number at the start is taken and the rest dropped: the stored density is expected to be
    // 1001.5.
    list->editorCtrl()->setText(" 1001.5abc");
    QTest::keyClick(list->editorCtrl(), Qt::Key_Return);
    EXPECT_TRUE(e.dialog->isVisible()) << "Enter in the cell does not adopt";
    e.click("1088");

    const std::vector<Sample> rows = samples(e.db.source);
    ASSERT_EQ(rows.size(), 4u);
    // The shown temperatures have no decimals: every row went back.
    EXPECT_EQ(rows[0].temperature, 10.0f);
    EXPECT_EQ(rows[1].temperature, 20.0f);
    EXPECT_EQ(rows[2].temperature, 30.0f);
    EXPECT_EQ(rows[1].density, 1001.5f);
    // A row nobody edited goes back as well, and its density survives because the list shows it
    // with enough decimals.
    EXPECT_EQ(rows[0].density, 999.7f);
    EXPECT_EQ(rows[3].temperature, 20.4f) << "other media untouched";
}

TEST(MediumEditor, DeleteAsksAndActsOnTheClickedRowOnly)
{
    Editor e;
    e.db.addSample("水", "液态", 10, 1.3f);
    e.db.addSample("水", "液态", 20, 1.0f);
    e.open();
    e.choose("水");
    // A medium is chosen but no row has been clicked, and choosing alone must not mark a row for
    // deletion.
    e.click("1089");
    EXPECT_EQ(samples(e.db.source).size(), 2u) << "no click, nothing deleted";

    // 删除 asks first; No keeps the row.
    CListCtrlCl* list = e.list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QString question;
    // Arranged before the click, because the question blocks the click until it is answered.
    test::AnswerNextMessageBox(QMessageBox::No, &question, test::BoxText::CaptionAndText);
    e.click("1089");
    EXPECT_EQ(question, "删除|删除水在20℃的物性数据？");
    EXPECT_EQ(samples(e.db.source).size(), 2u);
    // The row is not clicked again: after a No it is still the one that 删除 acts on.
    test::AnswerNextMessageBox(QMessageBox::Yes);
    e.click("1089");
    const std::vector<Sample> rows = samples(e.db.source);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].temperature, 10.0f);
    EXPECT_EQ(list->rowCount(), 1);
}

TEST(MediumEditor, AdoptReturnsTheListedOrTheTypedName)
{
    Editor e;
    e.db.addSample("水", "液态", 20, 1.0f);
    e.db.addSample("乙二醇", "液态", 20, 19.0f);
    {
        e.open();
        e.choose("乙二醇");
        e.click("1");
        EXPECT_TRUE(e.dialog->adopted());
        EXPECT_EQ(e.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(e.dialog->mediumName(), "乙二醇");
    }
    {
        e.open();
        e.choose("水");
        // The typed name is in no sample, yet it is returned instead of the medium selected in the
        // list.
        e.control<QLineEdit>("1080")->setText("盐水");
        e.click("1");
        EXPECT_TRUE(e.dialog->adopted());
        EXPECT_EQ(e.dialog->mediumName(), "盐水");
    }
    {
        e.open();
        e.choose("水");
        // Leaves by the other button with the medium still selected, so a selection alone does not
        // count as adopted.
        e.click("2");
        EXPECT_FALSE(e.dialog->adopted());
        EXPECT_EQ(e.dialog->result(), QDialog::Rejected);
    }
}

TEST(MediumEditor, ANumberFieldThatIsNoNumberIsRefused)
{
    Editor e;
    e.open();
    e.control<QLineEdit>("1081")->setText("水");
    // "x1" does not begin with a number. The text is expected to stay in the field for correction,
    // and no row is stored.
    e.control<QLineEdit>("1049")->setText("x1");
    QString message;
    test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
    e.click("1087");
    EXPECT_EQ(message, "警告|请输入一个数字：密度");
    EXPECT_EQ(e.control<QLineEdit>("1049")->text(), "x1");
    EXPECT_TRUE(samples(e.db.source).empty());
}

TEST(MediumEditor, ADatabaseErrorIsShownAndTheDialogStaysUsable)
{
    Editor e;
    e.db.addSample("水", "液态", 20, 1.0f);
    e.open();
    // The trigger makes SQLite abort any insert into the table with a text the test can recognise.
    // It is created after the dialog has opened, so reading the media is not touched by it.
    e.db.exec(R"(CREATE TRIGGER refuse BEFORE INSERT ON "jiezhi" BEGIN SELECT RAISE(ABORT, 'refused'); END)");
    e.control<QLineEdit>("1081")->setText("水");
    // With sound properties the entry passes the dialog's own checks, and the refusal comes from
    // the database.
    e.typeSoundProperties();
    QString message;
    test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
    e.click("1087");
    EXPECT_TRUE(message.startsWith("警告|")) << message.toStdString();
    EXPECT_TRUE(message.contains("refused")) << message.toStdString();
    EXPECT_TRUE(e.dialog->isVisible());
    EXPECT_EQ(samples(e.db.source).size(), 1u);
}

// Density, specific heat, conductivity and viscosity must be above 0 (a
// viscosity of 0 ends a property table): 添加 and 修改 refuse them, naming
// the field or the row and column, and store nothing.
TEST(MediumEditor, PropertiesOfZeroOrBelowAreRefused)
{
    struct Case {
        const char* id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1049", "0", "警告|“密度”必须大于0。"},
        {"1048", "-4.2", "警告|“比热”必须大于0。"},
        {"1047", "0", "警告|“导热系数”必须大于0。"},
        {"1046", "0", "警告|“粘度”必须大于0。"},
    };
    for (const Case& c : cases) {
        Editor e;
        e.open();
        e.control<QLineEdit>("1081")->setText("导热油");
        // All four properties start out sound and one is then spoiled, so the message can only be
        // about that one.
        e.typeSoundProperties();
        e.control<QLineEdit>(c.id)->setText(c.text);
        QString message;
        test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
        e.click("1087");
        EXPECT_EQ(message, c.message) << c.id;
        EXPECT_TRUE(samples(e.db.source).empty()) << c.id;
        // The focus goes to the refused field, and its text stays as typed, so the user can
        // correct it in place.
        EXPECT_EQ(e.dialog->focusWidget(), e.control<QLineEdit>(c.id)) << c.id;
        EXPECT_EQ(e.control<QLineEdit>(c.id)->text(), c.text) << c.id;
    }

    // 修改 with a viscosity cell of 0, or a density beyond a float: nothing written.
    const struct {
        // The message counts rows from 1, so row index 1 is 第2行. 1e39 is beyond the largest float,
        // about 3.4e38, and is refused as no number, while " abc" gets the message for values not
        // above 0.
        int column;
        const char* text;
        const char* message;
    } cells[] = {
        {5, " 0", "警告|第2行“动力粘度”列必须大于0，未保存。"},
        {6, " 1e39", "警告|第2行“密度”列不是一个数字，未保存。"},
        {3, " abc", "警告|第2行“比热容”列必须大于0，未保存。"},
    };
    for (const auto& cell : cells) {
        Editor e;
        e.db.addSample("水", "液态", 10, 1.3f, 999.7f);
        e.db.addSample("水", "液态", 20, 1.0f, 998.2f);
        const std::vector<Sample> before = samples(e.db.source);
        e.open();
        e.choose("水");
        // Row 0 comes before the bad row. That its density is still 999.7 and not 1000.5
        // afterwards shows that all rows are checked before the first is written, or that nothing
        // written remains.
        e.list()->setText(0, 6, " 1000.5");  // a sound edit in another row
        e.list()->setText(1, cell.column, cell.text);
        QString message;
        test::AnswerNextMessageBox(QMessageBox::Ok, &message, test::BoxText::CaptionAndText);
        e.click("1088");
        EXPECT_EQ(message, cell.message) << cell.text;
        const std::vector<Sample> after = samples(e.db.source);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].density, before[i].density) << cell.text;
        // The refused cell becomes the current one, so the user is led to the place named in the
        // message.
        EXPECT_EQ(e.list()->currentRow(), 1);
        EXPECT_EQ(e.list()->currentColumn(), cell.column);
    }
}
