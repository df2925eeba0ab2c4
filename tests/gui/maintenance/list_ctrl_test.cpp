/*
 * Drives the editable list control through real mouse and key events and checks what it draws,
 * which cell it edits and what it writes back. Most of the editing tests build a Host, a shown and
 * active dialog whose cells hold their own row and column as text, so a wrong target cell shows at
 * once in the text. A double click opens the in-place editor; Tab, Enter, Esc, a loss of focus or
 * a press in the header then decide whether its text reaches the cell and where editing goes on.
 * The drawing and colour tests use a bare list without a dialog.
 */
#include "gui/controls/CListCtrlCl.h"
#include "gui/controls/CColorButton.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kordel::gui;

namespace {

// A list of rows × columns with texts "r,c" inside a dialog that has a
// default button and a second control to take the focus.
struct Host {
    QDialog dialog;
    // The three controls are made with the dialog as parent, which deletes them; the plain
    // pointers own nothing.
    CListCtrlCl* list;
    QLineEdit* other;
    CColorButton* defaultButton;
    // Counts presses through a lambda that holds this, so a Host has to stay where it was built.
    int defaultPresses = 0;

    Host(int rows, int columns)
    {
        list = new CListCtrlCl(&dialog);
        for (int c = 0; c < columns; ++c)
            list->InsertColumn(c, QStringLiteral("H%1").arg(c), CListCtrlCl::FormatLeft, 60);
        for (int r = 0; r < rows; ++r) {
            QStringList texts;
            for (int c = 0; c < columns; ++c)
                texts << QStringLiteral("%1,%2").arg(r).arg(c);
            list->appendRow(texts);
        }
        other = new QLineEdit(&dialog);
        defaultButton = new CColorButton(QStringLiteral("OK"), &dialog);
        defaultButton->setDefault(true);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { ++defaultPresses; });
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(other);
        layout->addWidget(defaultButton);
        // Wide enough for all columns of 60 and 60 more, e.g. 660 for ten columns, so that the
        // cells the tests click lie in view.
        dialog.resize(columns * 60 + 60, 400);
        dialog.show();
        // Qt gives keyboard focus only inside an active window. Without the wait the tests on
        // focus and on focus loss would depend on timing.
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // visualRect() counts from the viewport's corner, so the point is right for events sent to the
    // viewport and not to the list itself.
    QPoint cellCentre(int row, int column) const
    {
        return list->visualRect(list->model()->index(row, column)).center();
    }

    // Tells whether the edit began, so a test can demand either outcome.
    bool doubleClick(int row, int column)
    {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cellCentre(row, column));
        return editing();
    }

    // The editor may not exist yet or may exist hidden; both mean that no cell is being edited.
    bool editing() const { return list->editorCtrl() && list->editorCtrl()->isVisible(); }
    CListEdit* editor() const { return list->editorCtrl(); }
};

}  // namespace

TEST(ListCtrl, InsertColumnKeepsHeadingsAndAlignmentCodes)
{
    CListCtrlCl list;
    list.InsertColumn(0, QStringLiteral("型号"), CListCtrlCl::FormatLeft, 100);
    list.InsertColumn(1, QStringLiteral("中"), CListCtrlCl::FormatCenter, 100);
    list.InsertColumn(2, QStringLiteral("右"), CListCtrlCl::FormatRight, 100);
    // 7 is none of the three named formats. It ends up with the code of the centred column, the
    // last 1 in "0121".
    list.InsertColumn(3, QStringLiteral("其它"), 7, 100);
    EXPECT_EQ(list.headerCtrl()->headings, (QStringList{"型号", "中", "右", "其它"}));
    EXPECT_EQ(list.headerCtrl()->alignCodes, QStringLiteral("0121"));
    EXPECT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.columnWidth(2), 100);
    // No row has been clicked yet, which the list reports as -1.
    EXPECT_EQ(list.currentListRow(), -1);
}

TEST(ListCtrl, SelectedRowIsDrawnInTheSelectionColourWithNormalText)
{
    CListCtrlCl list;
    list.InsertColumn(0, QStringLiteral("A"), CListCtrlCl::FormatRight, 120);
    list.appendRow({QStringLiteral("1")});
    list.appendRow({QStringLiteral("2")});
    list.resize(200, 120);
    list.show();
    list.selectRow(1);
    // The viewport is grabbed, not the list with its header, so the rectangle from visualRect()
    // fits the image without an offset.
    const QImage image = list.viewport()->grab().toImage();
    const QRect selected = list.visualRect(list.model()->index(1, 0));
    EXPECT_EQ(image.pixelColor(selected.left() + 4, selected.center().y()), QColor(0, 180, 255));
    // The right-aligned text sits at the right edge: dark pixels only there.
    bool darkLeft = false;
    bool darkRight = false;
    // Black text is told from the background by lightness: the selection colour 0, 180, 255 has
    // about 127, well above the limit of 60. The middle of the cell divides left from right.
    for (int x = selected.left(); x <= selected.right(); ++x)
        for (int y = selected.top(); y <= selected.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() < 60)
                (x < selected.center().x() ? darkLeft : darkRight) = true;
    EXPECT_TRUE(darkRight);
    EXPECT_FALSE(darkLeft);
}

