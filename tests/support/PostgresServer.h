#pragma once
// A throw-away PostgreSQL server for the tests of one test executable,
// started by tests/support/pg_server.sh on first use and stopped (its folder
// removed) when the executable's tests end; a watchdog of the script stops it
// as well when the executable dies. Each test gets a database of its own.
//
// Use PostgresTest as the fixture: it skips the test when the server programs
// are not installed, and fails it when they are but the server cannot start.

#include "data/DataSource.h"
#include "data/Recordset.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace kordel::test {

class PostgresServer {
public:
    static constexpr int kNotInstalled = 77;

    PostgresServer()
    {
        QProcess p;
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral(KORDEL_PG_SERVER_SCRIPT), QStringLiteral("start"),
                 QString::number(QCoreApplication::applicationPid())});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            m_problem = QStringLiteral("the test server did not start within a minute");
            return;
        }
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || lines.size() != 2) {
            m_installed = p.exitCode() != kNotInstalled;
            m_problem = QString::fromUtf8(p.readAllStandardError()).trimmed();
            return;
        }
        m_folder = lines[0];
        m_address = lines[1];
    }

    ~PostgresServer()
    {
        if (m_folder.isEmpty())
            return;
        QProcess p;
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral(KORDEL_PG_SERVER_SCRIPT), QStringLiteral("stop"), m_folder});
        p.waitForFinished(60000);
    }

    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool running() const { return !m_address.isEmpty(); }
    bool installed() const { return m_installed; }
    const QString& problem() const { return m_problem; }
    // postgresql://USER@127.0.0.1:PORT/DBNAME of the server's first database.
    const QString& address() const { return m_address; }

    // A new empty database on the server; its address.
    QString newDatabase()
    {
        const QString name = QStringLiteral("kordel_t%1").arg(++m_databases);
        data::Connection c(data::DataSource::fromArgument(m_address));
        c.exec(QStringLiteral("CREATE DATABASE ") + c.quote(name));
        return m_address.left(m_address.lastIndexOf('/') + 1) + name;
    }

    // The server of this executable, started on the first call.
    static PostgresServer& instance();

private:
    QString m_folder;
    QString m_address;
    QString m_problem;
    bool m_installed = true;
    int m_databases = 0;
};

// Owns the server; GoogleTest tears it down after the last test.
class PostgresEnvironment : public ::testing::Environment {
public:
    void TearDown() override { server().reset(); }
    static std::unique_ptr<PostgresServer>& server()
    {
        static std::unique_ptr<PostgresServer> s;
        return s;
    }
};

// Registered before main() runs, as GoogleTest allows.
inline ::testing::Environment* const kPostgresEnvironment =
    ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

inline PostgresServer& PostgresServer::instance()
{
    auto& s = PostgresEnvironment::server();
    if (!s)
        s = std::make_unique<PostgresServer>();
    return *s;
}

// A test on the real server with a fresh database of its own.
class PostgresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PostgresServer& server = PostgresServer::instance();
        if (!server.installed())
            GTEST_SKIP() << "the PostgreSQL server programs are not installed";
        ASSERT_TRUE(server.running()) << server.problem().toStdString();
        address = server.newDatabase();
        source = data::DataSource::fromArgument(address);
    }

    QString address;
    data::DataSource source;
};

}  // namespace kordel::test
