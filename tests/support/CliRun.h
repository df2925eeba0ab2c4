#pragma once
// Runs kordel-cli as a child process, as a user would.

#include <QProcess>
#include <QStringList>

#include <functional>

namespace kordel::test {

struct CliResult {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// prepare, when given, sets up the process before it starts (limits).
inline CliResult runCli(const QStringList& args, const std::function<void(QProcess&)>& prepare = {})
{
    QProcess p;
    if (prepare)
        prepare(p);
    p.start(QStringLiteral(KORDEL_CLI), args);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

}  // namespace kordel::test
