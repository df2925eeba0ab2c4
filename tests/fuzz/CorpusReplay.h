#pragma once
// Replays a fuzz target's corpus (tests/fuzz/corpus/<target>/: the seeds and
// every input that ever crashed or hung the target) through its entry point,
// so that a fixed fault stays fixed.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kordel::fuzz {

using Entry = std::string (*)(const std::uint8_t*, std::size_t);

inline void replayCorpus(const char* target, Entry entry)
{
    const QDir dir(QStringLiteral(KORDEL_FUZZ_CORPUS_DIR "/") + QLatin1String(target));
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())),
                  "");
        EXPECT_LT(clock.elapsed(), 10000) << "an input of a few kilobytes takes no seconds";
    }
}

}  // namespace kordel::fuzz
