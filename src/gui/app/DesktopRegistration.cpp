/*
 * Adds the program to the user's desktop and ties the project files to it, or undoes both.
 * registrationSwitch recognises the command-line request for either; the work itself writes or
 * deletes three files under the XDG data folder and then lets the desktop's own tools rebuild
 * their caches. The functions that write or delete return a one-line reason on failure and an
 * empty string on success, and they stop at the first failure.
 */
#include "gui/app/DesktopRegistration.h"

#include "gui/app/Resources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

namespace kordel::gui {

namespace {

// An empty XDG_DATA_HOME counts as unset and gives the fallback in the home folder.
QString dataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : xdg;
}

QString desktopFile() { return dataHome() + QStringLiteral("/applications/kordel.desktop"); }
QString mimeFile() { return dataHome() + QStringLiteral("/mime/packages/kordel.xml"); }
QString iconFile() { return dataHome() + QStringLiteral("/icons/hicolor/256x256/apps/kordel.png"); }

// QSaveFile writes to a temporary file and puts it in place at commit, so a failed write leaves an
// earlier file at path as it was. The missing folders are created first, because opening the file
// does not create them.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

// Desktop quoting of an Exec argument.
QString quoted(const QString& path)
{
    QString q = path;
    // Backslashes are doubled before the other characters get theirs; done later, this step would
    // double the added ones too. A path /opt/a$b becomes "/opt/a\$b" with its quotes.
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    q.replace(QLatin1Char('`'), QStringLiteral("\\`")).replace(QLatin1Char('$'), QStringLiteral("\\$"));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Refreshes the desktop's caches where their tools are installed.
void refreshCaches()
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // execute waits for the tool to end. Its exit code is not looked at, so a failing tool does
    // not turn a finished registration into an error.
    if (!mime.isEmpty())
        QProcess::execute(mime, {dataHome() + QStringLiteral("/mime")});
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!desktop.isEmpty())
        QProcess::execute(desktop, {dataHome() + QStringLiteral("/applications")});
}

}  // namespace

QString registrationSwitch(const QStringList& arguments)
{
    // The first entry is the program itself, so a switch needs at least two.
    if (arguments.size() < 2)
        return {};
    const QString last = arguments.last();
    if (last.size() < 2 || (last[0] != QLatin1Char('-') && last[0] != QLatin1Char('/')))
        return {};
    const QString name = last.mid(1);
    // The table's spelling is returned, not the user's: "/regserver" gives "RegServer", so callers
    // can compare exactly.
    for (const char* s : {"RegServer", "UnregServer"})
        if (name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s);
    return {};
}

QString registerWithDesktop(const QString& executable)
{
    // One arg call fills both markers, so a "%2" inside the executable's path is not taken for the
    // second one. "%f" is no Qt marker and stays for the desktop to replace with the opened file.
    const QByteArray desktop =
        QStringLiteral("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Kordel\n"
                       "GenericName=Plate Heat Exchanger Selection\n"
                       "GenericName[zh_CN]=板式换热器选型\n"
                       "Comment=Thermal selection of gasketed plate heat exchangers\n"
                       "Comment[zh_CN]=板式换热器选型计算\n"
                       "Exec=%1 %f\n"
                       "Icon=kordel\n"
                       "Terminal=false\n"
                       "Categories=Science;Engineering;\n"
                       "MimeType=%2;\n")
            .arg(quoted(executable), QString::fromLatin1(kProjectMimeType))
            .toUtf8();
    const QByteArray mime = QStringLiteral(
                                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                                "  <mime-type type=\"%1\">\n"
                                "    <comment>Kordel project</comment>\n"
                                "    <comment xml:lang=\"zh_CN\">板式换热器选型计算书</comment>\n"
                                "    <glob pattern=\"*.HXS\"/>\n"
                                "    <glob pattern=\"*.hxs\"/>\n"
                                "  </mime-type>\n"
                                "</mime-info>\n")
                                .arg(QString::fromLatin1(kProjectMimeType))
                                .toUtf8();
    // Must come before the icon is opened, since the ":/kordel" files are found only once
    // registered.
    initResources();
    QFile icon(QStringLiteral(":/kordel/kordel.png"));
    QByteArray iconBytes;
    if (icon.open(QIODevice::ReadOnly))
        iconBytes = icon.readAll();
    for (const auto& [path, bytes] : {std::pair{desktopFile(), desktop}, std::pair{mimeFile(), mime}}) {
        const QString error = writeFile(path, bytes);
        if (!error.isEmpty())
            return error;
    }
    // An icon that could not be read is skipped without an error; the entry and the MIME type are
    // already written.
    if (!iconBytes.isEmpty()) {
        const QString error = writeFile(iconFile(), iconBytes);
        if (!error.isEmpty())
            return error;
    }
    refreshCaches();
    return {};
}

QString unregisterFromDesktop()
{
    // A file that is not there is passed over, so unregistering twice succeeds.
    for (const QString& path : {desktopFile(), mimeFile(), iconFile()}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return QStringLiteral("cannot remove %1").arg(path);
    }
    refreshCaches();
    return {};
}

}  // namespace kordel::gui