TEST(ListCtrl, HeaderGradientAndHeightFactor)
{
    CListCtrlCl list;
    // The heading is empty so that no letters cover the pixels read below.
    list.InsertColumn(0, QString(), CListCtrlCl::FormatLeft, 100);
    list.resize(300, 200);
    const int standard = list.headerCtrl()->sizeHint().height();
    list.headerCtrl()->heightFactor = 2.0;
    EXPECT_EQ(list.headerCtrl()->sizeHint().height(), standard * 2);
    // Set back before drawing, since the colours are checked at fixed pixel rows of the standard
    // height.
    list.headerCtrl()->heightFactor = 1.0;
    list.show();
    const QImage header = list.headerCtrl()->grab().toImage();
    // Each pixel row is 8 darker in every channel: 34, 221, 67 becomes 26, 213, 59 one row down.
    // Five rows down 40 is taken off, giving 181 and 27, while red would be -6 and stops at 0.
    EXPECT_EQ(header.pixelColor(50, 0), QColor(34, 221, 67));
    EXPECT_EQ(header.pixelColor(50, 1), QColor(26, 213, 59));
    EXPECT_EQ(header.pixelColor(50, 5), QColor(0, 181, 27));
    // Right of the last section: the same gradient.
    EXPECT_EQ(header.pixelColor(250, 1), QColor(26, 213, 59));
}

TEST(ListCtrl, TabKeysMoveWithWrapAround)
{
    struct Case {
        const char* name;
        int row, column;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int nextRow, nextColumn;
    };
    // In a list of 3 rows and 4 columns, Tab from 0,3 goes on to 1,0 and from the last cell 2,3
    // back to 0,0. Ctrl+Tab keeps the column and wraps over the rows. Shift+Tab is sent in both
    // forms, because Qt may deliver it as Key_Backtab.
    const Case cases[] = {
        {"tab to the next column", 0, 0, Qt::Key_Tab, Qt::NoModifier, 0, 1},
        {"tab after the last column", 0, 3, Qt::Key_Tab, Qt::NoModifier, 1, 0},
        {"tab on the last cell", 2, 3, Qt::Key_Tab, Qt::NoModifier, 0, 0},
        {"shift+tab to the previous column", 1, 2, Qt::Key_Tab, Qt::ShiftModifier, 1, 1},
        {"shift+tab before column 0", 1, 0, Qt::Key_Tab, Qt::ShiftModifier, 0, 3},
        {"shift+tab on the first cell", 0, 0, Qt::Key_Tab, Qt::ShiftModifier, 2, 3},
        {"backtab on the first cell", 0, 0, Qt::Key_Backtab, Qt::ShiftModifier, 2, 3},
        {"ctrl+tab to the next row", 1, 2, Qt::Key_Tab, Qt::ControlModifier, 2, 2},
        {"ctrl+tab on the last row", 2, 2, Qt::Key_Tab, Qt::ControlModifier, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so the x written by one case is not found by the next.
        Host host(3, 4);
        ASSERT_TRUE(host.doubleClick(c.row, c.column));
        QTest::keyClicks(host.editor(), QStringLiteral("x"));
        QTest::keyClick(host.editor(), c.key, c.modifiers);
        EXPECT_EQ(host.list->text(c.row, c.column), QStringLiteral("%1,%2x").arg(c.row).arg(c.column))
            << "the left cell is written";
        ASSERT_TRUE(host.editing());
        EXPECT_EQ(host.editor()->row(), c.nextRow);
        EXPECT_EQ(host.editor()->column(), c.nextColumn);
        // The text must come from the new cell; the typed x must not travel along with the editor.
        EXPECT_EQ(host.editor()->text(), QStringLiteral("%1,%2").arg(c.nextRow).arg(c.nextColumn));
        EXPECT_TRUE(host.editor()->hasFocus()) << "tab stays in the list";
        // The selection follows the editor, and only one row stays selected.
        const QModelIndexList selected = host.list->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.front().row(), c.nextRow);
    }
}

