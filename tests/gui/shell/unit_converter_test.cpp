// The unit converter driven as the user drives it: a quantity and two units
// chosen in the lists, the value typed key by key, the result read back.
#include "gui/tools/CUnitConvertDlg.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using kordel::gui::CUnitConvertDlg;

namespace {

class UnitConverterTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test types into a window
    // that never came up.
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // A child is matched by its object name and its widget type together; an id that belongs to
    // another type gives null.
    QComboBox* list(const char* id) const { return dialog.findChild<QComboBox*>(QString::fromLatin1(id)); }
    QLineEdit* edit(const char* id) const { return dialog.findChild<QLineEdit*>(QString::fromLatin1(id)); }

    // The user picks an entry of a list: the selection moves, then the list
    // reports the activation.
    void choose(const char* id, const char* entry)
    {
        // The assertions here leave only choose, not the calling test; they record the failure and
        // skip the selection.
        QComboBox* combo = list(id);
        ASSERT_NE(combo, nullptr) << id;
        const int index = combo->findText(QString::fromUtf8(entry));
        ASSERT_GE(index, 0) << id << ' ' << entry;
        combo->setCurrentIndex(index);
        // Qt emits activated for a user's choice alone, so setCurrentIndex must be followed by
        // this signal to run the dialog's handlers.
        emit combo->activated(index);
    }

    // Each character is a key press of its own and goes in after the text already there, so the
    // handler also sees every partial number.
    void type(const char* text) { QTest::keyClicks(edit("1148"), QString::fromUtf8(text)); }
    std::string result() const { return edit("1149")->text().toStdString(); }

    CUnitConvertDlg dialog;
};

}  // namespace

TEST_F(UnitConverterTest, Examples)
{
    struct Case {
        const char* quantity;
        const char* from;
        const char* to;
        const char* value;
        const char* shown;
    };
    // One foot gives 0.304800003767014 because the nearest float to 0.3048, shown to 15 digits, is
    // that number; the expected strings keep such single-precision tails. The last two rows show
    // the input rules: "12abc" counts as 12, and "  -2.5e3x" as -2500.
    const Case cases[] = {
        {"长度", "英尺(ft)", "米(m)", "1", "0.304800003767014"},
        {"压力（压强、应力）", "标准大气压(atm)", "帕斯卡(Pa)", "1", "101325"},
        {"压力（压强、应力）", "毫米汞柱(mmHg)", "标准大气压(atm)", "760", "0.999997283310588"},
        {"能量（功、热）", "千瓦.小时(kW.h)", "焦耳(J)", "1", "3600000"},
        {"体积（容积）", "英加仑(UKgal)", "升(L)", "1", "4.54608981325237"},
        {"长度", "米(m)", "英寸(in)", "12abc", "472.44095059143"},
        {"长度", "米(m)", "米(m)", "  -2.5e3x", "-2500"},
    };
    for (const Case& c : cases) {
        // Typing appends, so the previous case's value must go first.
        edit("1148")->clear();
        // The quantity comes before the units, because choosing it refills both unit lists and
        // drops their selection.
        choose("1145", c.quantity);
        choose("1147", c.from);
        choose("1146", c.to);
        type(c.value);
        EXPECT_EQ(result(), c.shown) << c.quantity << ": " << c.value << ' ' << c.from << " to " << c.to;
    }
}

TEST_F(UnitConverterTest, ConvertsOnEveryKeyAndEmptyGivesZero)
{
    choose("1145", "长度");
    choose("1147", "英尺(ft)");
    choose("1146", "米(m)");
    type("2");
    EXPECT_EQ(result(), "0.609600007534027");
    // The new digit makes the text "20", so the result grows tenfold without a further choice of
    // units.
    type("0");
    EXPECT_EQ(result(), "6.09600007534027");
    QTest::keyClick(edit("1148"), Qt::Key_Backspace);
    // The second Backspace empties the field, which counts as zero and not as an error.
    QTest::keyClick(edit("1148"), Qt::Key_Backspace);
    EXPECT_EQ(edit("1148")->text(), "");
    EXPECT_EQ(result(), "0");
}

TEST_F(UnitConverterTest, ChoosingQuantityFillsUnitsWithoutSelectionAndKeepsFactors)
{
    choose("1145", "长度");
    choose("1147", "英尺(ft)");
    choose("1146", "米(m)");
    type("1");

    // Changing the quantity replaces the entries of both lists but converts nothing by itself.
    choose("1145", "质量");
    for (const char* id : {"1147", "1146"}) {
        const QComboBox* units = list(id);
        EXPECT_EQ(units->count(), 4) << id;
        EXPECT_EQ(units->itemText(0), QStringLiteral("千克(kg)")) << id;
        EXPECT_EQ(units->currentIndex(), -1) << id << ": no unit selected";
    }
    EXPECT_EQ(result(), "0.304800003767014") << "result unchanged";
    // The text is now "10": ten feet at the old factor are 3.048 m, although the lists show mass
    // units.
    type("0");
    EXPECT_EQ(result(), "3.04800003767014") << "the foot-to-metre factors still in force";
}

TEST_F(UnitConverterTest, ResultFieldTakesNoTyping)
{
    choose("1145", "长度");
    choose("1147", "英尺(ft)");
    type("3");
    // No target unit is chosen here, so the test compares with whatever result stands and expects
    // no given number.
    const std::string before = result();
    QTest::keyClicks(edit("1149"), QStringLiteral("99"));
    EXPECT_EQ(result(), before);
    EXPECT_EQ(edit("1148")->text(), "3");
}

TEST_F(UnitConverterTest, ProgrammaticChangesRunNoHandler)
{
    // Neither this call nor setText below counts as user input in Qt: no activated and no
    // textEdited follows, so the unit list stays empty and the result stays at zero.
    list("1145")->setCurrentIndex(0);
    EXPECT_EQ(list("1147")->count(), 0);
    edit("1148")->setText(QStringLiteral("5"));
    EXPECT_EQ(result(), "0");
}

// Units picked with the mouse in the lists' pop-ups keep their text shown.
TEST_F(UnitConverterTest, AMousePickKeepsTheUnitShown)
{
    const auto pick = [this](const char* id, const char* entry) {
        QComboBox* combo = list(id);
        // The pop-up must be open before the click, since visualRect gives the row's place in the
        // view as laid out.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const int row = combo->findText(QString::fromUtf8(entry));
        ASSERT_GE(row, 0) << entry;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    };
    pick("1145", "长度");
    pick("1147", "英尺(ft)");
    pick("1146", "米(m)");
    EXPECT_EQ(list("1147")->currentText(), "英尺(ft)");
    EXPECT_EQ(list("1146")->currentText(), "米(m)");
    type("1");
    EXPECT_EQ(result(), "0.304800003767014");
    // Checked again after typing, because the conversion must not disturb the selection either.
    EXPECT_EQ(list("1147")->currentText(), "英尺(ft)");
}
