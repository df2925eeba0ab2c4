// kordel-soak N [SEED]: runs N seeded random duties over the reference
// catalogue through the batch tool's dialogs, exactly as `kordel-cli run`
// would, and checks for every duty that it ends, that nothing the dialogs or
// the sheet show is not-a-number or infinite, and that the sheet written as
// a project file and read back gives the same bytes. Prints a summary and
// exits non-zero on any failure; each failure carries its duty file so it can
// be replayed with `kordel-cli run`.
//
// Duty i of seed S is generated from its own random stream (S, i), so a
// failure is reproduced by the same N and SEED, or by its printed duty.

#include "RandomDuty.h"
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "cli/RecordJson.h"
#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/SqlReferenceData.h"
#include "sheet/ProjectFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace kordel;

namespace {

using tools::Catalogue;
using tools::catalogueOf;
using tools::Generator;
using tools::LoadedReferenceData;

// ---- Checks --------------------------------------------------------------------

// Every number that prints as nan or inf (the records print such floats as
// those texts), by its path.
void nonFinite(const cli::Json& j, const std::string& path, std::vector<std::string>& found)
{
    switch (j.type()) {
    case cli::Json::Type::String:
        if (j.text() == "nan" || j.text() == "inf" || j.text() == "-inf")
            found.push_back(path + "=" + j.text());
        break;
    case cli::Json::Type::Array:
        for (std::size_t i = 0; i < j.items().size(); ++i)
            nonFinite(j.items()[i], path + "[" + std::to_string(i) + "]", found);
        break;
    case cli::Json::Type::Object:
        for (const auto& [key, v] : j.members())
            nonFinite(v, path.empty() ? key : path + "." + key, found);
        break;
    default:
        break;
    }
}

bool containsNonFiniteText(const std::string& text)
{
    for (const char* t : {"nan", "inf", "NaN", "INF", "#IND", "#INF"})
        if (text.find(t) != std::string::npos)
            return true;
    return false;
}

struct Summary {
    std::int64_t duties = 0;
    std::int64_t readerRefused = 0;
    std::int64_t sheets = 0;
    std::int64_t roundTrips = 0;
    std::map<std::string, std::int64_t> refusals;     // "step: message"
    std::map<std::string, std::int64_t> saveRefusals; // messages of writeProjectFile
    std::map<std::string, std::int64_t> nonFiniteFields;
    cli::RunOutcome::LoopCounts loops;
    std::map<std::string, std::string> loopDuty;  // the duty of each largest count
    double slowest = 0;
    std::string slowestDuty;
    std::vector<std::string> failures;
};

void note(Summary& s, const char* name, std::int64_t value, std::int64_t& largest, const std::string& duty)
{
    if (value > largest) {
        largest = value;
        s.loopDuty[name] = duty;
    }
}

void runOne(const cli::Json& document, ReferenceData& data, std::int64_t now, Summary& s)
{
    ++s.duties;
    const std::string text = document.dump(0);
    cli::Duty duty;
    try {
        duty = cli::readDuty(document);
    } catch (const cli::DutyError& e) {
        ++s.readerRefused;
        ++s.refusals["duty file: " + e.message];
        return;
    }
    const auto fail = [&](const std::string& what) { s.failures.push_back(what + "\n  duty: " + text); };

    cli::RunOutcome r;
    const auto start = std::chrono::steady_clock::now();
    try {
        r = cli::runDuty(duty, data, now);
    } catch (const std::exception& e) {
        fail(std::string("exception: ") + e.what());
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > s.slowest) {
        s.slowest = seconds;
        s.slowestDuty = text;
    }
    note(s, "wallIterations", r.loops.wallIterations, s.loops.wallIterations, text);
    note(s, "distributionSteps", r.loops.distributionSteps, s.loops.distributionSteps, text);
    note(s, "candidates", r.loops.candidates, s.loops.candidates, text);
    note(s, "velocitySteps", r.loops.velocitySteps, s.loops.velocitySteps, text);

    if (r.stoppedBy) {
        const std::string message = r.messages.empty() ? std::string("(no message)") : r.messages.back().text;
        ++s.refusals[*r.stoppedBy + ": " + message];
    }

    std::vector<std::string> found;
    nonFinite(cli::toJson(r.balance), "balance", found);
    if (r.selection)
        nonFinite(cli::toJson(*r.selection), "selection", found);
    nonFinite(cli::toJson(r.sheet), "sheet", found);
    for (const RecordedMessage& m : r.messages)
        if (containsNonFiniteText(m.text))
            found.push_back("message \"" + m.text + "\"");
    if (!found.empty()) {
        std::string list;
        for (const std::string& f : found) {
            const std::string field = f.substr(0, f.find('='));
            ++s.nonFiniteFields[field];
            list += (list.empty() ? "" : ", ") + f;
        }
        fail("not a finite number shown: " + list + (r.stoppedBy ? " (stopped by " + *r.stoppedBy + ")" : ""));
    }

    // The sheet as the view holds it, saved and opened again.
    if (r.sheet.hasSheet)
        ++s.sheets;
    const sheet::ProjectFileBytes first = sheet::writeProjectFile(r.sheet);
    if (!first) {
        ++s.saveRefusals[first.message.toStdString()];
        return;
    }
    SheetData back;
    const sheet::ProjectFileResult opened = sheet::readProjectFile(*first.bytes, back);
    if (!opened) {
        fail("the saved sheet cannot be opened: " + opened.message.toStdString());
        return;
    }
    const sheet::ProjectFileBytes again = sheet::writeProjectFile(back);
    if (!again || *again.bytes != *first.bytes) {
        fail("the sheet read back is saved as other bytes");
        return;
    }
    ++s.roundTrips;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: kordel-soak N [SEED]\n";
        return 2;
    }
    const std::int64_t n = std::stoll(argv[1]);
    const std::uint64_t seed = argc > 2 ? std::stoull(argv[2]) : 1;