TEST(ListCtrl, DoubleClickBelowTheLastRowStartsNoEdit)
{
    Host host(2, 4);
    const QRect last = host.list->visualRect(host.list->model()->index(1, 0));
    // 20 pixels under the last row is still inside the viewport, so the list does get the double
    // click but finds no cell.
    QTest::mouseDClick(host.list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_FALSE(host.editing());
}

TEST(ListCtrl, ColumnNineIsEditableOnlyInWiderListsWithTextInColumnTwelve)
{
    {
        SCOPED_TRACE("ten columns");
        Host host(2, 10);
        EXPECT_FALSE(host.doubleClick(0, 9));
        // Column 8 of the same list does open, so the refusal belongs to column 9 and not to the
        // list as a whole.
        EXPECT_TRUE(host.doubleClick(1, 8));
    }
    {
        SCOPED_TRACE("thirteen columns, text in row 0 column 12");
        Host host(2, 13);
        // Host has put the text "0,12" into the deciding cell.
        EXPECT_TRUE(host.doubleClick(1, 9));
    }
    {
        SCOPED_TRACE("thirteen columns, row 0 column 12 empty");
        Host host(2, 13);
        // Only row 0 is emptied. Row 1, which is clicked, still has "1,12", so the cell of row 0
        // decides for all rows tried here.
        host.list->setText(0, 12, QString());
        EXPECT_FALSE(host.doubleClick(1, 9));
    }
    {
        SCOPED_TRACE("tab into column 9 of a ten-column list leaves the editor where it was");
        Host host(1, 10);
        ASSERT_TRUE(host.doubleClick(0, 8));
        QTest::keyClick(host.editor(), Qt::Key_Tab);
        EXPECT_TRUE(host.editing());
        EXPECT_EQ(host.editor()->column(), 8);
    }
}

TEST(ListCtrl, EscLeavesTheCellEnterAndFocusLossWrite)
{
    {
        SCOPED_TRACE("Esc");
        Host host(2, 3);
        ASSERT_TRUE(host.doubleClick(1, 1));
        EXPECT_EQ(host.editor()->text(), QStringLiteral("1,1"));
        QTest::keyClicks(host.editor(), QStringLiteral("abc"));
        QTest::keyClick(host.editor(), Qt::Key_Escape);
        EXPECT_FALSE(host.editing());
        EXPECT_EQ(host.list->text(1, 1), QStringLiteral("1,1"));
        EXPECT_TRUE(host.dialog.isVisible()) << "Esc ends in the editor, the dialog stays open";
        // Moving the focus away would write an open edit. After Esc there must be nothing left to
        // write.
        host.other->setFocus();
        EXPECT_EQ(host.list->text(1, 1), QStringLiteral("1,1"));
    }
    {
        SCOPED_TRACE("Enter");
        Host host(2, 3);
        ASSERT_TRUE(host.doubleClick(1, 1));
        QTest::keyClicks(host.editor(), QStringLiteral("abc"));
        QTest::keyClick(host.editor(), Qt::Key_Return);
        EXPECT_FALSE(host.editing());
        EXPECT_EQ(host.list->text(1, 1), QStringLiteral("1,1abc"));
        EXPECT_EQ(host.defaultPresses, 0) << "Enter does not press the dialog's default button";
        EXPECT_TRUE(host.dialog.isVisible());
    }
    {
        SCOPED_TRACE("focus loss");
        Host host(2, 3);
        ASSERT_TRUE(host.doubleClick(0, 2));
        QTest::keyClicks(host.editor(), QStringLiteral("9"));
        host.other->setFocus();
        EXPECT_FALSE(host.editing());
        // The typed 9 follows the old text "0,2", which makes "0,29".
        EXPECT_EQ(host.list->text(0, 2), QStringLiteral("0,29"));
    }
    {
        SCOPED_TRACE("a press in the header hides the editor");
        Host host(2, 3);
        ASSERT_TRUE(host.doubleClick(0, 0));
        QTest::mouseClick(host.list->headerCtrl()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        EXPECT_FALSE(host.editing());
    }
}

TEST(ListCtrl, LastClickIsTheOwnersCurrentRow)
{
    Host host(3, 2);
    QTest::mouseClick(host.list->viewport(), Qt::LeftButton, {}, host.cellCentre(2, 1));
    EXPECT_EQ(host.list->currentListRow(), 2);
    EXPECT_EQ(host.list->lastClickHit().column, 1);
    const QRect last = host.list->visualRect(host.list->model()->index(2, 0));
    // A click on the empty area has to clear the row, or an owner acting on the current row would
    // still act on the one clicked before.
    QTest::mouseClick(host.list->viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 30));
    EXPECT_EQ(host.list->currentListRow(), -1);
}

TEST(ListCtrl, ColourOverridesCellsWinOverColumns)
{
    CListCtrlCl list;
    list.InsertColumn(0, QStringLiteral("A"));
    list.InsertColumn(1, QStringLiteral("B"));
    list.appendRow({QStringLiteral("a"), QStringLiteral("b")});
    list.setColumnBackground(1, Qt::yellow);
    list.setCellBackground(0, 1, Qt::red);
    list.setColumnTextColor(0, Qt::blue);
    EXPECT_EQ(list.cellBackground(0, 1), QColor(Qt::red));
    // The list has one row only. The column's colour answers for row 1 all the same, since no cell
    // colour stands in its way.
    EXPECT_EQ(list.cellBackground(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(list.cellTextColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(list.cellTextColor(0, 1), QColor(Qt::black));
    list.setRowHeightPixels(30);
    EXPECT_EQ(list.rowHeight(0), 30);
}
