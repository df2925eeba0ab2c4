/*
 * Turns the reference tables into one JSON object with four lists. catalogueJson reads a table
 * through ReferenceData and either hands its rows to a helper, which regroups the flat rows under
 * names, or copies them one by one. The lists of distinct names fix the order of the output and
 * the table is scanned again for each name, so no map or sort is involved. Nothing here catches an
 * exception, so a failure while reading a later table discards the lists already built.
 */
#include "cli/Catalogue.h"

#include "balance/MediumLoading.h"
#include "common/Text.h"

namespace kordel::cli {

// Values are copied as they stand in the record, without conversion or rounding. manufacturersJson
// uses this for its row objects, so a key renamed here changes the catalogue too.
Json plateModelJson(const PlateModel& m)
{
    Json j = Json::object();
    j.set("model", m.model);
    j.set("channelFlowArea", m.channelFlowArea);
    j.set("nuC", m.nuC);
    j.set("nuM", m.nuM);
    j.set("euC", m.euC);
    j.set("euM", m.euM);
    j.set("equivalentDiameter", m.equivalentDiameter);
    j.set("nozzleDiameter1", m.nozzleDiameter1);
    j.set("nozzleDiameter2", m.nozzleDiameter2);
    j.set("maxPlateCount", m.maxPlateCount);
    j.set("plateArea", m.plateArea);
    j.set("gasketDevelopedLength", m.gasketDevelopedLength);
    j.set("pressureBearingArea", m.pressureBearingArea);
    j.set("plateLength", m.plateLength);
    j.set("plateWidth", m.plateWidth);
    j.set("gasketNominalWidth", m.gasketNominalWidth);
    j.set("channelKind", m.channelKind);
    j.set("resistanceClass", m.resistanceClass);
    j.set("manufacturer", m.manufacturer);
    return j;
}

namespace {

// The order carries the meaning, as the two numbers have no keys: the lower end is element 0, the
// upper end element 1.
Json rangeJson(SampleRange r)
{
    Json j = Json::array();
    j.push(r.min);
    j.push(r.max);
    return j;
}

// Rows with the same manufacturer and model are kept side by side, not merged: rows A/X, B/X, A/X
// give A with model X holding two rows, and B with its own X holding one.
Json manufacturersJson(const std::vector<PlateModel>& rows)
{
    std::vector<std::string> manufacturers;
    for (const PlateModel& row : rows)
        addDistinct(manufacturers, row.manufacturer);
    Json list = Json::array();
    for (const std::string& name : manufacturers) {
        std::vector<std::string> models;
        for (const PlateModel& row : rows)
            if (row.manufacturer == name)
                addDistinct(models, row.model);
        Json modelList = Json::array();
        for (const std::string& model : models) {
            Json modelRows = Json::array();
            // Both names are compared because a model name alone may occur under more than one
            // manufacturer.
            for (const PlateModel& row : rows)
                if (row.manufacturer == name && row.model == model)
                    modelRows.push(plateModelJson(row));
            Json m = Json::object();
            m.set("model", model);
            m.set("rows", std::move(modelRows));
            modelList.push(std::move(m));
        }
        Json entry = Json::object();
        entry.set("name", name);
        entry.set("models", std::move(modelList));
        list.push(std::move(entry));
    }
    return list;
}

// UsableRanges gets the full sample list with each name, so the selection of a medium's samples
// happens in there, not in this loop.
Json mediaJson(const std::vector<MediumSample>& samples)
{
    std::vector<std::string> names;
    for (const MediumSample& s : samples)
        addDistinct(names, s.name);
    Json list = Json::array();
    for (const std::string& name : names) {
        const MediumRanges r = UsableRanges(samples, name);
        Json m = Json::object();
        m.set("name", name);
        m.set("liquidSamples", r.liquidSamples);
        m.set("gasSamples", r.gasSamples);
        m.set("liquidTemperatureRange", rangeJson(r.liquidTemperature));
        m.set("gasTemperatureRange", rangeJson(r.gasTemperature));
        m.set("gasPressureRange", rangeJson(r.gasPressure));
        list.push(std::move(m));
    }
    return list;
}

}  // namespace

Json catalogueJson(ReferenceData& data)
{
    Json out = Json::object();
    out.set("manufacturers", manufacturersJson(data.plateModels().rows));
    out.set("media", mediaJson(data.mediumSamples().rows));
    Json plates = Json::array();
    for (const PlateMaterial& m : data.plateMaterials().rows) {
        Json j = Json::object();
        j.set("name", m.name);
        j.set("density", m.density);
        j.set("conductivity", m.conductivity);
        plates.push(std::move(j));
    }
    out.set("plateMaterials", std::move(plates));
    Json gaskets = Json::array();
    for (const GasketMaterial& g : data.gasketMaterials().rows) {
        Json j = Json::object();
        j.set("name", g.name);
        j.set("heatLimit", g.heatLimit);
        j.set("density", g.density);
        j.set("code", g.code);
        gaskets.push(std::move(j));
    }
    out.set("gasketMaterials", std::move(gaskets));
    return out;
}

}  // namespace kordel::cli
