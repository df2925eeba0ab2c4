// kordel-cli given what a user's machine can give it: refused hand-overs in
// a ranking, endless or huge files, a full disk, special files as targets,
// control characters and byte order marks in user text, broken and damaged
// databases. Each ends in a status and one line, never in an abort, and no
// target is ever replaced by less than the whole new file.
#include "BrokenDatabase.h"
#include "CliRun.h"
#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kordel::test;

namespace {

// An unreadable or missing file gives an empty array. The comparisons below use non-empty expected
// content, so a lost file cannot pass for an unchanged one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the file or truncates an old one, and returns its full path for use as an argument. The
// local QFile closes on return, so the bytes are on disk before the child process starts.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

QString shipped()
{
    return QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath() + QStringLiteral("/banpian");
}

const char* const kSheetDuty = R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21, "passes1": 1,
                                                 "passes2": 1, "providedArea": 12},
                                   "steps": ["balance", "check", "sheet"]})";

// The loops below run the same duty once for each option, so a new output format has to be added
// here to be held to the same rules.
const char* const kOutputKinds[] = {"--hxs", "--pdf", "--png", "--xls", "--profile", "--profile-json"};

}  // namespace

// Zero units in parallel or a negative number in series parses correctly but is refused on the way
// to the selection. That is an answer with no designs: status 0, an empty list, and the reason on
// standard error.
TEST(CliReliability, DesignsOfARefusedHandOverAreAnEmptyRanking)
{
    QTemporaryDir dir;
    for (const char* balance : {R"({"unitsInParallel": 0})", R"({"unitsInSeries": -1})"}) {
        SCOPED_TRACE(balance);
        const QString duty = write(dir, "duty.json", QByteArray(R"({"balance": )") + balance + "}");
        const CliResult r = runCli({"designs", duty});
        EXPECT_EQ(r.status, 0) << r.err.constData();
        EXPECT_EQ(r.out.trimmed(), QByteArray("[]"));
        EXPECT_EQ(QString::fromUtf8(r.err), QStringLiteral("kordel-cli: 串联台数和并联台数必须大于0\n"));
    }
}

TEST(CliReliability, ReadsTakeOnlyWhatTheFormatHolds)
{
    QTemporaryDir dir;
    const QString duty = write(dir, "duty.json", kSheetDuty);
    const QString hxs = dir.filePath("x.HXS");
    // The plain project file is opened first, as the reference that the padded one must match.
    ASSERT_EQ(runCli({"run", duty, "--hxs", hxs}).status, 0);
    const CliResult plain = runCli({"open", hxs});
    ASSERT_EQ(plain.status, 0);

    // The same file followed by 4 GiB the format ignores (a hole: nothing
    // on disk), opened within 1 GiB of address space.
    const QString padded = write(dir, "padded.HXS", readAll(hxs));
    // Extending the file with resize adds 4294967296 bytes that read as zero. The qint64 is needed
    // because 4 << 30 does not fit in an int.
    ASSERT_TRUE(QFile(padded).resize(QFileInfo(padded).size() + (qint64{4} << 30)));
    const auto limited = [](QProcess& p) {
#ifndef KORDEL_SANITIZED
        // With 1 GiB of address space a program that read the whole file into memory would fail.
        // Sanitizer builds reserve far more than that for themselves, so the limit is left out
        // there.
        limitAddressSpace(p, rlim_t{1} << 30);
#else
        (void)p;
#endif
    };
    const CliResult trailing = runCli({"open", padded}, limited);
    EXPECT_EQ(trailing.status, 0) << trailing.err.constData();
    EXPECT_EQ(trailing.out, plain.out);
    // A stream without end: its first bytes are entries of zero (empty
    // texts, numbers 0), and nothing after them is read.
    const CliResult zeros = runCli({"open", "/dev/zero"}, limited);
    EXPECT_EQ(zeros.status, 0) << zeros.err.constData();

    // A duty beyond a mebibyte is refused unread.
    const QString huge = write(dir, "huge.json", "{" + QByteArray(2 << 20, ' ') + "}");
    for (const QString& command : {QStringLiteral("run"), QStringLiteral("designs")}) {
        const CliResult r = runCli({command, huge});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_NE(r.err.indexOf("at most 1 MiB"), -1) << r.err.constData();
        EXPECT_EQ(r.err.count('\n'), 1);
    }
}

