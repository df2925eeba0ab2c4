/*
 * Builds JSON duties at random from names found in the reference data, mixing sensible values with
 * odd ones. Data goes one way: LoadedReferenceData holds the tables, catalogueOf reduces them to
 * plain lists, and a Generator draws from those lists. One random engine feeds every choice in a
 * duty, so adding, removing or reordering a single draw changes what follows it for the same seed.
 * The balance has to be made before the selection, because it leaves behind the company from which
 * the model is chosen.
 */
#pragma once
// The random duties of the soak, shared with the benchmarks: duty i of seed S
// comes from its own random stream (S, i), so the same N and SEED give the
// same duties in every program that uses them.

#include "cli/Json.h"
#include "common/ReferenceData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kordel::tools {

// The reference data read once from the database next to this program; every
// call hands out the same rows, as the database would give them.
class LoadedReferenceData : public ReferenceData {
public:
    // Reads all four tables here and keeps no reference to the source, which is not asked again.
    explicit LoadedReferenceData(ReferenceData& source)
        : m_media(source.mediumSamples()), m_plates(source.plateModels()), m_materials(source.plateMaterials()),
          m_gaskets(source.gasketMaterials())
    {
    }
    TableRows<MediumSample> mediumSamples() override { return m_media; }
    TableRows<PlateModel> plateModels() override { return m_plates; }
    TableRows<PlateMaterial> plateMaterials() override { return m_materials; }
    TableRows<GasketMaterial> gasketMaterials() override { return m_gaskets; }

private:
    TableRows<MediumSample> m_media;
    TableRows<PlateModel> m_plates;
    TableRows<PlateMaterial> m_materials;
    TableRows<GasketMaterial> m_gaskets;
};

// Generator keeps a reference to this object, so it must outlive the generators made from it.
// Lists may be empty: Generator checks them before picking.
struct Catalogue {
    std::vector<std::string> companies;
    std::map<std::string, std::vector<std::string>> models;  // by company
    std::vector<std::string> allModels;
    std::vector<std::string> plateMaterials;
    std::vector<std::string> gaskets;
    std::vector<std::pair<float, float>> saturation;  // water vapour rows: pressure, temperature
};

// Companies and allModels come out sorted through the sets, whatever the row order. The other
// lists keep the order of the rows, so reordered tables give other duties for the same seed.
inline Catalogue catalogueOf(ReferenceData& data)
{
    Catalogue c;
    std::set<std::string> companies, all;
    // The loop reads a data member of the temporary that the call returns, which keeps the whole
    // temporary alive until the loop ends.
    for (const PlateModel& m : data.plateModels().rows) {
        companies.insert(m.manufacturer);
        // Creates the company's list on its first row, so a company listed here has at least one
        // model. The search below drops repeats but keeps the order of first appearance.
        auto& list = c.models[m.manufacturer];
        if (std::find(list.begin(), list.end(), m.model) == list.end())
            list.push_back(m.model);
        all.insert(m.model);
    }
    c.companies.assign(companies.begin(), companies.end());
    c.allModels.assign(all.begin(), all.end());
    for (const PlateMaterial& m : data.plateMaterials().rows)
        c.plateMaterials.push_back(m.name);
    for (const GasketMaterial& g : data.gasketMaterials().rows)
        c.gaskets.push_back(g.name);
    for (const MediumSample& m : data.mediumSamples().rows)
        if (m.name == "水" && m.phase == "气态")
            c.saturation.push_back({m.pressure, m.temperature});
    return c;
}

// ---- Random duties -----------------------------------------------------------

class Generator {
public:
    Generator(const Catalogue& cat, std::uint64_t seed, std::uint64_t index) : m_cat(cat)
    {
        // seed_seq uses 32 bits of each value, so both numbers are split into a low and a high
        // word. Index 2^32 + 5 gives the words 5 and 1; without the high word it would repeat duty
        // 5. The standard fixes the engine's numbers but not those of the distributions, so
        // another standard library may give other duties.
        std::seed_seq seq{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                          static_cast<std::uint32_t>(index), static_cast<std::uint32_t>(index >> 32)};
        m_rng.seed(seq);
    }

