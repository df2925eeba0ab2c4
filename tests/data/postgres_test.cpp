// The data layer on a real PostgreSQL server: the database copy, the
// server's numbering of medium samples, editing through the record classes
// and two editors saving the same manufacturer at the same moment.
#include "PostgresServer.h"
#include "TempDatabase.h"

#include "data/DatabaseCopy.h"
#include "data/PlateCatalogue.h"
#include "data/SqlReferenceData.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <thread>

using namespace kordel;
using namespace kordel::data;
using kordel::test::PostgresTest;
using kordel::test::TempDatabase;

namespace {

QString num(float f)
{
    return QString::number(static_cast<double>(f), 'g', 9);
}

// Every row of the four tables as the record classes read them, in table
// order, numbers with the digits that give the float back, IDs included.
QStringList dump(const DataSource& source)
{
    QStringList out;
    Cjiezhi m(source);
    m.open();
    for (m.moveFirst(); !m.isEOF(); m.moveNext())
        out << QStringList{"jiezhi", m.name, num(m.density), num(m.conductivity), num(m.viscosity),
                           num(m.specificHeat), num(m.temperature), num(m.latentHeat), m.phase, num(m.pressure),
                           QString::number(m.id)}
                   .join('|');
    m.close();
    SqlReferenceData data(source);
    for (const PlateModel& p : data.plateModels().rows)
        out << QStringList{"BOWENBAN", QString::fromStdString(p.model), num(p.channelFlowArea), num(p.nuC),
                           num(p.nuM), num(p.euC), num(p.euM), num(p.equivalentDiameter), num(p.nozzleDiameter1),
                           num(p.nozzleDiameter2), num(p.maxPlateCount), num(p.plateArea),
                           num(p.gasketDevelopedLength), num(p.pressureBearingArea), num(p.plateLength),
                           num(p.plateWidth), num(p.gasketNominalWidth), QString::fromStdString(p.channelKind),
                           QString::fromStdString(p.resistanceClass), QString::fromStdString(p.manufacturer)}
                   .join('|');
    for (const PlateMaterial& p : data.plateMaterials().rows)
        out << QStringList{"bianpian", QString::fromStdString(p.name), num(p.density), num(p.conductivity)}.join('|');
    for (const GasketMaterial& g : data.gasketMaterials().rows)
        out << QStringList{"jiaodian", QString::fromStdString(g.name), num(g.heatLimit), num(g.density),
                           QString::fromStdString(g.code)}
                   .join('|');
    return out;
}

// An embedded database whose table order is not sorted by any column and
// whose numbers need all nine digits of a float.
void fill(TempDatabase& db)
{
    db.addSample("水", "液态", 20, 1.00160003f);
    db.addSample("乙二醇", "液态", -10, 0.1f, 1101.7f);
    db.addSample("水", "气态", 100.000008f, 0.0123456791f, 0.597f);
    db.addSample("水", "液态", 5, 1.5188f);
    {
        Cjiezhi rs(db.source);  // a gap in the IDs: the third sample deleted
        rs.open();
        rs.moveFirst();
        rs.moveNext();
        rs.moveNext();
        rs.remove();
    }
    db.addPlate("M10", "O", "中", "乙公司", 3.40282347e38f);
    db.addPlate("A20", "K", "", "甲公司", 1.17549435e-38f);
    db.addPlate("A20", "Z", "", "甲公司", 0.123456791f);
    db.addPlateMaterial("钛", 21.9f);
    db.addPlateMaterial("316L", 16.3f);
    db.addGasket("EPDM", 150, "E");
    db.addGasket("NBR", 110.000008f, "N");
}

PlateModel plate(const std::string& model, float area)
{
    PlateModel p;
    p.model = model;
    p.channelKind = "O";
    p.resistanceClass = "中";
    p.plateArea = area;
    return p;
}

}  // namespace

using PostgresData = PostgresTest;

