// kordel_bench_duties [N [SEED]] [--database DB] [--rankings]: runs the
// soak's N random duties of SEED (default 2000, seed 1) through the batch
// tool's road twice each, back to back: once with the reference data held in
// memory and once reading the database (the seed database next to the
// programs, or DB) as a batch worker does, one record object per operation on
// the thread's kept connection. Prints the median, 99th percentile and
// slowest time of each, for every duty and for the duties with a design step;
// --rankings adds every duty's ranking (each model of its company designed);
// --slowest K prints the K slowest duties in memory, with their times.
// Last, the ranking of the catalogue for the default duty as 自动设计 makes
// it: on a new thread with a new connection each time. --plate-copies K
// first copies the database into a temporary SQLite file with every plate
// row there K times over (a bloated catalogue) and reads that one.

#include "RandomDuty.h"
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "data/DataSource.h"
#include "data/DatabaseCopy.h"
#include "data/Recordset.h"
#include "data/SqlReferenceData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

using namespace kordel;

namespace {

double millisecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A copy of source in dir with every plate row `copies` times over, each
// copy of the table after the previous one.
data::DataSource withPlateCopies(const data::DataSource& source, const QTemporaryDir& dir, int copies)
{
    const data::DataSource copy = data::DataSource::fromArgument(dir.filePath(QStringLiteral("banpian")));
    data::copyDatabase(source, copy, false);
    data::Connection c(copy);
    c.exec(QStringLiteral("CREATE TEMP TABLE original AS SELECT * FROM \"BOWENBAN\" ORDER BY rowid"));
    for (int k = 1; k < copies; ++k)
        c.exec(QStringLiteral("INSERT INTO \"BOWENBAN\" SELECT * FROM original ORDER BY rowid"));
    return copy;
}

double quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

struct Times {
    std::vector<double> memory, database;
};

void print(const char* what, const Times& t)
{
    if (t.memory.empty())
        return;
    std::printf("%-22s %6zu  median %8.3f ms / %8.3f ms (%+.3f)  p99 %8.3f / %8.3f  max %8.3f / %8.3f\n", what,
                t.memory.size(), quantile(t.memory, 0.5), quantile(t.database, 0.5),
                quantile(t.database, 0.5) - quantile(t.memory, 0.5), quantile(t.memory, 0.99),
                quantile(t.database, 0.99), quantile(t.memory, 1), quantile(t.database, 1));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::int64_t n = 2000;
    std::uint64_t seed = 1;
    QString database;
    bool rankings = false;
    std::size_t slowest = 0;
    int plateCopies = 1;
    int positional = 0;
    // A count that is not a whole number ends the bench with its usage.
    const auto whole = [](const std::string& text, auto& out) {
        try {
            std::size_t used = 0;
            const long long v = std::stoll(text, &used);
            if (used != text.size() || v < 0)
                return false;
            out = static_cast<std::remove_reference_t<decltype(out)>>(v);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    bool usable = true;
    for (int i = 1; i < argc && usable; ++i) {
        const std::string a = argv[i];
        if (a == "--database" && i + 1 < argc)
            database = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--rankings")
            rankings = true;
        else if (a == "--plate-copies" && i + 1 < argc)
            usable = whole(argv[++i], plateCopies) && plateCopies >= 1;
        else if (a == "--slowest" && i + 1 < argc)
            usable = whole(argv[++i], slowest);
        else if (!a.empty() && a[0] != '-' && positional < 2)
            usable = positional++ == 0 ? whole(a, n) : whole(a, seed);
        else
            usable = false;
    }
    if (!usable) {
        std::fprintf(stderr, "usage: kordel_bench_duties [N [SEED]] [--database DB] [--rankings] [--slowest K] "
                             "[--plate-copies K]\n");
        return 2;
    }
    try {
        const data::DataSource given = database.isEmpty()
                                           ? data::DataSource::embedded(QCoreApplication::applicationDirPath() +
                                                                        QStringLiteral("/../bin"))
                                           : data::DataSource::fromArgument(database);
        const QTemporaryDir copyDir;
        const data::DataSource source = plateCopies > 1 ? withPlateCopies(given, copyDir, plateCopies) : given;
        data::SqlReferenceData first(source);
        tools::LoadedReferenceData memory(first);
        const tools::Catalogue cat = tools::catalogueOf(memory);
        const std::int64_t now = 1797580800;
        Times all, designs, ranked;
        std::vector<std::pair<double, std::string>> slow;
        for (std::int64_t i = 0; i < n; ++i) {
            tools::Generator g(cat, seed, static_cast<std::uint64_t>(i));
            const cli::Json document = g.duty();
            cli::Duty duty;
            try {
                duty = cli::readDuty(document);
            } catch (const cli::DutyError&) {
                continue;
            }
            const bool designStep = std::find(duty.steps.begin(), duty.steps.end(), "design") != duty.steps.end();
            const double m = millisecondsOf([&] { cli::runDuty(duty, memory, now); });
            const double d = millisecondsOf([&] {
                data::SqlReferenceData sql(source);
                cli::runDuty(duty, sql, now);
            });
            if (slowest > 0)
                slow.push_back({m, document.dump(0)});
            all.memory.push_back(m);
            all.database.push_back(d);
            if (designStep) {
                designs.memory.push_back(m);
                designs.database.push_back(d);
            }
            if (rankings) {
                cli::Duty plain = duty;
                plain.steps.clear();
                plain.modelName.reset();
                ranked.memory.push_back(millisecondsOf([&] { cli::rankDuty(plain, memory, now); }));
                ranked.database.push_back(millisecondsOf([&] {
                    data::SqlReferenceData sql(source);
                    cli::rankDuty(plain, sql, now);
                }));
            }
        }
        std::printf("%lld duties of seed %llu; in memory / %s\n", static_cast<long long>(n),
                    static_cast<unsigned long long>(seed), source.describe().toStdString().c_str());
        print("every duty", all);
        print("duties with a design", designs);
        print("rankings", ranked);
        std::vector<double> rankMemory, rankDatabase;
        const cli::Duty defaults = cli::readDuty(cli::Json::parse("{}"));
        for (int k = 0; k < 21; ++k) {
            rankMemory.push_back(millisecondsOf([&] { cli::rankDuty(defaults, memory, now); }));
            rankDatabase.push_back(millisecondsOf([&] {
                std::thread([&] {
                    data::SqlReferenceData sql(source);
                    cli::rankDuty(defaults, sql, now);
                }).join();
            }));
        }
        std::printf("%-22s %6d  median %8.3f ms / %8.3f ms  max %8.3f / %8.3f\n", "default duty ranked", 21,
                    quantile(rankMemory, 0.5), quantile(rankDatabase, 0.5), quantile(rankMemory, 1),
                    quantile(rankDatabase, 1));
        std::sort(slow.rbegin(), slow.rend());
        for (std::size_t k = 0; k < std::min(slowest, slow.size()); ++k)
            std::printf("%.3f ms %s", slow[k].first, slow[k].second.c_str());
    } catch (const ReferenceDataError& e) {
        std::fprintf(stderr, "kordel_bench_duties: database error: %s\n", e.what());
        return 3;
    }
    return 0;
}
