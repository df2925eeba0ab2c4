/*
 * Works out which database to use and returns it as a plain value, without opening a connection.
 * fromArgument() parses a text given by the caller, while active() tries the settings first and
 * falls back to embedded(), which looks at the shipped files and the user's copy. Definitions from
 * the settings all pass through readDefinition(), and the caller keeps ownership of the QSettings
 * object.
 */
#include "data/DataSource.h"

#include "common/ReferenceData.h"
#include "data/ShippedFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kordel::data {

DataSource DataSource::embedded(const QString& appDir)
{
    DataSource s;
    s.name = QString::fromLatin1(kEmbeddedSourceName);
    s.driver = QString::fromLatin1(kSqliteDriver);
    const ShippedFiles shipped = locateShippedFiles(appDir);
    s.database = shipped.database();
    if (shipped.installed) {
        const QString copy = userDatabasePath();
        // A missing path and a directory both fail isFile(), so either one leaves the shipped file
        // selected, read-only.
        if (QFileInfo(copy).isFile())
            s.database = copy;
        else
            s.readOnly = true;
    }
    return s;
}

DataSource DataSource::fromArgument(const QString& argument)
{
    DataSource s;
    // The prefix match is case-sensitive; a text with neither prefix is taken as a file path.
    if (argument.startsWith(QLatin1String("postgresql://")) || argument.startsWith(QLatin1String("postgres://"))) {
        const QUrl url(argument, QUrl::StrictMode);
        // The path includes its leading slash: "/" has size 1 and names no database, while
        // "/plates" has size 7 and mid(1) below yields "plates".
        if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2)
            throw ReferenceDataError("not a PostgreSQL address of the form postgresql://user@host:port/dbname: " +
                                     url.toString(QUrl::RemovePassword).toStdString());
        if (!url.password().isEmpty())
            throw ReferenceDataError("a database address must not carry a password; "
                                     "use libpq's password file or the PGPASSWORD environment variable");
        s.name = url.toString(QUrl::RemovePassword);
        s.driver = QString::fromLatin1(kPostgresDriver);
        s.host = url.host();
        s.port = url.port(5432);
        s.user = url.userName();
        s.database = url.path().mid(1);
        return s;
    }
    // The name keeps the text as typed, but the path is made absolute against the current
    // directory, so a later change of directory does not redirect it.
    s.name = argument;
    s.driver = QString::fromLatin1(kSqliteDriver);
    s.database = QFileInfo(argument).absoluteFilePath();
    return s;
}

namespace {

DataSource readDefinition(QSettings& settings, const QString& name)
{
    DataSource s;
    s.name = name;
    // The group must be closed again before returning, since the caller's later keys would
    // otherwise be looked up inside it.
    settings.beginGroup(QStringLiteral("DataSources/") + name);
    s.driver = settings.value(QStringLiteral("Driver"), QString::fromLatin1(kSqliteDriver)).toString();
    s.database = settings.value(QStringLiteral("Database")).toString();
    s.host = settings.value(QStringLiteral("Host")).toString();
    s.port = settings.value(QStringLiteral("Port"), 0).toInt();
    s.user = settings.value(QStringLiteral("User")).toString();
    settings.endGroup();
    return s;
}

}  // namespace

std::optional<DataSource> DataSource::activeNamedInSettings(QSettings& settings)
{
    const QString active = settings.value(QStringLiteral("DataSources/Active")).toString();
    if (active.isEmpty() || active == QLatin1String(kEmbeddedSourceName))
        return std::nullopt;
    return readDefinition(settings, active);
}

DataSource DataSource::active(QSettings& settings, const QString& appDir)
{
    if (auto named = activeNamedInSettings(settings))
        return *named;
    // A "DATE" definition counts only when its Database is filled in. readDefinition() leaves
    // readOnly false, so it is worked out here for a path that points at the installed shipped
    // file.
    DataSource s = readDefinition(settings, QString::fromLatin1(kEmbeddedSourceName));
    if (s.database.isEmpty())
        return embedded(appDir);
    s.readOnly = s.isSqlite() && isInstalledShippedDatabase(s.database);
    return s;
}

QString DataSource::describe() const
{
    if (isSqlite())
        return database;
    // Put together piece by piece: the user's text is never read as an
    // argument marker ("%1" in a name).
    return QStringLiteral("postgresql://") + user + QLatin1Char('@') + host + QLatin1Char(':') +
           QString::number(port) + QLatin1Char('/') + database;
}

std::unique_ptr<QSettings> kordelSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Local AppWizard-Generated Applications"),
                                       QStringLiteral("Kordel"));
}

}  // namespace kordel::data