TEST_F(PostgresData, CopyRoundTripKeepsEveryRowInTableOrder)
{
    TempDatabase embedded;
    fill(embedded);
    const QStringList original = dump(embedded.source);
    ASSERT_EQ(original.size(), 3 + 3 + 2 + 2);

    const auto copied = copyDatabase(embedded.source, source, false);
    ASSERT_EQ(copied.size(), 4);
    EXPECT_EQ(copied[0].table, "jiezhi");
    EXPECT_EQ(copied[0].rows, 3);
    EXPECT_EQ(dump(source), original) << "the server reads the same rows, floats exact, IDs kept";
    const auto water = SqlReferenceData(source).mediumSamplesNamed({"水"}).rows;
    ASSERT_EQ(water.size(), 2u) << "the media of a name, read on the server";
    EXPECT_EQ(water[0].viscosity, 1.00160003f);
    EXPECT_EQ(water[1].temperature, 5.0f);
    const auto a20 = SqlReferenceData(source).plateModelsNamed("A20").rows;
    ASSERT_EQ(a20.size(), 2u) << "the plate rows of a model, read on the server";
    EXPECT_EQ(a20[0].channelKind, "K");
    EXPECT_EQ(a20[1].plateArea, 0.123456791f);
    const auto names = SqlReferenceData(source).plateModelNames().rows;
    ASSERT_EQ(names.size(), 2u) << "the model names, read on the server";
    EXPECT_EQ(names[0].model + names[0].manufacturer, "M10乙公司");
    EXPECT_EQ(names[1].model + names[1].manufacturer, "A20甲公司");

    QTemporaryDir dir;
    const DataSource back = DataSource::fromArgument(dir.filePath("back"));
    copyDatabase(source, back, false);
    EXPECT_EQ(dump(back), original);
    releaseThreadConnection();
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty()) << "every other connection closed with its thread or operation";
}

TEST_F(PostgresData, TheServerNumbersNewSamplesAfterTheCopiedIds)
{
    TempDatabase embedded;
    fill(embedded);
    copyDatabase(embedded.source, source, false);
    std::set<qint32> ids;
    {
        Cjiezhi rs(source);
        rs.open();
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            ids.insert(rs.id);
        rs.addNew();
        rs.name = "新介质";
        rs.update();
    }
    ASSERT_EQ(ids, (std::set<qint32>{1, 2, 4}));
    Cjiezhi rs(source);
    rs.open();
    rs.moveLast();
    EXPECT_EQ(rs.name, "新介质");
    EXPECT_EQ(rs.id, 5) << "a fresh number after the largest copied ID";
}

TEST_F(PostgresData, ATargetThatHoldsTheTablesIsRefusedUnlessReplaced)
{
    TempDatabase first;
    first.addPlateMaterial("钛", 21.9f);
    TempDatabase second;
    second.addPlateMaterial("316L", 16.3f);
    copyDatabase(first.source, source, false);
    EXPECT_THROW(copyDatabase(second.source, source, false), CopyRefused);
    EXPECT_EQ(SqlReferenceData(source).plateMaterials().rows.at(0).name, "钛") << "nothing written";
    EXPECT_THROW(copyDatabase(source, source, true), CopyRefused);

    copyDatabase(second.source, source, true);
    const auto rows = SqlReferenceData(source).plateMaterials().rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].name, "316L");
}

TEST_F(PostgresData, RecordClassesAddChangeAndDeleteOnTheServer)
{
    createSchema(source);
    for (float t : {40.f, 20.f, 60.f}) {
        Cjiezhi rs(source);
        rs.open();
        rs.addNew();
        rs.name = "水";
        rs.phase = "液态";
        rs.temperature = t;
        rs.update();
    }
    {
        Cjiezhi rs(source);
        rs.open();
        rs.moveFirst();
        rs.moveNext();
        rs.edit();
        rs.viscosity = 1.00160003f;
        rs.update();
        rs.moveNext();
        rs.remove();
    }
    Cjiezhi rs(source);
    rs.open();
    QStringList seen;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        seen << num(rs.temperature) + "/" + num(rs.viscosity) + "/" + QString::number(rs.id);
    EXPECT_EQ(seen, (QStringList{"40/0/1", "20/1.00160003/2"}));

    replaceManufacturerRows(source, "甲公司", {plate("N1", 0.25f), plate("N2", 0.5f)});
    replaceManufacturerRows(source, "甲公司", {plate("N3", 0.75f)});
    const auto plates = SqlReferenceData(source).plateModels().rows;
    ASSERT_EQ(plates.size(), 1u);
    EXPECT_EQ(plates[0].model, "N3");
    EXPECT_EQ(plates[0].plateArea, 0.75f);
}

