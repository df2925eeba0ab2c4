/*
 * Shows a table whose cells are painted by a delegate and edited in place through a single line
 * edit that moves from cell to cell. A double click places the editor over a cell; Enter, Tab and
 * loss of focus send its text back through editorMessage, while Escape drops it. Colours are
 * resolved at paint time, with a cell override beating a column override and that beating the
 * default. Header and cells share one list of alignment codes, filled as columns are inserted and
 * read by logical index.
 */
#include "gui/controls/CListCtrlCl.h"

#include "sheet/SheetRenderer.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace kordel::gui {

namespace {

// Draws one cell: the selection colour or the background with its
// overrides, then the text once in the cell font with the column's
// alignment. Selected rows keep the normal text colour.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(CListCtrlCl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        const int column = index.column();
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        painter->save();
        // Selection hides both background overrides, whereas the text colour below is looked up
        // the same way for selected and unselected rows.
        painter->fillRect(option.rect, selected ? CListCtrlCl::selectionColor : m_list->cellBackground(row, column));

        Qt::Alignment horizontal = Qt::AlignHCenter;
        // Code 0 is left and 2 is right; any other code, including the one returned for an unknown
        // column, stays centred.
        switch (m_list->alignCode(column).toLatin1()) {
        case '0': horizontal = Qt::AlignLeft; break;
        case '2': horizontal = Qt::AlignRight; break;
        default: break;
        }
        painter->setFont(m_list->cellFont());
        painter->setPen(m_list->cellTextColor(row, column));
        const QRect textRect = option.rect.adjusted(3, 0, -3, 0);
        painter->setClipRect(option.rect);
        painter->drawText(textRect, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

private:
    CListCtrlCl* m_list;
};

// Subtracts the same amount from each channel and stops at 0, so (250, 100, 20) darkened by 30
// gives (220, 70, 0).
QColor darker(const QColor& colour, int amount)
{
    return QColor(std::max(0, colour.red() - amount), std::max(0, colour.green() - amount),
                  std::max(0, colour.blue() - amount));
}

// A height of 0 or less leaves the font at its default size, since a pixel size has to be
// positive.
QFont songFont(int height)
{
    sheet::installSheetFontSubstitutes();
    QFont font(QStringLiteral("宋体"));
    if (height > 0)
        font.setPixelSize(height);
    return font;
}

}  // namespace

// ---------------------------------------------------------------- header

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

CHeaderCtrlCl::~CHeaderCtrlCl() = default;

QFont CHeaderCtrlCl::headingFont() const { return songFont(fontHeight); }

// The height is the larger of the base hint and the heading font plus 6 pixels, then scaled and
// cut to whole pixels: 21 with a factor of 1.5 gives 31.
QSize CHeaderCtrlCl::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    const int standard = std::max(size.height(), QFontMetrics(headingFont()).height() + 6);
    size.setHeight(static_cast<int>(standard * heightFactor));
    return size;
}

void CHeaderCtrlCl::fillGradient(QPainter* painter, const QRect& rect) const
{
    for (int y = rect.top(), line = 0; y <= rect.bottom(); ++y, ++line)
        painter->fillRect(QRect(rect.left(), y, rect.width(), 1), darker(gradientStart, gradientStep * line));
}

// Replaces the base section drawing completely, so a pressed look or a sort arrow does not appear
// unless it is drawn here.
void CHeaderCtrlCl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    // Starting one pixel to the right leaves a column free of gradient, which separates
    // neighbouring sections.
    fillGradient(painter, QRect(rect.left() + 1, rect.top(), rect.width() - 1, rect.height()));

    const QChar code = logicalIndex < alignCodes.size() ? alignCodes.at(logicalIndex) : QChar(u'1');
    QRect textRect = rect;
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (code == u'0') {
        horizontal = Qt::AlignLeft;
        textRect.setLeft(textRect.left() + 3);
    } else if (code == u'2') {
        horizontal = Qt::AlignRight;
        textRect.setRight(textRect.right() - 3);
    }
    painter->setFont(headingFont());
    painter->setPen(textColor);
    const QString heading = logicalIndex < headings.size() ? headings.at(logicalIndex) : QString();
    painter->drawText(textRect, static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), heading);
    painter->restore();
}

void CHeaderCtrlCl::paintEvent(QPaintEvent* event)
{
    QHeaderView::paintEvent(event);
    // The area right of the last section gets the same gradient.
    int right = 0;
    int lastHeight = height();
    // Walks back from the last visual position because trailing sections may be hidden. If none is
    // visible, right stays 0 and the whole width is filled.
    for (int visual = count() - 1; visual >= 0; --visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical))
            continue;
        right = sectionViewportPosition(logical) + sectionSize(logical);
        break;
    }
    if (right < viewport()->width()) {
        QPainter painter(viewport());
        fillGradient(&painter, QRect(right, 0, viewport()->width() - right, lastHeight));
    }
}

