#pragma once
// The report-style list of the table editors: a table of texts drawn by
// itself (per-column alignment, the "宋体" cell font, its own selection
// colour), a header painted with a green gradient, and an edit box laid over
// a cell for in-place editing with Tab moves from cell to cell. The edited
// texts stay in the list; writing them anywhere is the owner's business.

#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPair>
#include <QPoint>
#include <QStringList>
#include <QTableWidget>

namespace kordel::gui {

class CListCtrlCl;

// The list's header: headings and alignment codes in insertion order, each
// section filled with horizontal lines that darken by gradientStep per line.
class CHeaderCtrlCl : public QHeaderView {
    Q_OBJECT
public:
    explicit CHeaderCtrlCl(QWidget* parent = nullptr);
    ~CHeaderCtrlCl() override;

    QStringList headings;
    QString alignCodes;                  // '0' left, '1' centred, '2' right
    QColor gradientStart{34, 221, 67};   // the top pixel line
    int gradientStep = 8;                // subtracted per line from each component
    double heightFactor = 1.0;           // layout height = standard height × factor
    int fontHeight = 15;
    int fontWidth = 0;
    QColor textColor{Qt::black};

    QSize sizeHint() const override;
    QFont headingFont() const;

signals:
    // A left-button press inside the header.
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fillGradient(QPainter* painter, const QRect& rect) const;
};

// The in-place editor. Enter writes the text into the cell, Esc leaves the
// cell as it was; both keys end here and never reach the hosting dialog
// (where Enter would press the default button and Esc close the dialog,
// losing the edits). Losing the focus writes unless Esc ended the edit.
class CListEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CListEdit(CListCtrlCl* list);
    ~CListEdit() override;

    qint32 cell = 0;            // row in the upper 16 bits, column in the lower 16
    bool commitOnExit = true;   // set whenever the editor gains the focus

    int row() const { return (cell >> 16) & 0xffff; }
    int column() const { return cell & 0xffff; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CListCtrlCl* m_list;
};

class CListCtrlCl : public QTableWidget {
    Q_OBJECT
public:
    // The column formats of InsertColumn.
    enum ColumnFormat { FormatLeft = 0, FormatRight = 1, FormatCenter = 2 };

    // What lies under the last left-button press; row −1 when it hit no row.
    struct HitTest {
        QPoint point;
        int row = -1;
        int column = -1;
    };

    explicit CListCtrlCl(QWidget* parent = nullptr);
    ~CListCtrlCl() override;

    // Appends the heading and its alignment code to the header, then inserts
    // the column at index with the given width.
    int InsertColumn(int column, const QString& heading, int format = FormatLeft, int width = -1,
                     int subItem = -1);

    // The width a column needs to show its heading whole, at least minimum.
    int headingWidth(const QString& heading, int minimum) const;

    // Rows of texts.
    int appendRow(const QStringList& texts);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void deleteAllItems();

    // The owners' current row: the row of the last left click, −1 for none.
    int currentListRow() const { return lastClick.row; }
    const HitTest& lastClickHit() const { return lastClick; }

    CHeaderCtrlCl* headerCtrl() const { return header; }
    CListEdit* editorCtrl() const { return editor; }

    // Row height in pixels; 0 keeps the standard height.
    int rowHeightPixels() const { return m_rowHeight; }
    void setRowHeightPixels(int pixels);

    // Colour overrides; cell entries win over column entries.
    void setColumnBackground(int column, const QColor& colour);
    void setCellBackground(int row, int column, const QColor& colour);
    void setColumnTextColor(int column, const QColor& colour);
    void setCellTextColor(int row, int column, const QColor& colour);
    void clearColorOverrides();

    QColor textColor{Qt::black};
    int fontHeight = 12;
    int fontWidth = 0;
    static const QColor selectionColor;  // RGB 0,180,255

    QFont cellFont() const;
    QColor cellBackground(int row, int column) const;   // without the selection
    QColor cellTextColor(int row, int column) const;
    QChar alignCode(int column) const;

    // Starts the in-place editor at a point of the viewport as a double-click
    // does: not below the last row, and column 9 only when row 0 has text in
    // column 12. Returns whether the editor shows.
    bool startEditing(const QPoint& viewportPoint);
    // The editor's message: write its text into its cell when write is set;
    // hide it unless keepVisible.
    void editorMessage(bool write, bool keepVisible);
    // Tab in the editor: write, move to the next cell (Ctrl: next row;
    // Shift: previous cell; wrapping around), edit it and select its row.
    void tabFromEditor(Qt::KeyboardModifiers modifiers);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CHeaderCtrlCl* header;
    CListEdit* editor = nullptr;  // created on first use
    HitTest lastClick;
    int m_rowHeight = 0;
    QMap<int, QColor> columnBackgrounds;
    QMap<QPair<int, int>, QColor> cellBackgrounds;
    QMap<int, QColor> columnTextColors;
    QMap<QPair<int, int>, QColor> cellTextColors;
    bool m_inMessage = false;
};

}  // namespace kordel::gui
