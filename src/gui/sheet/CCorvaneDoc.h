#pragma once
// The project document: it holds no data of its own, it reads and writes the
// view's sheet data as a project file (.HXS) and keeps the file's name and
// whether the sheet changed since it was last saved or opened.

#include <QObject>
#include <QString>

namespace kordel::gui {

class CCorvaneView;

class CCorvaneDoc : public QObject {
    Q_OBJECT
public:
    explicit CCorvaneDoc(CCorvaneView* view, QObject* parent = nullptr);

    // "FILE" for a new document, else the file's name.
    QString title() const;
    const QString& path() const { return m_path; }
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    // 新建: a new document; the view keeps its sheet.
    void newDocument();
    // 打开: reads the file into the view; a file that cannot be read leaves
    // the sheet as it was. Returns the message of a failure, empty on success.
    QString open(const QString& path);
    // 保存 to the document's file, 另存为 to another; atomic. Returns the
    // message of a failure, empty on success.
    QString saveAs(const QString& path);

signals:
    void titleChanged();

private:
    CCorvaneView* m_view;
    QString m_path;
    bool m_modified = false;
};

}  // namespace kordel::gui