// Covers both states of the target, an existing file that must keep its content and a path that
// must stay empty.
TEST(CliReliability, AFullDiskLeavesTheOldFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString duty = write(dir, "duty.json", kSheetDuty);
    for (const char* kind : kOutputKinds) {
        SCOPED_TRACE(kind);
        // The target is written anew for each kind, because the end of the loop removes it.
        const QString target = write(dir, "target", "the file saved before");
        // No file of this process may grow beyond 64 bytes: every output
        // hits the limit while it is written.
        const CliResult r = runCli({"run", duty, kind, target}, [](QProcess& p) { limitFileSize(p, 64); });
        EXPECT_EQ(r.status, 4);
        // The result still arrives although the limit is in force: it applies to the size of
        // files, and standard output is captured by the test.
        EXPECT_FALSE(r.out.isEmpty()) << "the result is printed";
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.constData();
        EXPECT_EQ(readAll(target), "the file saved before");
        // The two files are duty.json and the old target. A temporary file left beside them would
        // make it three.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
        QFile::remove(target);
        // The second run finds no old file, so a partly written new one could not hide behind it.
        const CliResult fresh = runCli({"run", duty, kind, target}, [](QProcess& p) { limitFileSize(p, 64); });
        EXPECT_EQ(fresh.status, 4);
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST(CliReliability, OnlyRegularFilesAreReplaced)
{
    QTemporaryDir dir;
    const QString duty = write(dir, "duty.json", kSheetDuty);
    const QString fifo = dir.filePath("fifo");
    // Opening a pipe for writing normally waits for a reader, and there is none here. The program
    // has to look at the kind of file first in order to return at all.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString regular = write(dir, "regular", "old");
    const QString link = dir.filePath("link");
    ASSERT_TRUE(QFile::link(regular, link));
    for (const char* kind : kOutputKinds) {
        SCOPED_TRACE(kind);
        const CliResult r = runCli({"run", duty, kind, fifo});
        EXPECT_EQ(r.status, 4);
        EXPECT_FALSE(r.out.isEmpty());
        EXPECT_NE(r.err.indexOf("not a regular file"), -1) << r.err.constData();
        // The type is asked for with stat, since reading the pipe to test it would block.
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(fifo).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is still a pipe";
        // A link to a regular file is written through.
        EXPECT_EQ(runCli({"run", duty, kind, link}).status, 0);
        // Replacing a file by renaming a new one over its path would turn the link into a regular
        // file. The link must remain and the file behind it change.
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_NE(readAll(regular), "old");
        // Restores the old content so that the next kind's change can be seen.
        write(dir, "regular", "old");
    }
}

TEST(CliReliability, UserTextStaysOnOneLineAndAByteOrderMarkIsRefusedWhereverItStands)
{
    QTemporaryDir dir;
    // In the raw string \n is a JSON escape, so the parsed key contains a real line feed. The
    // message must print it as an escape again, or the error would take up two lines.
    const CliResult key = runCli({"run", write(dir, "key.json", R"({"bal\nance": {}})")});
    EXPECT_EQ(key.status, 2);
    EXPECT_EQ(key.err, "kordel-cli: " + dir.filePath("key.json").toUtf8() + ": unknown key \"bal\\nance\"\n");

    for (const char* customer : {"\\uFEFFA&B", "A\\uFEFFB"}) {
        SCOPED_TRACE(customer);
        const QString duty =
            write(dir, "bom.json",
                  QByteArray(R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21, "passes1": 1,
                              "passes2": 1, "providedArea": 12, "customer": ")") +
                      customer + R"("}, "steps": ["balance", "check", "sheet"]})");
        const CliResult r = runCli({"run", duty, "--hxs", dir.filePath("bom.HXS")});
        // The duty itself is accepted and calculated; the failure comes while the project file is
        // encoded, hence status 4 and not 2.
        EXPECT_EQ(r.status, 4);
        EXPECT_NE(QString::fromUtf8(r.err).indexOf(QStringLiteral("用户中有GBK无法表示的字符")), -1) << r.err.constData();
        EXPECT_FALSE(QFile::exists(dir.filePath("bom.HXS")));
    }
}

