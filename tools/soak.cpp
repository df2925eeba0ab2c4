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
#include "common/Messages.h"
#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/SqlReferenceData.h"
#include "selection/PlateLimits.h"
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
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace kordel;

namespace {

constexpr std::int64_t kRankEvery = 50;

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
    std::int64_t rankings = 0;
    std::int64_t rankedDesigns = 0;
    double slowestRanking = 0;  // seconds per design of a ranking's models
    std::string slowestRankingDuty;
    std::int64_t poisonedRuns = 0;
    std::int64_t poisonedRefusals = 0;  // designs and checks of the poisoned model refused by name
    double slowestPoisoned = 0;
    std::string slowestPoisonedDuty;
    std::vector<std::string> failures;
};

void note(Summary& s, const char* name, std::int64_t value, std::int64_t& largest, const std::string& duty)
{
    if (value > largest) {
        largest = value;
        s.loopDuty[name] = duty;
    }
}

// The catalogue with one plate constant poisoned: not a number, an
// infinity, an absurd exponent or a negative value, as a broken copy of the
// database can hold them.
class PoisonedReferenceData : public ReferenceData {
public:
    // A row of `company` when it lists one.
    PoisonedReferenceData(ReferenceData& source, std::uint64_t seed, std::uint64_t index, const std::string& company)
        : m_source(source)
    {
        std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(index), 0x9015u};
        std::mt19937_64 rng(seq);
        m_plates = source.plateModels();
        float PlateModel::* const members[] = {&PlateModel::channelFlowArea, &PlateModel::nuC, &PlateModel::nuM,
                                               &PlateModel::euC, &PlateModel::euM, &PlateModel::equivalentDiameter,
                                               &PlateModel::nozzleDiameter1, &PlateModel::nozzleDiameter2,
                                               &PlateModel::maxPlateCount, &PlateModel::plateArea};
        const float poisons[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), 3e38f, -3e38f, -1.0f, 1e9f};
        const auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
        std::vector<std::size_t> candidates;
        for (std::size_t r = 0; r < m_plates.rows.size(); ++r)
            if (m_plates.rows[r].manufacturer == company)
                candidates.push_back(r);
        if (candidates.empty())
            for (std::size_t r = 0; r < m_plates.rows.size(); ++r)
                candidates.push_back(r);
        PlateModel& row = m_plates.rows.at(candidates[pick(candidates.size())]);
        row.*members[pick(std::size(members))] = poisons[pick(std::size(poisons))];
        model = row.model;
        manufacturer = row.manufacturer;
        // −1 is a sound exponent: only a value outside the plate limits refuses.
        refused = ImplausiblePlateColumn(row).has_value();
    }
    TableRows<MediumSample> mediumSamples() override { return m_source.mediumSamples(); }
    TableRows<PlateModel> plateModels() override { return m_plates; }
    TableRows<PlateMaterial> plateMaterials() override { return m_source.plateMaterials(); }
    TableRows<GasketMaterial> gasketMaterials() override { return m_source.gasketMaterials(); }

    std::string model, manufacturer;
    bool refused = false;

private:
    ReferenceData& m_source;
    TableRows<PlateModel> m_plates;
};

bool refusedAsImplausible(const std::vector<RecordedMessage>& messages)
{
    return !messages.empty() && messages.back().text.rfind(msg::kImplausiblePlateDataBegin, 0) == 0 &&
           messages.back().text.find(msg::kImplausiblePlateDataEnd) != std::string::npos;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The duty as kordel-cli designs takes it (no steps, no model): every model
// of its company designed and ranked.
void rankOne(cli::Duty duty, ReferenceData& data, std::int64_t now, const std::string& text, Summary& s,
             const PoisonedReferenceData* poisoned)
{
    duty.steps.clear();
    duty.modelName.reset();
    const auto start = std::chrono::steady_clock::now();
    cli::RankingOutcome r;
    try {
        r = cli::rankDuty(duty, data, now);
    } catch (const std::exception& e) {
        s.failures.push_back(std::string("ranking: exception: ") + e.what() + "\n  duty: " + text);
        return;
    }
    const double seconds = secondsSince(start);
    const double perDesign = seconds / static_cast<double>(std::max<std::size_t>(r.ranking.designs.size(), 1));
    if (poisoned) {
        if (perDesign > s.slowestPoisoned) {
            s.slowestPoisoned = perDesign;
            s.slowestPoisonedDuty = text;
        }
        if (r.balanced && poisoned->refused)
            for (const RankedDesign& d : r.ranking.designs)
                if (d.modelName == poisoned->model &&
                    d.selection.heatBalance.companyName == poisoned->manufacturer) {
                    if (!d.refused || !refusedAsImplausible(d.messages))
                        s.failures.push_back("ranking: the poisoned model " + d.modelName + " was not refused by name (" +
                                             (d.messages.empty() ? std::string("no message") : d.messages.back().text) +
                                             ")\n  duty: " + text);
                    else
                        ++s.poisonedRefusals;
                }
        return;
    }
    ++s.rankings;
    s.rankedDesigns += static_cast<std::int64_t>(r.ranking.designs.size());
    if (perDesign > s.slowestRanking) {
        s.slowestRanking = perDesign;
        s.slowestRankingDuty = text;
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
        // Every 50th duty also ranked, as kordel-cli designs ranks it; the
        // 25th of each 50 ranked against a catalogue with one plate
        // constant poisoned, whose model must be refused by name.
        if (i % kRankEvery == 0 || i % kRankEvery == kRankEvery / 2) {
            cli::Duty parsed;
            try {
                parsed = cli::readDuty(duty);
            } catch (const cli::DutyError&) {
                continue;
            }
            const std::string text = duty.dump(0);
            if (i % kRankEvery == 0) {
                rankOne(parsed, *data, now, text, s, nullptr);
            } else {
                PoisonedReferenceData poisoned(*data, seed, static_cast<std::uint64_t>(i),
                                               parsed.companyName.value_or(std::string()));
                ++s.poisonedRuns;
                rankOne(parsed, poisoned, now, text, s, &poisoned);
            }
        }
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
    std::cout << "  rankings: " << s.rankings << " (" << s.rankedDesigns << " designs), slowest " << s.slowestRanking
              << " s per design: " << s.slowestRankingDuty << "\n";
    std::cout << "  rankings on a poisoned catalogue: " << s.poisonedRuns << ", poisoned models refused by name "
              << s.poisonedRefusals << ", slowest " << s.slowestPoisoned << " s per design: " << s.slowestPoisonedDuty
              << "\n";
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
