#pragma once
// Starts the save loop (save_loop.cpp) as a child process, lets it save for
// a random moment after its first save and kills it with SIGKILL.

#include <QProcess>
#include <QStringList>

#include <chrono>
#include <random>
#include <thread>

namespace kordel::test {

// The number of kills of each kill test, and the longest pause before one.
inline constexpr int kKills = 100;
inline constexpr int kLongestPauseMicroseconds = 20000;

// True when the child got as far as its first save and was then killed.
inline bool saveThenKill(const QStringList& args, std::mt19937& random)
{
    QProcess child;
    child.start(QStringLiteral(KORDEL_SAVE_LOOP), args);
    if (!child.waitForStarted(10000) || !child.waitForReadyRead(30000))
        return false;
    std::uniform_int_distribution<int> pause(0, kLongestPauseMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(pause(random)));
    child.kill();  // SIGKILL
    child.waitForFinished(10000);
    return child.exitStatus() == QProcess::CrashExit;
}

}  // namespace kordel::test
