/*
 * Loads the seed tables from tab-separated files once, in the constructor, and then answers the
 * ReferenceData queries from memory. read splits a file into text fields, the constructor assigns
 * them to members by position, and num turns the numeric ones into floats. The column order of the
 * files is therefore a fixed contract with the indexes used here.
 */
#pragma once
// The engine's reference data read straight from the text seed of the
// embedded database (the same rows the build puts into banpian), so engine
// tests compute with real water properties and the real plate catalogue.

#include "common/ReferenceData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kordel::test {

class SeedReferenceData : public ReferenceData {
public:
    // A table file that cannot be opened throws from here, so no object with missing tables comes
    // into being.
    SeedReferenceData()
    {
        for (const auto& f : mediumRows()) {
            MediumSample s;
            s.name = f[0];
            s.density = num(f[1]);
            s.conductivity = num(f[2]);
            s.viscosity = num(f[3]);
            s.specificHeat = num(f[4]);
            s.temperature = num(f[5]);
            s.latentHeat = num(f[6]);
            s.phase = f[7];
            s.pressure = num(f[8]);
            media.rows.push_back(s);
        }
        for (const auto& f : read("BOWENBAN")) {
            PlateModel m;
            m.model = f[0];
            // The order is that of the file's columns: entry i takes field i + 1, so
            // channelFlowArea comes from f[1] and gasketNominalWidth from f[15]. Moving an entry
            // loads wrong values without any error.
            float* numbers[] = {&m.channelFlowArea, &m.nuC, &m.nuM, &m.euC, &m.euM, &m.equivalentDiameter,
                                &m.nozzleDiameter1, &m.nozzleDiameter2, &m.maxPlateCount, &m.plateArea,
                                &m.gasketDevelopedLength, &m.pressureBearingArea, &m.plateLength, &m.plateWidth,
                                &m.gasketNominalWidth};
            for (int i = 0; i < 15; ++i)
                *numbers[i] = num(f[static_cast<std::size_t>(i + 1)]);
            // The texts follow the 15 numbers, so a row needs at least 19 fields; indexing does
            // not check this.
            m.channelKind = f[16];
            m.resistanceClass = f[17];
            m.manufacturer = f[18];
            plates.rows.push_back(m);
        }
        for (const auto& f : read("bianpian"))
            materials.rows.push_back({f[0], num(f[1]), num(f[2])});
        for (const auto& f : read("jiaodian"))
            gaskets.rows.push_back({f[0], num(f[1]), num(f[2]), f[3]});
    }

    // Returned by value: a caller may change its rows without touching the tables kept here.
    TableRows<MediumSample> mediumSamples() override { return media; }
    TableRows<PlateModel> plateModels() override { return plates; }
    TableRows<PlateMaterial> plateMaterials() override { return materials; }
    TableRows<GasketMaterial> gasketMaterials() override { return gaskets; }

    // Public, so a test can alter the rows; later queries return the altered ones.
    TableRows<MediumSample> media;
    TableRows<PlateModel> plates;
    TableRows<PlateMaterial> materials;
    TableRows<GasketMaterial> gaskets;

private:
    // The medium table's files in table order: water, then the glycols.
    static std::vector<std::vector<std::string>> mediumRows()
    {
        auto rows = read("jiezhi-water");
        for (auto& row : read("jiezhi-glycol"))
            rows.push_back(std::move(row));
        return rows;
    }

    // Text that does not start with a number, or an empty field, gives 0 rather than an error.
    static float num(const std::string& s) { return std::strtof(s.c_str(), nullptr); }

    static std::vector<std::vector<std::string>> read(const std::string& table)
    {
        std::ifstream in(std::string(KORDEL_SEED_DIR) + "/" + table + ".tsv");
        if (!in)
            throw std::runtime_error("cannot read the seed table " + table);
        std::vector<std::vector<std::string>> rows;
        std::string line;
        bool header = true;
        while (std::getline(in, line)) {
            // Skipped before the header test, so an empty line at the top is not taken for the
            // header.
            if (line.empty())
                continue;
            if (header) {
                header = false;
                continue;
            }
            std::vector<std::string> fields;
            std::stringstream ss(line);
            std::string field;
            // An empty field between tabs is kept, but one after the last tab is not: "a, tab, b,
            // tab" gives two fields.
            while (std::getline(ss, field, '\t'))
                fields.push_back(field);
            rows.push_back(fields);
        }
        return rows;
    }
};

}  // namespace kordel::test
