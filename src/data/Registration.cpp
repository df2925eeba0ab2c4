#include "data/Registration.h"

#include "data/DataSource.h"

#include <QDir>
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

int RegisterDataSource(QSettings& settings, Dialogs& dialogs, const QString& appDir)
{
    const QString path = QDir(appDir).absoluteFilePath(QString::fromLatin1(kDatabaseFileName));
    if (!QFileInfo(path).isFile()) {
        dialogs.warn(kRegistrationCaption, kMissingDatabaseMessage, MessageIcon::Error);
        return 0;
    }
    return WriteDataSource(settings, dialogs, QString::fromLatin1(kEmbeddedSourceName), path,
                           QString::fromUtf8(kEmbeddedDescription));
}

}  // namespace kordel::data