void CHeaderCtrlCl::mousePressEvent(QMouseEvent* event)
{
    // Emitted before the base class handles the press, so the list has already hidden its editor
    // when a resize or section click begins.
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QHeaderView::mousePressEvent(event);
}

// ---------------------------------------------------------------- editor

CListEdit::CListEdit(CListCtrlCl* list) : QLineEdit(list->viewport()), m_list(list)
{
    setObjectName(QStringLiteral("1"));
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setFrame(true);
    hide();
}

CListEdit::~CListEdit() = default;

// Tab has to be caught here because QWidget::event uses it for focus changes before keyPressEvent
// would see it.
bool CListEdit::event(QEvent* event)
{
    // Tab moves to another cell instead of to the next control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Qt::KeyboardModifiers modifiers = key->modifiers();
            // Shift+Tab usually arrives as Backtab; adding the modifier lets tabFromEditor decide
            // by modifiers alone.
            if (key->key() == Qt::Key_Backtab)
                modifiers |= Qt::ShiftModifier;
            m_list->tabFromEditor(modifiers);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CListEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        commitOnExit = true;
        m_list->editorMessage(true, false);
        // Accepting the key keeps it from travelling up to a parent dialog, where Enter could
        // press the default button and Escape could close the window.
        event->accept();
        return;
    case Qt::Key_Escape:
        // Cleared before the editor is hidden, so a loss of focus on the way out cannot write the
        // rejected text. The next focusInEvent sets it again.
        commitOnExit = false;
        m_list->editorMessage(false, false);
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void CListEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    commitOnExit = true;
}

void CListEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;  // the editor's own context menu
    // Hiding the editor also takes its focus, but by then it is no longer visible, so a plain
    // hide() leaves the cell unchanged.
    if (isVisible())
        m_list->editorMessage(commitOnExit, false);
}

// ---------------------------------------------------------------- list

const QColor CListCtrlCl::selectionColor{0, 180, 255};

CListCtrlCl::CListCtrlCl(QWidget* parent) : QTableWidget(parent), header(new CHeaderCtrlCl(this))
{
    setHorizontalHeader(header);
    verticalHeader()->hide();
    setItemDelegate(new CellDelegate(this));
    // Switches off Qt's own item editors; cells are edited only through CListEdit, opened by
    // startEditing.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFont(cellFont());
    verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont()).height() + 6);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header, &CHeaderCtrlCl::pressed, this, [this] {
        if (editor && editor->isVisible())
            editor->hide();
    });
}

CListCtrlCl::~CListCtrlCl() = default;

int CListCtrlCl::InsertColumn(int column, const QString& heading, int format, int width, int /*subItem*/)
{
    // Heading and alignment code go to the end of their lists whatever column is asked for, so
    // matching them by logical index relies on columns being added from left to right.
    header->headings.append(heading);
    switch (format) {
    case FormatLeft: header->alignCodes.append(u'0'); break;
    case FormatRight: header->alignCodes.append(u'2'); break;
    default: header->alignCodes.append(u'1'); break;
    }
    // Out-of-range positions are pulled in: with 3 columns, -1 becomes 0 and 99 becomes 3. The
    // position actually used is returned.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
    // A negative width keeps the header's default section size.
    if (width >= 0)
        setColumnWidth(column, width);
    return column;
}

int CListCtrlCl::headingWidth(const QString& heading, int minimum) const
{
    return std::max(minimum, QFontMetrics(header->headingFont()).horizontalAdvance(heading) + 10);
}

// Gives each column an item: missing texts become empty cells and surplus texts are ignored.
int CListCtrlCl::appendRow(const QStringList& texts)
{
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column)
        setItem(row, column, new QTableWidgetItem(column < texts.size() ? texts.at(column) : QString()));
    return row;
}

// An empty string stands for an empty cell, a cell without an item and a position outside the
// table alike; startEditing depends on this when it asks for column 12 in narrower lists.
QString CListCtrlCl::text(int row, int column) const
{
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void CListCtrlCl::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

void CListCtrlCl::deleteAllItems()
{
    // The editor goes first, without writing back, because its cell is about to vanish. Columns
    // and colour overrides survive, and the overrides apply by position to the rows added next.
    if (editor && editor->isVisible())
        editor->hide();
    setRowCount(0);
}

// Zero or a negative value returns to the height derived from the cell font.
void CListCtrlCl::setRowHeightPixels(int pixels)
{
    m_rowHeight = pixels;
    if (pixels > 0)
        verticalHeader()->setDefaultSectionSize(pixels);
    else
        verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont()).height() + 6);
}

void CListCtrlCl::setColumnBackground(int column, const QColor& colour)
{
    columnBackgrounds[column] = colour;
    viewport()->update();
}

void CListCtrlCl::setCellBackground(int row, int column, const QColor& colour)
{
    cellBackgrounds[{row, column}] = colour;
    viewport()->update();
}

void CListCtrlCl::setColumnTextColor(int column, const QColor& colour)
{
    columnTextColors[column] = colour;
    viewport()->update();
}