    std::unique_ptr<LoadedReferenceData> data;
    try {
        data::SqlReferenceData sql(data::DataSource::embedded(QCoreApplication::applicationDirPath()));
        data = std::make_unique<LoadedReferenceData>(sql);
    } catch (const ReferenceDataError& e) {
        std::cerr << "kordel-soak: database error: " << e.what() << '\n';
        return 3;
    }
    const Catalogue cat = catalogueOf(*data);
    const std::int64_t now = 1797580800;  // a fixed moment: the runs do not depend on the clock

    Summary s;
    // KORDEL_SOAK_TRACE set: every duty goes to standard error before it runs,
    // so the last one shown names a duty that does not end.
    const bool trace = std::getenv("KORDEL_SOAK_TRACE") != nullptr;
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t i = 0; i < n; ++i) {
        Generator g(cat, seed, static_cast<std::uint64_t>(i));
        const cli::Json duty = g.duty();
        if (trace)
            std::cerr << i << ' ' << duty.dump(0) << std::endl;
        runOne(duty, *data, now, s);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << "kordel-soak: " << s.duties << " duties, seed " << seed << ", " << seconds << " s\n";
    std::cout << "  sheets generated: " << s.sheets << ", project-file round trips: " << s.roundTrips
              << ", duty files refused by the reader: " << s.readerRefused << "\n";
    std::cout << "  largest loop counts: wallIterations " << s.loops.wallIterations << ", distributionSteps "
              << s.loops.distributionSteps << ", candidates " << s.loops.candidates << ", velocitySteps "
              << s.loops.velocitySteps << "\n";
    for (const auto& [name, duty] : s.loopDuty)
        std::cout << "    largest " << name << " at: " << duty << "\n";
    std::cout << "  slowest duty: " << s.slowest << " s: " << s.slowestDuty << "\n";
    std::cout << "  refusals by message:\n";
    std::vector<std::pair<std::int64_t, std::string>> sorted;
    for (const auto& [m, c] : s.refusals)
        sorted.push_back({c, m});
    std::sort(sorted.rbegin(), sorted.rend());
    for (const auto& [c, m] : sorted)
        std::cout << "    " << c << "  " << m << "\n";
    for (const auto& [m, c] : s.saveRefusals)
        std::cout << "  sheet not saved (" << c << "): " << m << "\n";
    for (const auto& [f, c] : s.nonFiniteFields)
        std::cout << "  not finite: " << f << " in " << c << " duties\n";
    std::cout << "  failures: " << s.failures.size() << "\n";
    const std::size_t shown = std::min<std::size_t>(s.failures.size(), 50);
    for (std::size_t i = 0; i < shown; ++i)
        std::cout << "FAILURE " << s.failures[i] << "\n";
    return s.failures.empty() ? 0 : 1;
}
