/*
 * Turns database rows into the engine's plain structures. Each query names a record class, a
 * result type and a converter, and walk() does the rest: it opens a record set on the stored
 * source, converts row by row and closes it. No record set outlives its call, so the results are
 * independent of the database afterwards.
 */
#include "data/SqlReferenceData.h"

#include "data/Records.h"

namespace kordel::data {

namespace {

std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Walks every row of an opened record set from the first to the last.
template <class Record, class Row, class Convert>
TableRows<Row> walk(const DataSource& source, Recordset::OpenType type, Convert convert,
                    const std::vector<std::string>* names = nullptr)  // media only
{
    // The order matters here: the filter is set before open(), and canScroll() is asked while the
    // set is open.
    Record rs(source);
    if (names) {
        QStringList texts;
        for (const std::string& name : *names)
            texts << QString::fromStdString(name);
        rs.setFilter(QStringLiteral("介质名称"), texts);  // the medium's name
    }
    rs.open(type);
    TableRows<Row> result;
    result.canScroll = rs.canScroll();
    // isEOF() is tested before the first conversion, so a set already at its end yields no rows.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        result.rows.push_back(convert(rs));
    rs.close();
    return result;
}

}  // namespace

namespace {

// Shared by the full and the filtered medium query, so both map a row identically. Numbers are
// copied as stored, without unit conversion.
MediumSample sampleOf(const Cjiezhi& rs)
{
    MediumSample s;
    s.name = utf8(rs.name);
    s.density = rs.density;
    s.conductivity = rs.conductivity;
    s.viscosity = rs.viscosity;
    s.specificHeat = rs.specificHeat;
    s.temperature = rs.temperature;
    s.latentHeat = rs.latentHeat;
    s.pressure = rs.pressure;
    s.phase = utf8(rs.phase);
    return s;
}

}  // namespace

TableRows<MediumSample> SqlReferenceData::mediumSamples()
{
    return walk<Cjiezhi, MediumSample>(m_source, m_type, sampleOf);
}

TableRows<MediumSample> SqlReferenceData::mediumSamplesNamed(const std::vector<std::string>& names)
{
    // Passing the address is enough, as walk() has finished with the names before it returns.
    return walk<Cjiezhi, MediumSample>(m_source, m_type, sampleOf, &names);
}

TableRows<PlateModel> SqlReferenceData::plateModels()
{
    return walk<CBowen, PlateModel>(m_source, m_type, [](const CBowen& rs) {
        PlateModel m;
        m.model = utf8(rs.model);
        m.channelFlowArea = rs.channelFlowArea;
        m.nuC = rs.nuC;
        m.nuM = rs.nuM;
        m.euC = rs.euC;
        m.euM = rs.euM;
        m.equivalentDiameter = rs.equivalentDiameter;
        m.nozzleDiameter1 = rs.nozzleDiameter1;
        m.nozzleDiameter2 = rs.nozzleDiameter2;
        m.maxPlateCount = rs.maxPlateCount;
        m.plateArea = rs.plateArea;
        m.gasketDevelopedLength = rs.gasketDevelopedLength;
        m.pressureBearingArea = rs.pressureBearingArea;
        m.plateLength = rs.plateLength;
        m.plateWidth = rs.plateWidth;
        m.gasketNominalWidth = rs.gasketNominalWidth;
        m.channelKind = utf8(rs.channelKind);
        m.resistanceClass = utf8(rs.resistanceClass);
        m.manufacturer = utf8(rs.manufacturer);
        return m;
    });
}

TableRows<PlateMaterial> SqlReferenceData::plateMaterials()
{
    return walk<CBanpiancai, PlateMaterial>(m_source, m_type, [](const CBanpiancai& rs) {
        // Filled by position: the order must match the member order of PlateMaterial, where
        // swapped floats would still compile.
        return PlateMaterial{utf8(rs.name), rs.density, rs.conductivity};
    });
}

TableRows<GasketMaterial> SqlReferenceData::gasketMaterials()
{
    return walk<CJiaodiancai, GasketMaterial>(m_source, m_type, [](const CJiaodiancai& rs) {
        // Also positional; the heat limit comes before the density.
        return GasketMaterial{utf8(rs.name), rs.heatLimit, rs.density, utf8(rs.code)};
    });
}

}  // namespace kordel::data
