/*
 * Keeps the file path and the modified flag for the sheet that the view owns. Opening and saving
 * pass the view's SheetData through the project file functions and change path and flag only after
 * success, then emit titleChanged. The view's sheetChanged signal sets the flag.
 */
#include "gui/sheet/CCorvaneDoc.h"

#include "gui/sheet/CCorvaneView.h"
#include "sheet/ProjectFile.h"

#include <QFileInfo>

namespace kordel::gui {

CCorvaneDoc::CCorvaneDoc(CCorvaneView* view, QObject* parent) : QObject(parent), m_view(view)
{
    // A generated sheet is work that has not been saved yet.
    connect(view, &CCorvaneView::sheetChanged, this, [this] { setModified(true); });
}

QString CCorvaneDoc::title() const
{
    return m_path.isEmpty() ? QStringLiteral("FILE") : QFileInfo(m_path).fileName();
}

void CCorvaneDoc::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit titleChanged();
}

void CCorvaneDoc::newDocument()
{
    m_path.clear();
    emit titleChanged();
}

QString CCorvaneDoc::open(const QString& path)
{
    // Reading goes into a copy, so a failure halfway cannot reach the view.
    SheetData sheet = m_view->sheet();
    const sheet::ProjectFileResult r = sheet::openProjectFile(path, sheet);
    if (!r)
        return r.message;
    // setSheet emits no sheetChanged, so loading does not mark the document modified.
    m_view->setSheet(sheet);
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    emit titleChanged();
    return {};
}

QString CCorvaneDoc::saveAs(const QString& path)
{
    const sheet::ProjectFileResult r = sheet::saveProjectFile(path, m_view->sheet());
    if (!r)
        return r.message;
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    emit titleChanged();
    return {};
}

}  // namespace kordel::gui
