/*
 * Replays the stored corpora through the project-file and GBK fuzz entries, and reads two files
 * with oversized length prefixes directly to check how they are refused.
 */
#include "CorpusReplay.h"
#include "FuzzEntries.h"

using namespace kordel;

TEST(FuzzCorpus, ProjectFilesAreRefusedOrAcceptedCleanly)
{
    fuzz::replayCorpus("project_file", fuzz::projectFile);
}

TEST(FuzzCorpus, LengthPrefixClaimingMoreThanTheFileHoldsIsRefused)
{
    for (const char* name : {"length-claims-4-GiB.HXS", "length-claims-all-ones.HXS"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(KORDEL_FUZZ_CORPUS_DIR "/project_file/") + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        SheetData sheet;
        const sheet::ProjectFileResult r = sheet::readProjectFile(file.readAll(), sheet);
        EXPECT_FALSE(r);
        // Checking the message keeps a refusal for some other reason from passing.
        EXPECT_TRUE(r.message.contains(QStringLiteral("文字长度超出文件末尾"))) << r.message.toStdString();
    }
}

TEST(FuzzCorpus, GbkTextsRoundTrip)
{
    fuzz::replayCorpus("gbk", fuzz::gbk);
}
