/*
 * Checks the batch command of kordel-cli by running the program on files with one JSON object per
 * line. The expected results come from the program too: from run and designs for the same duty, or
 * from the same batch with another number of workers. Results are compared as dumped text, so the
 * order of the members counts as well as their values. Lines that cannot be used must give an
 * error in their place without stopping the rest, while a bad argument or database must end the
 * whole batch.
 */
#include "CliRun.h"
#include "RandomDuty.h"

#include "cli/Json.h"
#include "data/SqlReferenceData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::cli;
using kordel::test::runCli;

namespace {

// The file is opened without text translation, so line ends such as "\r\n" reach the program as
// written. It is flushed and closed when f goes out of scope, before the caller starts the
// program.
QString writeFile(const QTemporaryDir& dir, const char* name, const std::string& text)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

std::string fileText(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

// Splits output into its lines. The break at the end leaves an empty piece after the split, which
// is dropped; blank lines in between are dropped too and do not show up in the counts.
std::vector<std::string> lines(const QByteArray& bytes)
{
    std::vector<std::string> out;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            out.push_back(line.toStdString());
    return out;
}

// The object without the keys a batch adds.
Json withoutBatchKeys(const Json& j)
{
    // The remaining members keep their order, which the comparison of dumped texts relies on.
    Json out = Json::object();
    for (const auto& [key, value] : j.members())
        if (key != "name" && key != "line")
            out.set(key, value);
    return out;
}

}  // namespace

// A file of every example, a ranking line of each designs example, and lines
// that cannot be read: each result is what `run` or `designs` prints for the
// same duty, in input order with its name and line number; the bad lines say
// why, the others still run, and the status is 2.
TEST(CliBatch, EveryLineGivesWhatRunAndDesignsGiveInInputOrder)
{
    QTemporaryDir dir;
    struct Expected {
        std::string name;
        int line;
        std::string error;  // the start of the error text; empty: a result
        Json result;        // what run or designs prints
    };
    // Grows in step with the batch text: one entry for each line that must give a result or an
    // error, none for the blank lines.
    std::vector<Expected> expected;
    std::string batch;
    // The number of the last line written, counted from 1.
    int line = 0;
    const QStringList examples = QDir(QStringLiteral(KORDEL_EXAMPLES_DIR)).entryList({"*.json"}, QDir::Files, QDir::Name);
    // Guards against a wrong examples folder, and makes sure that the third example, after which
    // the bad lines are inserted, exists.
    ASSERT_GE(examples.size(), 10);
    for (const QString& name : examples) {
        const QString path = QStringLiteral(KORDEL_EXAMPLES_DIR "/") + name;
        const Json duty = Json::parse(fileText(path));
        // The file name decides both the command and the shape of the line: a designs duty goes
        // under the key "designs", while the members of any other duty stand beside "name".
        const bool ranking = name.startsWith(QLatin1String("designs-"));
        const auto single = runCli({ranking ? "designs" : "run", path});
        ASSERT_EQ(single.status, 0) << name.toStdString() << single.err.toStdString();
        Json lineJson = Json::object();
        lineJson.set("name", name.toStdString());
        if (ranking) {
            lineJson.set("designs", duty);
        } else {
            for (const auto& [key, value] : duty.members())
                lineJson.set(key, value);
        }
        // No line break is added here: dump(0) must give a single line with its break, or the next
        // duty would run into this one.
        batch += lineJson.dump(0);
        ++line;
        Json result = Json::object();
        if (ranking)
            result.set("designs", Json::parse(single.out.toStdString()));
        else
            result = Json::parse(single.out.toStdString());
        expected.push_back({name.toStdString(), line, "", result});
        if (line == 3) {
            batch += "\n   \r\n";  // blank lines are skipped, and counted
            line += 2;
            batch += "{\"name\": \"broken\", \"balance\": {\n";
            // A line that cannot be parsed has no name to give back, so null is expected; the same
            // holds for a name that is not a text. The other bad lines keep their names.
            expected.push_back({"", ++line, "not valid JSON", {}});
            batch += "{\"name\": \"typo\", \"balanse\": {}}\r\n";
            expected.push_back({"typo", ++line, "unknown key \"balanse\"", {}});
            batch += "{\"name\": 7}\n";
            expected.push_back({"", ++line, "\"name\" must be a text", {}});
            batch += "{\"name\": \"both\", \"designs\": {}, \"steps\": []}\n";
            expected.push_back({"both", ++line, "a ranking line holds", {}});
            batch += "{\"name\": \"ranked model\", \"designs\": {\"selection\": {\"modelName\": \"BR0.12\"}}}\n";
            expected.push_back({"ranked model", ++line, "a duty for designs names no selection.modelName", {}});
            batch += "[1, 2]\n";
            expected.push_back({"", ++line, "a line holds one JSON object", {}});
        }
    }
    // With three workers a later duty may finish before an earlier one; the output must still
    // follow the input.
    const auto r = runCli({"batch", writeFile(dir, "duties.jsonl", batch), "--jobs", "3"});
    // The bad lines alone set the status to 2; the results of the good lines are printed all the
    // same.
    EXPECT_EQ(r.status, 2) << r.err.toStdString();
    const std::vector<std::string> out = lines(r.out);
    ASSERT_EQ(out.size(), expected.size()) << r.out.toStdString();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Json got = Json::parse(out[i]);
        const Expected& e = expected[i];
        ASSERT_EQ(got.members().at(0).first, "name");
        ASSERT_EQ(got.members().at(1).first, "line");
        EXPECT_EQ(got.find("line")->text(), std::to_string(e.line)) << out[i];
        if (e.name.empty())
            EXPECT_TRUE(got.find("name")->isNull()) << out[i];
        else
            EXPECT_EQ(got.find("name")->text(), e.name);
        if (!e.error.empty()) {
            ASSERT_NE(got.find("error"), nullptr) << out[i];
            // rfind() from position 0 finds a match only at the start, so the rest of the message
            // is free to change.
            EXPECT_EQ(got.find("error")->text().rfind(e.error, 0), 0u) << got.find("error")->text();
            // Name, line and error: a failed line carries no partial result.
            EXPECT_EQ(got.members().size(), 3u);
        } else {
            EXPECT_EQ(withoutBatchKeys(got).dump(), e.result.dump()) << e.name;
        }
    }
}

