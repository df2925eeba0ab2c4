#pragma once
// Runs kordel-cli as a child process, as a user would.

#include <QProcess>
#include <QStringList>

namespace kordel::test {

struct CliResult {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

inline CliResult runCli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(KORDEL_CLI), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

}  // namespace kordel::test
