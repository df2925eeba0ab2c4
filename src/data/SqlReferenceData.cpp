/*
 * Reads the medium, plate and material tables through record classes and turns each row into a
 * plain struct with UTF-8 text. Media and materials are queried afresh on every call. Plate reads
 * go through m_operation while m_operations is above 0, so repeated calls inside one operation
 * share a single read; outside an operation they go straight to the database.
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
// With a column, only the rows whose text there is one of names.
template <class Record, class Row, class Convert>
TableRows<Row> walk(const DataSource& source, Recordset::OpenType type, Convert convert,
                    const QString& column = {}, const std::vector<std::string>& names = {})
{
    // An empty column leaves the record set unfiltered. A column with empty names still sets a
    // filter, with an empty list.
    Record rs(source);
    if (!column.isEmpty()) {
        QStringList texts;
        for (const std::string& name : names)
            texts << QString::fromStdString(name);
        rs.setFilter(column, texts);
    }
    rs.open(type);
    TableRows<Row> result;
    result.canScroll = rs.canScroll();
    // convert copies the fields of the current row out of rs, so it has to run before moveNext
    // goes on to the next one.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        result.rows.push_back(convert(rs));
    rs.close();
    return result;
}

}  // namespace

namespace {

// Numbers are taken over without scaling, so they stay in the units of the table.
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
    return walk<Cjiezhi, MediumSample>(m_source, m_type, sampleOf, QStringLiteral("介质名称"), names);
}

namespace {

PlateModel plateOf(const CBowen& rs)
{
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
}

}  // namespace

// A null model means every row; otherwise the pointed-to text becomes the one-entry filter list.
TableRows<PlateModel> SqlReferenceData::readPlates(const std::string* model) const
{
    if (!model)
        return walk<CBowen, PlateModel>(m_source, m_type, plateOf);
    return walk<CBowen, PlateModel>(m_source, m_type, plateOf, QStringLiteral("型号"), {*model});
}

TableRows<PlateModel> SqlReferenceData::readModelNames() const
{
    CBowen rs(m_source);
    // Distinctness covers the pair, so one model stored under two manufacturers yields two rows
    // here, which the last step reduces.
    rs.setDistinct({QStringLiteral("型号"), QStringLiteral("备份")});  // model, manufacturer
    rs.open(m_type);
    TableRows<PlateModel> result;
    result.canScroll = rs.canScroll();
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        // Only these two fields are filled; the rest of each PlateModel keeps its initial values,
        // so these rows can't serve as plate data.
        PlateModel m;
        m.model = utf8(rs.model);
        m.manufacturer = utf8(rs.manufacturer);
        result.rows.push_back(std::move(m));
    }
    rs.close();
    // Two stored names can read as one text: their first row counts.
    return FirstOfEachModel(result);
}

TableRows<PlateModel> SqlReferenceData::plateModels()
{
    if (m_operations == 0)
        return readPlates(nullptr);
    // The optional is set only after the read has returned. If the read throws, it stays empty and
    // the next call tries again.
    if (!m_operation.all)
        m_operation.all = readPlates(nullptr);
    // Returned by value, so a caller that changes its rows leaves the stored ones alone.
    return *m_operation.all;
}

TableRows<PlateModel> SqlReferenceData::plateModelsNamed(const std::string& model)
{
    if (m_operations == 0)
        return readPlates(&model);
    // Looked up before emplace because the argument readPlates(&model) would otherwise query the
    // database even for a model already held. A model without rows is stored as an empty result
    // and isn't queried again either.
    auto found = m_operation.byModel.find(model);
    if (found == m_operation.byModel.end())
        found = m_operation.byModel.emplace(model, readPlates(&model)).first;
    return found->second;
}

TableRows<PlateModel> SqlReferenceData::plateModelNames()
{
    if (m_operations == 0)
        return readModelNames();
    if (!m_operation.names)
        m_operation.names = readModelNames();
    return *m_operation.names;
}

void SqlReferenceData::endOperation()
{
    // Only the outermost end drops the rows: after two begins, the first end takes the count from
    // 2 to 1 and keeps them, the second reaches 0 and clears them. An end without a begin does
    // nothing, as the first test keeps the count from going negative.
    if (m_operations > 0 && --m_operations == 0)
        m_operation = {};
}

TableRows<PlateMaterial> SqlReferenceData::plateMaterials()
{
    return walk<CBanpiancai, PlateMaterial>(m_source, m_type, [](const CBanpiancai& rs) {
        // The values are matched by position, so their order must follow that of PlateMaterial.
        return PlateMaterial{utf8(rs.name), rs.density, rs.conductivity};
    });
}

TableRows<GasketMaterial> SqlReferenceData::gasketMaterials()
{
    return walk<CJiaodiancai, GasketMaterial>(m_source, m_type, [](const CJiaodiancai& rs) {
        return GasketMaterial{utf8(rs.name), rs.heatLimit, rs.density, utf8(rs.code)};
    });
}

}  // namespace kordel::data
