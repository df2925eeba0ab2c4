#pragma once
// Registration of the embedded data source at every start of the desktop
// program: the definition "DATE" in Kordel's settings is pointed at the
// database file next to the running program.

#include "common/Dialogs.h"
#include "data/DataSource.h"

#include <QSettings>
#include <QString>

namespace kordel::data {

inline constexpr const char* kMissingDatabaseMessage = "找不到banpian数据库文件，请保证该文件和本程序在同一个目录中！";
inline constexpr const char* kMissingDriverMessage = "找不到SQLite的Qt数据库驱动程序QSQLITE，加载数据源失败！";
inline constexpr const char* kRegistrationCaption = "Kordel";

// Writes the definition (driver, database path, description) of the data
// source `name`. Returns 1 on success; 0 with a message when the database
// driver (SQLite's, unless another is named) is not installed, 0 silently
// when the settings cannot be written.
int WriteDataSource(QSettings& settings, Dialogs& dialogs, const QString& name, const QString& databasePath,
                    const QString& description, const QString& driver = QString::fromLatin1(kSqliteDriver));

// Looks for "banpian" in appDir (the running program's folder) and registers
// it as "DATE". Returns 1 when registered, else 0 (with the message for a
// missing file).
int RegisterDataSource(QSettings& settings, Dialogs& dialogs, const QString& appDir);

}  // namespace kordel::data
