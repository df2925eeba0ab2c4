#pragma once
// The main window's only view: it holds the project (the sheet data) for the
// life of the window and draws the calculation sheet when one exists. It has
// no input of its own besides scrolling and zooming.

#include "selection/SheetData.h"

#include <QAbstractScrollArea>

class QPrinter;

namespace kordel::gui {

class CCorvaneView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CCorvaneView(QWidget* parent = nullptr);

    const SheetData& sheet() const { return m_sheet; }
    // The project after a load: replaces every field, redraws.
    void setSheet(const SheetData& sheet);
    // The sheet generation writes into the view's records directly, then
    // calls this: redraw and tell the document that its sheet changed.
    SheetData& sheetForGeneration() { return m_sheet; }
    void sheetGenerated();

    // Where the "date2" template is looked for (the folder of the shipped files).
    void setTemplateFolder(const QString& folder) { m_templateFolder = folder; }
    const QString& templateFolder() const { return m_templateFolder; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // Draws the sheet on a printer's page (the same drawing as the screen).
    void printSheet(QPrinter* printer);
    void printPreview();
    // Times the missing-template message was shown, for the tests.
    int templateMessagesShown() const { return m_templateMessages; }

signals:
    void sheetChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateScrollBars();
    double pixelsPerUnit() const;
    void templateMissing();

    SheetData m_sheet;
    QString m_templateFolder;
    double m_zoom = 1.0;
    bool m_templateMessagePending = false;  // shown, and not to be raised again by the repaint it causes
    int m_templateMessages = 0;
};

}  // namespace kordel::gui