    // Each call moves the engine on, so a second call on the same object gives a different duty.
    // For duty i, make a new Generator with index i.
    cli::Json duty()
    {
        cli::Json d = cli::Json::object();
        // Must come before selection(), which reads the m_company set in here.
        d.set("balance", balance());
        if (chance(0.9))
            d.set("selection", selection());
        d.set("steps", steps());
        if (chance(0.5)) {
            cli::Json answers = cli::Json::array();
            const int n = uniformInt(0, 3);
            for (int i = 0; i < n; ++i)
                answers.push(chance(0.3) ? cli::Json() : num(pick<double>({0.5, 0.8, 0.9, 0.95, 1, 1.2, 0, -1})));
            d.set("correctionAnswers", answers);
        }
        return d;
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    // Both ends are included, and a must not exceed b. uniformInt(0, 19) has 20 outcomes, so one
    // value of it stands for 5% of the cases.
    int uniformInt(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
    // A value listed twice is twice as likely: {50, 50, 100, 20, 5, 0, 200, 1e5} gives 50 in 2 of
    // 8 draws. Callers name T because lists that mix whole and decimal literals do not let it be
    // deduced.
    template <class T>
    T pick(std::initializer_list<T> items)
    {
        return *(items.begin() + uniformInt(0, static_cast<int>(items.size()) - 1));
    }
    // The list must not be empty, or the range would be 0 to -1.
    const std::string& pick(const std::vector<std::string>& items)
    {
        return items[static_cast<std::size_t>(uniformInt(0, static_cast<int>(items.size()) - 1))];
    }

    // A number as a duty would type it: a few significant digits.
    static cli::Json num(double v)
    {
        char buf[64];
        // Five digits also hide the noise of a float widened to double: 0.07f prints as 0.07. A
        // larger value is rounded, 123456.7 to 1.2346e+05.
        std::snprintf(buf, sizeof buf, "%.5g", v);
        return cli::Json::number(buf);
    }

    // A flow: mostly sensible, sometimes zero, tiny or huge.
    double flow()
    {
        const int k = uniformInt(0, 19);
        if (k == 0)
            return 0;
        // Flows near the float's largest value (3e38) overflow the heat load to
        // infinity, which the dialogs then show; they are left out until a rule
        // for them is chosen.
        if (k == 1)
            return pick<double>({1e-3, 0.5, 1e7, 1e9});
        // One flow in twenty is negative.
        if (k == 2)
            return -uniform(1, 1000);
        // Uniform in the logarithm, so 500 to 5000 comes up as often as 5000 to 50000. A plain
        // uniform draw would hardly ever give a small flow.
        return std::exp(uniform(std::log(500.0), std::log(400000.0)));
    }

    // Needs lo <= hi, which callers ensure with std::max where the upper end is computed. Rounding
    // to one decimal can pass hi slightly: 57.36 may become 57.4.
    double temperature(double lo, double hi)
    {
        const double t = uniform(lo, hi);
        return std::round(t * 10) / 10;
    }

    cli::Json balance()
    {
        cli::Json b = cli::Json::object();
        const int c = uniformInt(0, 19);
        // 18 of 20 duties name a known company, one an unknown company and one an empty name. The
        // choice is stored even when companyName is then left out, so it still steers the model.
        if (c < 18 && !m_cat.companies.empty())
            m_company = pick(m_cat.companies);
        else
            m_company = c == 18 ? "未知公司" : "";
        if (chance(0.95))
            b.set("companyName", m_company);
        b.set("mediumName1", chance(0.97) ? "水" : pick<const char*>({"乙二醇", "油", ""}));
        b.set("mediumName2", chance(0.97) ? "水" : pick<const char*>({"乙二醇", "油", ""}));
        b.set("flowUnit1", uniformInt(0, 1));
        b.set("flowUnit2", uniformInt(0, 1));

        const bool vapour = chance(0.2);
        const int shape = uniformInt(0, 19);  // the kind of temperatures
        double ti1, to1, ti2, to2;
        if (vapour) {
            b.set("inletPhase1", 0);
            // Mostly a pressure of the vapour rows, sometimes one between them
            // or beyond them.
            double p = pick<double>({0.07, 3.0, 0.01});
            // Used when there are no vapour rows, and in one vapour duty of ten. A p of 0.1013
            // gives 100, and 3.0 gives about 233.
            double sat = 100 * std::pow(p / 0.1013, 0.25);  // roughly
            if (!m_cat.saturation.empty() && chance(0.9)) {
                const auto& row = m_cat.saturation[static_cast<std::size_t>(
                    uniformInt(0, static_cast<int>(m_cat.saturation.size()) - 1))];
                p = row.first;
                sat = row.second;
            }
            b.set("workingPressure1", num(p));
            // Two of the seven offsets are 0, so the inlet is often exactly at saturation; -5 puts
            // it below.
            ti1 = sat + pick<double>({0.0, 0.0, 1.0, 5.0, 20.0, 60.0, -5.0});
            to1 = chance(0.7) ? sat - uniform(0, 30) : ti1;
            // The std::max keeps the range valid for a low saturation temperature: at 25 the upper
            // end is 10, not 5.
            ti2 = temperature(5, std::max(10.0, sat - 20));
            to2 = temperature(ti2, std::max(ti2 + 1, sat - 5));
        } else {
            b.set("inletPhase1", 1);
            // Drawn in this order so that each limit builds on the one before: side 1 cools from
            // ti1 to to1, ti2 stays about 2 or more below to1, and to2 stays below ti1.
            ti1 = temperature(30, 195);
            to1 = temperature(10, ti1);
            ti2 = temperature(1, std::max(2.0, to1 - 2));
            to2 = temperature(ti2, std::max(ti2 + 0.5, ti1 - 1));
        }
        // Six of the 20 shapes, 30% of duties, now bend the ordered temperatures, for vapour too.
        // With to1 = 60 and ti2 = 30, shape 2 swaps them; with ti1 = 90 and ti2 = 30, shape 5 sets
        // both ti2 and to1 to 60.
        if (shape == 0)
            to1 = ti1;  // equal temperatures
        else if (shape == 1)
            to2 = ti2;
        else if (shape == 2)
            std::swap(ti2, to1);  // crossing
        else if (shape == 3)
            ti1 = pick<double>({-40.0, 250.0, 400.0, 1e6, -300.0});  // out of the medium's range
        else if (shape == 4)
            to2 = ti1 + uniform(0, 20);
        else if (shape == 5)
            ti2 = to1 = (ti1 + ti2) / 2;
        b.set("inletTemp1", num(ti1));
        b.set("outletTemp1", num(to1));
        b.set("inletTemp2", num(ti2));
        b.set("outletTemp2", num(to2));
        b.set("flow1", num(flow()));
        if (chance(0.3))
            b.set("flow2", num(flow()));
        if (chance(0.2))
            b.set("heatLoad", num(chance(0.2) ? 0 : uniform(1, 5000)));
        b.set("allowedPressureDrop1", num(pick<double>({50, 50, 100, 20, 5, 0, 200, 1e5})));
        b.set("allowedPressureDrop2", num(pick<double>({50, 50, 100, 20, 5, 0, 200, 1e5})));
        // Vapour duties are left out because their pressure is already set to go with the
        // saturation temperature.
        if (!vapour && chance(0.5))
            b.set("workingPressure1", num(pick<double>({0.5, 1.0, 1.6, 0, 2.5})));
        if (chance(0.5))
            b.set("workingPressure2", num(pick<double>({0.5, 1.0, 1.6, 0, 2.5})));
        const auto fouling = [&] { return num(pick<double>({0, 1e-5, 5e-5, 1e-4, 1e-3, 1})); };
        if (chance(0.3))
            b.set("foulingFactor1", fouling());
        if (chance(0.3))
            b.set("foulingFactor2", fouling());
        if (chance(0.2))
            b.set("unitsInSeries", num(pick<double>({1, 2, 3, 0, 1.5, 100})));
        if (chance(0.2))
            b.set("unitsInParallel", num(pick<double>({1, 2, 3, 0, 1.5, 100})));
        if (chance(0.2))
            b.set("marginPercent", num(pick<double>({0, 5, 10, 20, -50, -100, 1000})));
        if (chance(0.4))
            b.set("coCurrent", chance(0.5));
        if (chance(0.35)) {
            const std::vector<std::string> names = {"flow1",    "inletTemp1", "outletTemp1", "flow2",
                                                    "inletTemp2", "outletTemp2", "heatLoad"};
            cli::Json conditions = cli::Json::array();
            if (chance(0.7)) {
                // Five different boxes in a random order, mostly with both
                // inlet temperatures (the balance solves no inlet).
                std::vector<std::string> order = {"flow1", "outletTemp1", "flow2", "outletTemp2", "heatLoad"};
                std::shuffle(order.begin(), order.end(), m_rng);
                // Cutting the shuffled list to three leaves a random three of the five without
                // repeats.
                order.resize(3);
                order.push_back("inletTemp1");
                order.push_back(chance(0.9) ? "inletTemp2" : "heatLoad");
                std::shuffle(order.begin(), order.end(), m_rng);
                for (const std::string& name : order)
                    conditions.push(name);
            } else {
                // Here names are drawn independently, so one may occur twice, and the count may be
                // 0, which gives an empty list and not a missing key.
                const int n = pick<int>({5, 4, 6, 0, 3, 7});
                for (int i = 0; i < n; ++i)
                    conditions.push(pick(names));
            }
            b.set("conditions", conditions);
        }
        if (chance(0.05)) {
            b.set("buildingType", pick<const char*>({"住宅", "办公", "不存在的类型", "医院"}));
            b.set("heatingArea", num(uniform(0, 100000)));
        }
        return b;
    }

    cli::Json selection()
    {
        cli::Json s = cli::Json::object();
        const int m = uniformInt(0, 19);
        const auto own = m_cat.models.find(m_company);
        // A company without models in the catalogue falls through to the next branch and gets a
        // model of any company. At m == 19 no modelName is set.
        if (m < 16 && own != m_cat.models.end() && !own->second.empty())
            s.set("modelName", pick(own->second));
        else if (m < 18 && !m_cat.allModels.empty())
            s.set("modelName", pick(m_cat.allModels));  // perhaps another company's
        else if (m == 18)
            s.set("modelName", "BX9.9");
        if (chance(0.5) && !m_cat.plateMaterials.empty())
            s.set("plateMaterial", chance(0.95) ? pick(m_cat.plateMaterials) : std::string("未知"));
        if (chance(0.5) && !m_cat.gaskets.empty())
            s.set("gasketMaterial", chance(0.95) ? pick(m_cat.gaskets) : std::string("silicone"));
        if (chance(0.3))
            s.set("plateThickness", num(pick<double>({0.5, 0.6, 0.7, 0.8, 1.0, 0})));
        // Called anew for each plate count, so the three are independent. The list deliberately
        // holds fractional, negative and huge counts.
        const auto count = [this] { return num(pick<double>({0, 0, 1, 2, 3, 11, 25, 51, 101, 250, 1e6, 2.5, -3})); };
        if (chance(0.6))
            s.set("plateCountHigh", count());
        if (chance(0.6))
            s.set("plateCountMedium", count());
        if (chance(0.6))
            s.set("plateCountLow", count());
        const auto passes = [this] { return num(pick<double>({0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 1.5, -1, 9, 100})); };
        if (chance(0.6))
            s.set("passes1", passes());
        if (chance(0.6))
            s.set("passes2", passes());
        if (chance(0.5))
            s.set("wideOnCircuit1", chance(0.5));
        if (chance(0.3))
            s.set("frameType", chance(0.15) ? cli::Json() : cli::Json(uniformInt(0, 6)));
        if (chance(0.2))
            s.set("providedArea", pick<int>({0, 1, 10, 100, -5, 100000}));
        if (chance(0.2))
            s.set("margin", chance(0.1) ? cli::Json() : num(pick<double>({0, 5, 10, -10, -100, 1000})));
        if (chance(0.2)) {
            s.set("propertyCorrection1", num(pick<double>({1, 0.9, 1.1, 0, 2})));
            s.set("propertyCorrection2", num(pick<double>({1, 0.9, 1.1, 0, 2})));
        }
        if (chance(0.3)) {
            s.set("designUnit", "浸润工程");
            s.set("designer", "张工");
            s.set("customer", "客户");
            s.set("project", "项目");
            s.set("documentNumber", "HX-001");
            s.set("remarks", chance(0.5) ? "备注" : "");
        }
        // The one key that every selection has. Fixed dates keep the duty independent of the day
        // it is made.
        s.set("date", pick<const char*>({"2026-12-18", "2000-01-01", "2038-02-01"}));
        return s;
    }

    cli::Json steps()
    {
        using L = std::vector<const char*>;
        static const std::vector<L> common = {
            {"balance", "check", "sheet"},
            {"balance", "design", "sheet"},
            {"balance", "calculate", "design", "check", "sheet"},
            {"balance", "design"},
            {"balance", "check"},
            {"balance", "calculate", "sheet"},
        };
        static const char* all[] = {"balance", "calculate", "check", "design", "sheet"};
        cli::Json list = cli::Json::array();
        // 70% of duties follow a usual sequence. The rest are random: steps may repeat, come in
        // any order or be missing altogether.
        if (chance(0.7)) {
            for (const char* s : common[static_cast<std::size_t>(uniformInt(0, static_cast<int>(common.size()) - 1))])
                list.push(s);
        } else {
            if (chance(0.8))
                list.push("balance");
            const int n = uniformInt(0, 6);
            // The upper bound 4 is the last index of all; it must change with that array.
            for (int i = 0; i < n; ++i)
                list.push(all[uniformInt(0, 4)]);
        }
        return list;
    }

    const Catalogue& m_cat;
    std::mt19937_64 m_rng;
    // Set by balance() and read by selection().
    std::string m_company;
};

}  // namespace kordel::tools
