#pragma once
// Registration of the embedded data source at every start of the desktop
// program: the definition "DATE" in Kordel's settings is pointed at the
// database file next to the running program, or, when Kordel is installed,
// at the user's own copy of the shipped database (made on the first start).

#include "common/Dialogs.h"
#include "data/DataSource.h"

#include <QSettings>
#include <QString>

#include <functional>

namespace kordel::data {

inline constexpr const char* kMissingDatabaseMessage = "找不到banpian数据库文件，请保证该文件和本程序在同一个目录中！";
inline constexpr const char* kMissingDriverMessage = "找不到SQLite的Qt数据库驱动程序QSQLITE，加载数据源失败！";
inline constexpr const char* kRegistrationCaption = "Kordel";
// %1 the user's copy, %2 why it could not be made.
inline constexpr const char* kUserCopyFailedMessage =
    "无法建立板换数据库的个人副本%1：%2。本次只能查看板换数据，不能修改。";

// Asked when the shipped database differs from the one the user's copy was
// made from (an upgrade brought new reference data): true takes the new
// database, keeping the copy as the backup named; false keeps the copy. The
// same shipped database is offered once.
using OfferShippedDatabase = std::function<bool(const QString& backupPath)>;

struct UserCopy {
    QString path;    // the copy to register; empty when it could not be made
    QString error;   // why not
    QString backup;  // the previous copy, kept when the new shipped database was taken
};

// Makes or keeps the user's copy (copyPath) of the shipped database, with the
// checksum of the database it was made from beside it (copyPath + ".shipped").
UserCopy prepareUserCopy(const QString& shippedDatabase, const QString& copyPath, const OfferShippedDatabase& offer);

// Writes the definition (driver, database path, description) of the data
// source `name`. Returns 1 on success; 0 with a message when the database
// driver (SQLite's, unless another is named) is not installed, 0 silently
// when the settings cannot be written.
int WriteDataSource(QSettings& settings, Dialogs& dialogs, const QString& name, const QString& databasePath,
                    const QString& description, const QString& driver = QString::fromLatin1(kSqliteDriver));

// Looks for the shipped "banpian" of the program in appDir (beside it, or in
// the installed layout) and registers it as "DATE"; installed, the user's
// copy of it (prepareUserCopy at userDatabasePath()) is registered instead.
// Returns 1 when registered, else 0 (with the message for a missing file).
int RegisterDataSource(QSettings& settings, Dialogs& dialogs, const QString& appDir,
                       const OfferShippedDatabase& offer = {});

}  // namespace kordel::data
