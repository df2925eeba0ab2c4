#pragma once
// Where the reference database lives: the embedded SQLite file "banpian"
// shipped with the program (beside it, or installed: the user's copy of it),
// or a shared catalogue on a PostgreSQL server. The definitions are kept in
// Kordel's settings (group DataSources).

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace kordel::data {

inline constexpr const char* kDatabaseFileName = "banpian";
inline constexpr const char* kEmbeddedSourceName = "DATE";
inline constexpr const char* kEmbeddedDescription = "板换数据源";
inline constexpr const char* kSqliteDriver = "QSQLITE";
inline constexpr const char* kPostgresDriver = "QPSQL";

struct DataSource {
    QString name;        // the definition's name in the settings ("DATE" for the embedded file)
    QString driver;      // Qt SQL driver: QSQLITE or QPSQL
    QString database;    // file path (SQLite) or database name (PostgreSQL)
    QString host;
    int port = 0;
    QString user;
    bool readOnly = false;  // the shipped database of an installed Kordel: opened for reading only

    bool isSqlite() const { return driver == QLatin1String(kSqliteDriver); }

    // The embedded database of the program in appDir: the "banpian" beside
    // it; installed, the user's copy when there is one, else the shipped
    // database, read-only.
    static DataSource embedded(const QString& appDir);

    // A --database argument: "postgresql://user@host:port/dbname" or a file
    // path. The password is never part of it (libpq's password file or
    // environment supply it); an address that carries one is refused.
    // Throws ReferenceDataError for an address it cannot use.
    static DataSource fromArgument(const QString& argument);

    // The active source that the settings name (DataSources/Active), if it
    // names one other than "DATE".
    static std::optional<DataSource> activeNamedInSettings(QSettings& settings);

    // What the desktop program reads: the active source of the settings, else
    // the "DATE" definition, else the embedded file in appDir.
    static DataSource active(QSettings& settings, const QString& appDir);

    // A short description for messages; never carries a password.
    QString describe() const;
};

// Kordel's settings (INI format in the user's configuration folder).
std::unique_ptr<QSettings> kordelSettings();

}  // namespace kordel::data