// Random duties of the soak (steps of every kind, refusals, designs near the
// plate limits) with many workers give the same bytes as with one.
TEST(CliBatch, ManyWorkersGiveTheBytesOfOne)
{
    // Both the duties and the two runs use this database, so the models and media in the duties
    // are ones the program can find.
    const data::DataSource seed = data::DataSource::embedded(QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath());
    data::SqlReferenceData sql(seed);
    tools::LoadedReferenceData memory(sql);
    const tools::Catalogue cat = tools::catalogueOf(memory);
    std::string batch;
    for (std::uint64_t i = 0; i < 300; ++i) {
        Json duty = tools::Generator(cat, 21, i).duty();
        Json named = Json::object();
        named.set("name", "random-" + std::to_string(i));
        if (i % 10 == 0) {
            Json ranking = Json::object();
            for (const auto& [key, value] : duty.members())
                if (key == "balance")
                    ranking.set(key, value);
            named.set("designs", ranking);
        } else {
            for (const auto& [key, value] : duty.members())
                named.set(key, value);
        }
        batch += named.dump(0);
    }
    QTemporaryDir dir;
    const QString file = writeFile(dir, "random.jsonl", batch);
    const auto one = runCli({"batch", file, "--jobs", "1", "--database", seed.database});
    const auto many = runCli({"batch", file, "--jobs", "8", "--database", seed.database});
    EXPECT_EQ(one.status, 0) << one.err.toStdString();
    EXPECT_EQ(many.status, 0) << many.err.toStdString();
    // Without this count two equally empty outputs would pass the comparison below.
    EXPECT_EQ(lines(one.out).size(), 300u);
    // EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both outputs.
    EXPECT_TRUE(one.out == many.out);
    EXPECT_TRUE(many.err.isEmpty()) << "no progress line when standard error is no terminal";
}

TEST(CliBatch, DatabaseErrorsAndBadArguments)
{
    QTemporaryDir dir;
    const QString file = writeFile(dir, "one.jsonl", "{\"steps\": [\"balance\"]}\n{}\n");
    // The batch has two lines, yet a single message is expected and no output: a database that
    // cannot be opened ends the batch once and is not reported line by line.
    const auto missing = runCli({"batch", file, "--database", dir.filePath("nothing")});
    EXPECT_EQ(missing.status, 3);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_NE(missing.err.indexOf("no such file"), -1) << missing.err.toStdString();
    EXPECT_EQ(missing.err.count('\n'), 1);

    // No workers, an option without its number, no file and an absent file. The status is 2, as
    // for a batch with bad lines; the empty output tells the two apart.
    for (const QStringList& args : {QStringList{"batch", file, "--jobs", "0"}, QStringList{"batch", file, "--jobs"},
                                    QStringList{"batch"}, QStringList{"batch", dir.filePath("absent.jsonl")}}) {
        const auto r = runCli(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(r.err.count('\n'), 1) << r.err.toStdString();
    }
}
