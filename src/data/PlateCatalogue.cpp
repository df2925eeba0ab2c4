/*
 * Replaces one manufacturer's plate rows with a new list, in a single transaction on the CBowen
 * recordset. Old rows are removed first, then each PlateModel is added through assign(), and an
 * exception on the way rolls the whole exchange back. Rows of other manufacturers are left alone.
 */
#include "data/PlateCatalogue.h"

#include "data/Records.h"

namespace kordel::data {

namespace {

// Only fills the fields of the current record; the caller must have called addNew() before and
// must call update() after.
void assign(CBowen& rs, const PlateModel& m, const QString& manufacturer)
{
    rs.model = QString::fromStdString(m.model);
    rs.channelFlowArea = m.channelFlowArea;
    rs.nuC = m.nuC;
    rs.nuM = m.nuM;
    rs.euC = m.euC;
    rs.euM = m.euM;
    rs.equivalentDiameter = m.equivalentDiameter;
    rs.nozzleDiameter1 = m.nozzleDiameter1;
    rs.nozzleDiameter2 = m.nozzleDiameter2;
    rs.maxPlateCount = m.maxPlateCount;
    rs.plateArea = m.plateArea;
    rs.gasketDevelopedLength = m.gasketDevelopedLength;
    rs.pressureBearingArea = m.pressureBearingArea;
    rs.plateLength = m.plateLength;
    rs.plateWidth = m.plateWidth;
    rs.gasketNominalWidth = m.gasketNominalWidth;
    rs.channelKind = QString::fromStdString(m.channelKind);
    rs.resistanceClass = QString::fromStdString(m.resistanceClass);
    rs.manufacturer = manufacturer;
}

}  // namespace

void replaceManufacturerRows(const DataSource& source, const std::string& manufacturer,
                             const std::vector<PlateModel>& rows)
{
    const QString name = QString::fromStdString(manufacturer);
    CBowen rs(source);
    rs.open();
    rs.beginTransaction();
    try {
        // Locking has to come before the requery, or a row saved between the two would be missed.
        rs.lockForWriting();
        // Read the rows again inside the transaction, so that rows another
        // editor saved just before are seen and replaced as well.
        rs.requery();
        // The name comparison is exact, including upper and lower case.
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            if (rs.manufacturer == name)
                rs.remove();
        // An empty list is accepted and simply leaves the manufacturer with no rows.
        for (const PlateModel& m : rows) {
            rs.addNew();
            assign(rs, m, name);
            rs.update();
        }
        rs.commitTransaction();
    } catch (...) {
        rs.rollbackTransaction();
        throw;
    }
}

}  // namespace kordel::data