void CListCtrlCl::setCellTextColor(int row, int column, const QColor& colour)
{
    cellTextColors[{row, column}] = colour;
    viewport()->update();
}

void CListCtrlCl::clearColorOverrides()
{
    columnBackgrounds.clear();
    cellBackgrounds.clear();
    columnTextColors.clear();
    cellTextColors.clear();
    viewport()->update();
}

QFont CListCtrlCl::cellFont() const { return songFont(fontHeight); }

QColor CListCtrlCl::cellBackground(int row, int column) const
{
    QColor colour = palette().color(QPalette::Base);
    colour = columnBackgrounds.value(column, colour);
    return cellBackgrounds.value({row, column}, colour);
}

QColor CListCtrlCl::cellTextColor(int row, int column) const
{
    QColor colour = columnTextColors.value(column, textColor);
    return cellTextColors.value({row, column}, colour);
}

QChar CListCtrlCl::alignCode(int column) const
{
    return column >= 0 && column < header->alignCodes.size() ? header->alignCodes.at(column) : QChar(u'1');
}

// Takes viewport coordinates and returns false if no editor was opened. Text still in the editor
// is overwritten, so it must be written back beforehand, as tabFromEditor does.
bool CListCtrlCl::startEditing(const QPoint& viewportPoint)
{
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return false;  // below the last row, or beside the last column
    const int row = index.row();
    const int column = index.column();
    // Column 9 holds the owners' record key: it is editable only in the
    // wider lists whose first row has text in column 12.
    if (column == 9 && text(0, 12).isEmpty())
        return false;

    if (!editor)
        editor = new CListEdit(this);
    editor->setGeometry(visualRect(index));
    editor->setText(text(row, column));
    // Row in the upper 16 bits, column in the lower: row 3, column 5 gives 196613. The signed
    // 32-bit value holds rows up to 32767.
    editor->cell = static_cast<qint32>((row << 16) | (column & 0xffff));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    // Leaves the caret at the end with nothing selected, so typing extends the text instead of
    // replacing it.
    editor->deselect();
    editor->end(false);
    return true;
}

// Common exit for all the editor's keys and its focus loss. The flag blocks re-entry, since
// writing the cell or moving the focus can trigger another call before this one ends.
void CListCtrlCl::editorMessage(bool write, bool keepVisible)
{
    if (!editor || m_inMessage)
        return;
    m_inMessage = true;
    if (write)
        setText(editor->row(), editor->column(), editor->text());
    if (!keepVisible) {
        // Read before hiding, because a hidden widget loses the focus. The list takes it back only
        // if the editor had it, so a control the user clicked keeps its focus.
        const bool hadFocus = editor->hasFocus();
        editor->hide();
        if (hadFocus)
            setFocus(Qt::OtherFocusReason);
    }
    m_inMessage = false;
}

void CListCtrlCl::tabFromEditor(Qt::KeyboardModifiers modifiers)
{
    if (!editor || !editor->isVisible())
        return;
    // Writes while the editor still refers to the old cell, and keeps it visible so it can simply
    // move on.
    editorMessage(true, true);

    const int rows = rowCount();
    const int columns = columnCount();
    if (rows <= 0 || columns <= 0)
        return;
    int row = editor->row();
    int column = editor->column();
    // Ctrl is tested first and goes down in the same column; Shift goes back and plain Tab
    // forward, all wrapping round. With 3 rows and 4 columns, Tab from (2, 3) leads to (0, 0) and
    // Shift+Tab leads back.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        row = row + 1 < rows ? row + 1 : 0;
    } else if (modifiers.testFlag(Qt::ShiftModifier)) {
        if (--column < 0) {
            column = columns - 1;
            if (--row < 0)
                row = rows - 1;
        }
    } else if (++column >= columns) {
        column = 0;
        if (++row >= rows)
            row = 0;
    }

    const QModelIndex next = model()->index(row, column);
    // Scrolling comes first because visualRect depends on the scroll position; the one-pixel
    // offset then puts the point inside the cell for indexAt.
    scrollTo(next);
    startEditing(visualRect(next).topLeft() + QPoint(1, 1));
    clearSelection();
    selectRow(row);
}

void CListCtrlCl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // When a left double click opens no editor, the base class is skipped and doubleClicked is not
    // emitted for it.
    if (event->button() == Qt::LeftButton && !startEditing(event->position().toPoint()))
        return;
    QTableWidget::mouseDoubleClickEvent(event);
}

void CListCtrlCl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        const QModelIndex index = indexAt(point);
        // Recorded before the base class runs, so handlers of its press and selection signals
        // already see this click. Row and column are -1 when it missed the cells.
        lastClick.point = point;
        lastClick.row = index.isValid() ? index.row() : -1;
        lastClick.column = index.isValid() ? index.column() : -1;
    }
    QTableWidget::mousePressEvent(event);
}

}  // namespace kordel::gui
