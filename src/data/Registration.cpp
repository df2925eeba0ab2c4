#include "data/Registration.h"

#include "data/DataSource.h"
#include "data/ShippedFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>

namespace kordel::data {

int WriteDataSource(QSettings& settings, Dialogs& dialogs, const QString& name, const QString& databasePath,
                    const QString& description, const QString& driver)
{
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        dialogs.warn(kRegistrationCaption, kMissingDriverMessage, MessageIcon::Error);
        return 0;
    }
    settings.beginGroup(QStringLiteral("DataSources/") + name);
    settings.setValue(QStringLiteral("Driver"), driver);
    settings.setValue(QStringLiteral("Database"), databasePath);
    settings.setValue(QStringLiteral("Description"), description);
    settings.endGroup();
    settings.sync();
    return settings.status() == QSettings::NoError ? 1 : 0;
}

namespace {

// Copies from to a new file beside to, then moves it into place: a copy is
// there whole or not at all. The copy is the user's to write.
QString copyWhole(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    QFile source(from);
    if (!source.copy(part))
        return source.errorString();
    QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
    QFile::remove(to);
    if (!QFile::rename(part, to)) {
        QFile::remove(part);
        return QStringLiteral("cannot move the copy into place");
    }
    return {};
}

// The record beside the copy: the checksum of the shipped database it was
// made from, and of a newer one the user chose not to take.
struct Origin {
    QString made;
    QString declined;
};

Origin readOrigin(const QString& copyPath)
{
    QSettings record(copyPath + QLatin1String(kUserCopyOriginSuffix), QSettings::IniFormat);
    return {record.value(QStringLiteral("Shipped/Sha256")).toString(),
            record.value(QStringLiteral("Shipped/Declined")).toString()};
}

void writeOrigin(const QString& copyPath, const Origin& origin)
{
    QSettings record(copyPath + QLatin1String(kUserCopyOriginSuffix), QSettings::IniFormat);
    record.setValue(QStringLiteral("Shipped/Sha256"), origin.made);
    if (origin.declined.isEmpty())
        record.remove(QStringLiteral("Shipped/Declined"));
    else
        record.setValue(QStringLiteral("Shipped/Declined"), origin.declined);
    record.sync();
}

// A name beside the copy that no file has yet: banpian.backup-2026-12-18-093015.
QString backupName(const QString& copyPath)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString name = copyPath + QStringLiteral(".backup-") + stamp;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = copyPath + QStringLiteral(".backup-") + stamp + QLatin1Char('-') + QString::number(n);
    return name;
}

}  // namespace

UserCopy prepareUserCopy(const QString& shippedDatabase, const QString& copyPath, const OfferShippedDatabase& offer)
{
    UserCopy result;
    const QString shipped = fileChecksum(shippedDatabase);
    if (shipped.isEmpty()) {
        result.error = QStringLiteral("cannot read %1").arg(shippedDatabase);
        return result;
    }
    if (!QFileInfo(copyPath).isFile()) {
        if (!QDir().mkpath(QFileInfo(copyPath).absolutePath())) {
            result.error = QStringLiteral("cannot create the folder %1").arg(QFileInfo(copyPath).absolutePath());
            return result;
        }
        result.error = copyWhole(shippedDatabase, copyPath);
        if (result.error.isEmpty()) {
            writeOrigin(copyPath, {shipped, {}});
            result.path = copyPath;
        }
        return result;
    }
    result.path = copyPath;
    Origin origin = readOrigin(copyPath);
    if (origin.made == shipped || origin.declined == shipped)
        return result;
    // A copy without a record that holds exactly the shipped data was made from it.
    if (origin.made.isEmpty() && fileChecksum(copyPath) == shipped) {
        writeOrigin(copyPath, {shipped, {}});
        return result;
    }
    const QString backup = backupName(copyPath);
    if (!offer || !offer(backup)) {
        origin.declined = shipped;
        writeOrigin(copyPath, origin);
        return result;
    }
    // The new data go in beside the copy first; the copy moves to the backup
    // only once they are there, so a failure leaves the user's data in place.
    const QString incoming = copyPath + QStringLiteral(".new");
    if (const QString error = copyWhole(shippedDatabase, incoming); !error.isEmpty()) {
        result.error = error;
        return result;
    }
    if (!QFile::rename(copyPath, backup)) {
        QFile::remove(incoming);
        result.error = QStringLiteral("cannot keep the copy as %1").arg(backup);
        return result;
    }
    if (!QFile::rename(incoming, copyPath)) {
        QFile::rename(backup, copyPath);
        QFile::remove(incoming);
        result.error = QStringLiteral("cannot move the new database into place");
        return result;
    }
    writeOrigin(copyPath, {shipped, {}});
    result.backup = backup;
    return result;
}

int RegisterDataSource(QSettings& settings, Dialogs& dialogs, const QString& appDir, const OfferShippedDatabase& offer)
{
    const ShippedFiles shipped = locateShippedFiles(appDir);
    const QString path = shipped.database();
    if (!QFileInfo(path).isFile()) {
        dialogs.warn(kRegistrationCaption, kMissingDatabaseMessage, MessageIcon::Error);
        return 0;
    }
    QString registered = path;
    if (shipped.installed) {
        const QString copyPath = userDatabasePath();
        const UserCopy copy = prepareUserCopy(path, copyPath, offer);
        if (!copy.path.isEmpty())
            registered = copy.path;
        if (!copy.error.isEmpty())
            dialogs.warn(kRegistrationCaption,
                         QString::fromUtf8(kUserCopyFailedMessage).arg(copyPath, copy.error).toStdString(),
                         MessageIcon::Warning);
    }
    return WriteDataSource(settings, dialogs, QString::fromLatin1(kEmbeddedSourceName), registered,
                           QString::fromUtf8(kEmbeddedDescription));
}

}  // namespace kordel::data
