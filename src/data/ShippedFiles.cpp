/*
 * Works out from the folder layout alone which shipped files a program uses, and where the user's
 * own database belongs. The installed-database test reuses the same lookup in reverse, so both
 * agree on what counts as installed.
 */
#include "data/ShippedFiles.h"

#include "data/DataSource.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace kordel::data {

QString ShippedFiles::filePath(const QString& name) const
{
    return QDir(folder).filePath(name);
}

QString ShippedFiles::database() const
{
    return filePath(QString::fromLatin1(kDatabaseFileName));
}

ShippedFiles locateShippedFiles(const QString& programFolder)
{
    const QDir program(programFolder);
    ShippedFiles beside{QDir::cleanPath(program.absolutePath()), false};
    // A database beside the program wins even when the installed folder exists too.
    if (QFileInfo(beside.database()).isFile())
        return beside;
    const QFileInfo installed(program.absoluteFilePath(QString::fromLatin1(kInstalledDataFolder)));
    if (installed.isDir())
        return {QDir::cleanPath(installed.absoluteFilePath()), true};
    return beside;
}

ShippedFiles runningProgramFiles()
{
    return locateShippedFiles(QCoreApplication::applicationDirPath());
}

QString userDatabasePath()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an unset one; otherwise the location would depend
    // on the working directory.
    if (home.isEmpty() || QDir::isRelativePath(home))
        home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(home).filePath(QString::fromLatin1(kUserDataFolderName) + QLatin1Char('/') +
                               QString::fromLatin1(kDatabaseFileName));
}

bool isInstalledShippedDatabase(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.fileName() != QLatin1String(kDatabaseFileName))
        return false;
    // .../share/kordel/banpian with the programs in .../bin.
    const QDir folder = file.absoluteDir();
    // For /opt/k/share/kordel/banpian this gives /opt/k/bin, from which the lookup must lead back
    // to the same file.
    const QString programs = QDir::cleanPath(folder.absoluteFilePath(QStringLiteral("../../bin")));
    const ShippedFiles shipped = locateShippedFiles(programs);
    return shipped.installed && QFileInfo(shipped.database()) == file;
}

QString fileChecksum(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty file still hashes to 64 digits, so an empty result means failure only.
    if (!hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

}  // namespace kordel::data
