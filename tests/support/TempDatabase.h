#pragma once
// A real SQLite reference database in a temporary folder, with the schema
// of the program and the rows a test adds through the record classes.

#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/Records.h"
#include "data/Schema.h"

#include <QTemporaryDir>

namespace kordel::test {

struct TempDatabase {
    QTemporaryDir dir;
    data::DataSource source;

    TempDatabase() : source(data::DataSource::fromArgument(dir.filePath(QStringLiteral("banpian"))))
    {
        data::createSchema(source);
    }

    void addSample(const QString& name, const QString& phase, float t, float mu, float density = 1000)
    {
        data::Cjiezhi rs(source);
        rs.open();
        rs.addNew();
        rs.name = name;
        rs.phase = phase;
        rs.temperature = t;
        rs.viscosity = mu;
        rs.density = density;
        // A sound sample: the editor refuses properties of 0 or below.
        rs.specificHeat = 4.18f;
        rs.conductivity = 0.6f;
        rs.update();
    }

    void addPlate(const QString& model, const QString& kind, const QString& cls, const QString& manufacturer,
                  float plateArea = 0.5f)
    {
        data::CBowen rs(source);
        rs.open();
        rs.addNew();
        rs.model = model;
        rs.channelKind = kind;
        rs.resistanceClass = cls;
        rs.manufacturer = manufacturer;
        rs.plateArea = plateArea;
        // A sound row: the editor refuses a flow area, diameter or plate
        // limit of 0 or below.
        rs.channelFlowArea = 0.0015f;
        rs.equivalentDiameter = 0.007f;
        rs.nozzleDiameter1 = rs.nozzleDiameter2 = 100;
        rs.maxPlateCount = 250;
        rs.update();
    }

    void addPlateMaterial(const QString& name, float conductivity)
    {
        data::CBanpiancai rs(source);
        rs.open();
        rs.addNew();
        rs.name = name;
        rs.conductivity = conductivity;
        rs.update();
    }

    void addGasket(const QString& name, float heatLimit, const QString& code)
    {
        data::CJiaodiancai rs(source);
        rs.open();
        rs.addNew();
        rs.name = name;
        rs.heatLimit = heatLimit;
        rs.code = code;
        rs.update();
    }

    // Runs raw SQL on the file, for a test that must break the database.
    void exec(const QString& sql)
    {
        data::Connection c(source);
        c.exec(sql);
    }
};

}  // namespace kordel::test
