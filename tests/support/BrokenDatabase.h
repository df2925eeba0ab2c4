#pragma once
// Reference databases broken in the ways a team's copy gets broken: a copy
// of a shipped banpian changed by SQL statements, or a file of any bytes.

#include "data/DataSource.h"
#include "data/Recordset.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kordel::test {

// A copy of the database `shipped` in `dir`, changed by the given statements.
inline QString BrokenCopy(const QString& shipped, const QTemporaryDir& dir, const QString& name,
                          const QStringList& statements)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(shipped, path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    data::Connection c(data::DataSource::fromArgument(path));
    for (const QString& sql : statements)
        c.exec(sql);
    return path;
}

// A file of these bytes in `dir`.
inline QString FileOf(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

}  // namespace kordel::test