// The server ends the session of the connection this thread keeps (a restart,
// an administrator): the next read runs on a new connection, as the first
// read of a program would.
TEST_F(PostgresData, AKeptConnectionThatTheServerEndedIsReplaced)
{
    createSchema(source);
    replaceManufacturerRows(source, "甲公司", {plate("N1", 0.25f)});
    SqlReferenceData data(source);
    ASSERT_EQ(data.plateModels().rows.size(), 1u);
    {
        Connection admin(source);
        admin.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
                   "AND pid <> pg_backend_pid()");
    }
    replaceManufacturerRows(source, "乙公司", {plate("X1", 0.5f)});
    EXPECT_EQ(data.plateModels().rows.size(), 2u);
}

// Two editors save the same manufacturer at the same moment, each on its own
// connection, while a third reads the table: the table ends with exactly one
// editor's rows, and the reader only ever sees a whole set.
TEST_F(PostgresData, ConcurrentSavesLeaveExactlyOneEditorsRows)
{
    createSchema(source);
    replaceManufacturerRows(source, "乙公司", {plate("X1", 1)});
    replaceManufacturerRows(source, "甲公司", {plate("OLD1", 1), plate("OLD2", 1)});

    const std::vector<PlateModel> first{plate("A1", 1), plate("A2", 2), plate("A3", 3)};
    const std::vector<PlateModel> second{plate("B1", 1), plate("B2", 2)};
    const auto modelsOf = [](const std::vector<PlateModel>& rows, const std::string& manufacturer) {
        QStringList models;
        for (const PlateModel& p : rows)
            if (p.manufacturer == manufacturer)
                models << QString::fromStdString(p.model);
        return models;
    };
    const std::set<QStringList> whole{{"OLD1", "OLD2"}, {"A1", "A2", "A3"}, {"B1", "B2"}};

    std::set<QStringList> endings;
    for (int round = 0; round < 15; ++round) {
        replaceManufacturerRows(source, "甲公司", {plate("OLD1", 1), plate("OLD2", 1)});
        std::barrier start(3);
        std::atomic<bool> saving{true};
        std::atomic<int> failures{0};
        std::vector<QStringList> mixtures;
        const auto save = [&](const std::vector<PlateModel>& rows) {
            start.arrive_and_wait();
            try {
                replaceManufacturerRows(source, "甲公司", rows);
            } catch (...) {
                ++failures;
            }
        };
        std::thread reader([&] {
            start.arrive_and_wait();
            while (saving) {
                const auto rows = SqlReferenceData(source).plateModels().rows;
                const QStringList seen = modelsOf(rows, "甲公司");
                if (!whole.count(seen) || modelsOf(rows, "乙公司") != QStringList{"X1"})
                    mixtures.push_back(seen);
            }
        });
        std::thread a(save, first);
        std::thread b(save, second);
        a.join();
        b.join();
        saving = false;
        reader.join();
        EXPECT_EQ(failures, 0) << "round " << round;
        EXPECT_TRUE(mixtures.empty()) << "round " << round << ": a reader saw " << mixtures.front().join(',').toStdString();

        const auto rows = SqlReferenceData(source).plateModels().rows;
        const QStringList after = modelsOf(rows, "甲公司");
        EXPECT_TRUE(after == QStringList({"A1", "A2", "A3"}) || after == QStringList({"B1", "B2"}))
            << "round " << round << ": " << after.join(',').toStdString();
        EXPECT_EQ(modelsOf(rows, "乙公司"), QStringList{"X1"});
        endings.insert(after);
    }
    releaseThreadConnection();
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty()) << "every other connection closed with its thread or operation";
}
