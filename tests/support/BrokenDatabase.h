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

// A copy of `shipped` with one page overwritten in a way that every query
// still reads (the fragmented-bytes count in the header of the plate table's
// root page): only SQLite's own check finds it.
inline QString DamagedCopy(const QString& shipped, const QTemporaryDir& dir, const QString& name)
{
    qint64 offset = 0;
    {
        data::Connection c(data::DataSource::fromArgument(shipped));
        const auto size = c.selectRows(QStringLiteral("PRAGMA page_size"), {}, QStringLiteral("page size"));
        const auto root = c.selectRows(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'BOWENBAN'"),
                                       {}, QStringLiteral("root page"));
        offset = (root.at(0).at(0).toLongLong() - 1) * size.at(0).at(0).toLongLong() + 7;
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(QFile::copy(shipped, path));
    QFile f(path);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(QByteArray(1, '\x09'));
    return path;
}

}  // namespace kordel::test