TEST(CliReliability, ACopyRefusesABrokenOrDamagedSourceAndLeavesTheTarget)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    ASSERT_EQ(runCli({"database", "copy", "--from", shipped(), "--to", target}).status, 0);
    // The target is a complete database, and its bytes are kept to prove that a refused copy
    // changed nothing.
    const QByteArray before = readAll(target);
    // The needle is the part of the error text that identifies the particular damage, so a refusal
    // for some other reason does not pass.
    struct Case {
        const char* name;
        QString source;
        const char* needle;
    };
    const Case cases[] = {
        {"a column missing", BrokenCopy(shipped(), dir, "no-model", {"ALTER TABLE \"BOWENBAN\" DROP COLUMN \"型号\""}),
         "no such column: BOWENBAN.型号"},
        {"a table missing", BrokenCopy(shipped(), dir, "no-gaskets", {"DROP TABLE \"jiaodian\""}), "no such table"},
        {"a damaged page", DamagedCopy(shipped(), dir, "damaged"), "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // --replace is the dangerous variant: the old tables may go only once the source has
        // proved readable. Without it, the status must still be 3 for the source rather than 2 for
        // the existing tables.
        for (const bool replace : {false, true}) {
            QStringList args{"database", "copy", "--from", c.source, "--to", target};
            if (replace)
                args << "--replace";
            const CliResult r = runCli(args);
            EXPECT_EQ(r.status, 3);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_NE(r.err.indexOf(c.needle), -1) << r.err.constData();
            EXPECT_EQ(r.err.count('\n'), 1);
            EXPECT_EQ(readAll(target), before);
        }
        // A target that does not exist yet must not be left behind as an empty or partial
        // database.
        const QString fresh = dir.filePath("fresh");
        EXPECT_EQ(runCli({"database", "copy", "--from", c.source, "--to", fresh}).status, 3);
        EXPECT_FALSE(QFile::exists(fresh));
    }
    // A damaged file is refused by every command that reads it, naming it.
    const QString damaged = dir.filePath("damaged");
    const CliResult r = runCli({"catalogue", "--database", damaged});
    EXPECT_EQ(r.status, 3);
    // The first two colons stand at positions 10 and 26. Searching from 40 skips both and cuts at
    // the colon after "is damaged", so the detail that follows is not compared.
    EXPECT_EQ(r.err.left(r.err.indexOf(':', 40)),
              "kordel-cli: database error: the database file " + damaged.toUtf8() + " is damaged")
        << r.err.constData();
}

TEST(CliReliability, BatchReadsAreBoundedToo)
{
    // The stream has no end and contains no line break, so the call can return only because the
    // total read is bounded.
    const CliResult endless = runCli({"batch", "/dev/zero", "--jobs", "1"});
    EXPECT_EQ(endless.status, 2);
    EXPECT_TRUE(endless.out.isEmpty());
    EXPECT_NE(endless.err.indexOf("at most 256 MiB"), -1) << endless.err.constData();
    EXPECT_EQ(endless.err.count('\n'), 1);

    // A line beyond a duty's bound is an error line; the others still run.
    QTemporaryDir dir;
    // The second line carries 2 MiB of text, above the bound for one duty but far below the 256
    // MiB for the batch.
    const QString lines =
        write(dir, "duties.jsonl", "{\"name\": \"first\"}\n{\"remarks\": \"" + QByteArray(2 << 20, 'x') + "\"}\n");
    const CliResult r = runCli({"batch", lines, "--jobs", "1"});
    // One bad line is enough for status 2, even though the first duty was run and printed.
    EXPECT_EQ(r.status, 2);
    const QList<QByteArray> out = r.out.trimmed().split('\n');
    // The assertion stops the test before out[0] and out[1] are accessed in a shorter list.
    ASSERT_EQ(out.size(), 2) << r.out.left(300).constData();
    EXPECT_TRUE(out[0].startsWith("{\"name\":\"first\",\"line\":1,")) << out[0].left(100).constData();
    // The refused line still yields a record with its line number, so results can be matched to
    // the input. Its name is null.
    EXPECT_EQ(out[1], "{\"name\":null,\"line\":2,\"error\":\"a duty holds at most 1 MiB\"}");
}
