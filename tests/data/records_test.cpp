#include "TempDatabase.h"

#include "common/TableWalk.h"
#include "data/PlateCatalogue.h"
#include "data/SqlReferenceData.h"

#include <QFile>
#include <QSqlDatabase>

#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::data;
using kordel::test::TempDatabase;

TEST(Records, WalkInTableOrder)
{
    TempDatabase db;
    db.addPlate("M10", "O", "中", "乙公司");
    db.addPlate("A20", "O", "高", "甲公司");
    db.addPlate("B5B", "K", "", "甲公司");

    CBowen rs(db.source);
    rs.open();
    EXPECT_TRUE(rs.canScroll());
    QStringList seen;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        seen << rs.model;
    EXPECT_EQ(seen, (QStringList{"M10", "A20", "B5B"})) << "insertion order, never sorted";
    rs.moveLast();
    EXPECT_EQ(rs.model, "B5B");
    EXPECT_EQ(rs.manufacturer, "甲公司");
    rs.moveNext();
    EXPECT_TRUE(rs.isEOF());
    rs.close();
}

TEST(Records, EmptyTableAndASetThatCannotScroll)
{
    TempDatabase db;
    CJiaodiancai empty(db.source);
    empty.open();
    EXPECT_TRUE(empty.isEOF());
    empty.moveLast();
    EXPECT_TRUE(empty.isEOF());

    db.addGasket("EPDM", 150, "E");
    SqlReferenceData snapshot(db.source);
    EXPECT_EQ(DistinctValues(snapshot.gasketMaterials(), &GasketMaterial::name), std::vector<std::string>{"EPDM"});
    SqlReferenceData forwardOnly(db.source, Recordset::OpenType::ForwardOnly);
    const auto rows = forwardOnly.gasketMaterials();
    EXPECT_FALSE(rows.canScroll);
    EXPECT_TRUE(DistinctValues(rows, &GasketMaterial::name).empty()) << "a set that cannot scroll reads as empty";
}

TEST(Records, DistinctListsAndLastMatchingRow)
{
    TempDatabase db;
    db.addPlateMaterial("316L", 16.3f);
    db.addPlateMaterial("钛", 21.9f);
    db.addPlateMaterial("316L", 15.0f);
    db.addPlateMaterial("316l", 99.0f);
    SqlReferenceData data(db.source);
    const auto materials = data.plateMaterials();
    EXPECT_EQ(DistinctValues(materials, &PlateMaterial::name), (std::vector<std::string>{"316L", "钛", "316l"}));
    const PlateMaterial* chosen = LastMatching(materials.rows, &PlateMaterial::name, std::string("316L"));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->conductivity, 15.0f);
    EXPECT_EQ(LastMatching(materials.rows, &PlateMaterial::name, std::string("904L")), nullptr);
}

TEST(Records, MediumSamplesAddChangeDeleteByKey)
{
    TempDatabase db;
    db.addSample("水", "液态", 20, 1.0f);
    db.addSample("水", "液态", 40, 0.65f);
    db.addSample("水", "气态", 100, 0.012f);

    Cjiezhi rs(db.source);
    rs.open();
    QList<qint32> ids;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        ids << rs.id;
    ASSERT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2]) << "numbered by the database";

    // Change the 40 ℃ sample found by its key, then delete the first one.
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        if (rs.id == ids[1]) {
            rs.edit();
            rs.viscosity = 0.6532f;
            rs.update();
            rs.requery();
            rs.moveLast();
        }
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        if (rs.id == ids[0]) {
            rs.remove();
            rs.requery();
            rs.moveLast();
        }
    rs.close();

    const auto samples = SqlReferenceData(db.source).mediumSamples().rows;
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].temperature, 40);
    EXPECT_EQ(samples[0].viscosity, 0.6532f) << "a float is stored and read back exactly";
    EXPECT_EQ(samples[1].phase, "气态");

    db.addSample("水", "液态", 60, 0.47f);
    Cjiezhi again(db.source);
    again.open();
    again.moveLast();
    EXPECT_GT(again.id, ids[2]) << "a deleted key is never handed out again";
}

TEST(Records, ReplaceManufacturerRowsIsAllOrNothing)
{
    TempDatabase db;
    db.addPlate("M10", "O", "中", "甲公司");
    db.addPlate("X1", "O", "中", "乙公司");
    db.addPlate("M20", "O", "高", "甲公司");

    PlateModel a;
    a.model = "N1";
    a.channelKind = "O";
    a.resistanceClass = "中";
    a.plateArea = 0.25f;
    PlateModel b = a;
    b.model = "N2";
    replaceManufacturerRows(db.source, "甲公司", {a, b});
    auto rows = SqlReferenceData(db.source).plateModels().rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].model, "X1");
    EXPECT_EQ(rows[1].model, "N1");
    EXPECT_EQ(rows[1].manufacturer, "甲公司");
    EXPECT_EQ(rows[2].model, "N2");

    // A failure half-way through the new rows: nothing of the replace remains.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON \"BOWENBAN\" WHEN NEW.\"型号\" = 'BAD' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    PlateModel bad = a;
    bad.model = "BAD";
    try {
        replaceManufacturerRows(db.source, "甲公司", {a, bad});
        FAIL() << "the failing insert must reach the caller";
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("refused by the test"), std::string::npos) << e.what();
    }
    const auto after = SqlReferenceData(db.source).plateModels().rows;
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1].model, "N1");
    EXPECT_EQ(after[2].model, "N2");

    replaceManufacturerRows(db.source, "甲公司", {});
    EXPECT_EQ(DistinctValues(SqlReferenceData(db.source).plateModels(), &PlateModel::manufacturer),
              std::vector<std::string>{"乙公司"});
}

TEST(Records, DatabaseFaultsReachTheCallerWithTheDriversText)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("banpian");
    try {
        SqlReferenceData(DataSource::fromArgument(missing)).plateModels();
        FAIL();
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("no such file"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(QFile::exists(missing)) << "a missing database is never created";

    QFile junk(dir.filePath("junk"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        SqlReferenceData(DataSource::fromArgument(junk.fileName())).mediumSamples();
        FAIL();
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("not a database"), std::string::npos) << e.what();
    }

    TempDatabase db;
    db.exec("DROP TABLE \"jiaodian\"");
    try {
        SqlReferenceData(db.source).gasketMaterials();
        FAIL();
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("jiaodian"), std::string::npos) << e.what();
    }
}

// The media of given names read by a query give the rows that picking them
// from the whole table gives: NULL as an empty name, table order, no other
// medium, a number stored as a name read as its text.
TEST(Records, MediaOfGivenNamesAreThoseTheWholeTableGives)
{
    TempDatabase db;
    db.addSample("水", "液态", 20, 1.0f);
    db.addSample("乙二醇", "液态", -10, 0.1f);
    db.addSample("水", "气态", 100, 0.01f);
    db.exec("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\") VALUES (NULL, '液态', 5)");
    db.exec("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\") VALUES ('', '液态', 6)");
    db.exec("INSERT INTO \"jiezhi\" (\"介质名称\", \"形态\", \"温度\") VALUES (12, '液态', 7)");
    db.addSample("水", "液态", 40, 0.6f);
    db.addSample("水 ", "液态", 50, 0.5f);
    SqlReferenceData data(db.source);
    const auto picked = [&](const std::vector<std::string>& names) {
        return data.ReferenceData::mediumSamplesNamed(names);  // from the whole table
    };
    for (const std::vector<std::string>& names :
         std::vector<std::vector<std::string>>{{"水"}, {"乙二醇", "水"}, {""}, {"12"}, {"油"}, {"水", "水"}}) {
        const auto named = data.mediumSamplesNamed(names);
        const auto expected = picked(names);
        ASSERT_EQ(named.rows.size(), expected.rows.size()) << names.front();
        for (std::size_t i = 0; i < named.rows.size(); ++i) {
            EXPECT_EQ(named.rows[i].name, expected.rows[i].name);
            EXPECT_EQ(named.rows[i].temperature, expected.rows[i].temperature);
            EXPECT_EQ(named.rows[i].phase, expected.rows[i].phase);
        }
    }
    EXPECT_EQ(picked({"水"}).rows.size(), 3u);
    EXPECT_EQ(picked({""}).rows.size(), 2u);
}

// The plate rows of a model and the model names read by their own queries
// give what picking them from the whole table gives: every duplicate, both
// manufacturers, table order, NULL as an empty name, a number stored as a
// name read as its text, names that differ in case apart; within an
// operation the same rows come from the operation's reads.
TEST(Records, PlateRowsOfAModelAndTheModelNamesAreThoseTheWholeTableGives)
{
    TempDatabase db;
    db.addPlate("BR0.3", "O", "高", "甲", 0.31f);
    db.addPlate("BR0.5", "O", "中", "甲", 0.51f);
    db.addPlate("BR0.3", "O", "中", "乙", 0.32f);
    db.addPlate("BR0.3", "O", "高", "甲", 0.33f);
    db.addPlate("BR0.3", "O", "高", "甲", 0.33f);
    db.addPlate("BR0.3 ", "O", "低", "甲", 0.34f);
    db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"单板面积\") VALUES (NULL, 0.4)");
    db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"单板面积\") VALUES ('', 0.41)");
    db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"单板面积\") VALUES (12, 0.42)");
    db.addPlate("br0.3", "O", "中", "甲", 0.35f);
    db.addPlate("BR0.5", "O", "中", "乙", 0.52f);
    db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"备份\") VALUES ('BR0.5', NULL)");
    db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"备份\") VALUES ('BR0.5', '')");
    SqlReferenceData data(db.source);
    const auto same = [](const TableRows<PlateModel>& got, const TableRows<PlateModel>& expected,
                         const std::string& model) {
        ASSERT_EQ(got.rows.size(), expected.rows.size()) << model;
        for (std::size_t i = 0; i < got.rows.size(); ++i) {
            EXPECT_EQ(got.rows[i].model, expected.rows[i].model) << model << " row " << i;
            EXPECT_EQ(got.rows[i].manufacturer, expected.rows[i].manufacturer) << model << " row " << i;
            EXPECT_EQ(got.rows[i].resistanceClass, expected.rows[i].resistanceClass) << model << " row " << i;
            EXPECT_EQ(got.rows[i].plateArea, expected.rows[i].plateArea) << model << " row " << i;
        }
    };
    const auto sameNames = [](const TableRows<PlateModel>& got, const TableRows<PlateModel>& expected) {
        ASSERT_EQ(got.rows.size(), expected.rows.size());
        for (std::size_t i = 0; i < got.rows.size(); ++i) {
            EXPECT_EQ(got.rows[i].model, expected.rows[i].model) << "pair " << i;
            EXPECT_EQ(got.rows[i].manufacturer, expected.rows[i].manufacturer) << "pair " << i;
        }
    };
    const std::vector<std::string> models{"BR0.3", "BR0.5", "BR0.3 ", "", "12", "br0.3", "BR9"};
    for (const std::string& model : models)
        same(data.plateModelsNamed(model), data.ReferenceData::plateModelsNamed(model), model);
    sameNames(data.plateModelNames(), data.ReferenceData::plateModelNames());
    {
        const ReadingOperation operation(data);
        for (const std::string& model : models)
            same(data.plateModelsNamed(model), data.ReferenceData::plateModelsNamed(model), model);
        sameNames(data.plateModelNames(), data.ReferenceData::plateModelNames());
    }
    EXPECT_EQ(data.ReferenceData::plateModelsNamed("BR0.3").rows.size(), 4u);
    EXPECT_EQ(data.ReferenceData::plateModelsNamed("").rows.size(), 2u);
    const auto names = data.ReferenceData::plateModelNames().rows;
    ASSERT_EQ(names.size(), 9u) << "BR0.3 twice, BR0.5 three times (乙 and NULL read as one with '')";
    EXPECT_EQ(names[1].model + names[1].manufacturer, "BR0.5甲");
}

// An operation (every model of a company ranked) reads the plate table once
// for each kind of read (all rows, the model names, one model's rows); the
// rows are dropped when the outermost operation ends, so an edit made
// meanwhile counts from the next operation on.
TEST(Records, AnOperationReadsThePlateTableOnceAndTheNextOneSeesAnEdit)
{
    TempDatabase db;
    db.addPlate("BR0.3", "O", "高", "甲");
    SqlReferenceData data(db.source);
    const auto counts = [&] {
        return std::vector<std::size_t>{data.plateModels().rows.size(), data.plateModelNames().rows.size(),
                                        data.plateModelsNamed("BR0.3").rows.size()};
    };
    using Counts = std::vector<std::size_t>;
    {
        const ReadingOperation operation(data);
        ASSERT_EQ(counts(), (Counts{1, 1, 1}));
        db.exec("INSERT INTO \"BOWENBAN\" (\"型号\", \"备份\") VALUES ('BR0.3', '甲'), ('BR0.5', '甲')");
        {
            const ReadingOperation nested(data);
            EXPECT_EQ(counts(), (Counts{1, 1, 1})) << "the operation's rows";
        }
        EXPECT_EQ(counts(), (Counts{1, 1, 1})) << "a nested operation's end keeps them";
    }
    EXPECT_EQ(counts(), (Counts{3, 2, 2})) << "the next read sees the edit";
    db.exec("DELETE FROM \"BOWENBAN\" WHERE \"型号\" = 'BR0.5'");
    const ReadingOperation operation(data);
    EXPECT_EQ(counts(), (Counts{2, 1, 2})) << "the next operation sees the edit";
}

// The thread keeps one connection to its data source between operations, yet
// every operation reads the rows as they are now: another writer's change, a
// table dropped under a prepared statement, a file replaced or removed.
TEST(Records, AKeptConnectionStillReadsTheDatabaseAsItIsNow)
{
    TempDatabase db;
    db.addGasket("EPDM", 150, "E");
    SqlReferenceData data(db.source);
    ASSERT_EQ(data.gasketMaterials().rows.size(), 1u);
    const QStringList kept = QSqlDatabase::connectionNames();
    ASSERT_EQ(kept.size(), 1) << "one connection, kept for the next operation";

    db.exec("INSERT INTO \"jiaodian\" (\"材料名称\", \"耐温\") VALUES ('NBR', 110)");
    const auto rows = data.gasketMaterials().rows;
    ASSERT_EQ(rows.size(), 2u) << "another connection's row is seen by the next read";
    EXPECT_EQ(rows[1].name, "NBR");
    data.plateModels();
    data.mediumSamples();
    EXPECT_EQ(QSqlDatabase::connectionNames(), kept) << "reused, not opened again";

    db.exec("DROP TABLE \"jiaodian\"");
    try {
        data.gasketMaterials();
        FAIL();
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("jiaodian"), std::string::npos) << e.what();
    }
    EXPECT_EQ(data.plateModels().rows.size(), 0u) << "the failed connection is replaced";

    // Another file renamed over the database: its rows are read.
    TempDatabase other;
    other.addGasket("FKM", 200, "F");
    ASSERT_EQ(std::rename(QFile::encodeName(other.source.database).constData(), QFile::encodeName(db.source.database).constData()), 0);
    const auto replaced = data.gasketMaterials().rows;
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].name, "FKM");

    ASSERT_TRUE(QFile::remove(db.source.database));
    try {
        data.gasketMaterials();
        FAIL();
    } catch (const ReferenceDataError& e) {
        EXPECT_NE(std::string(e.what()).find("no such file"), std::string::npos) << e.what();
    }

    // Each thread has its own; it closes with the thread.
    TempDatabase second;
    std::thread([&] { SqlReferenceData(second.source).plateModels(); }).join();
    releaseThreadConnection();
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

TEST(Records, ServerAddressesNeverCarryAPassword)
{
    const DataSource s = DataSource::fromArgument("postgresql://kordel@127.0.0.1:5433/catalogue");
    EXPECT_EQ(s.driver, "QPSQL");
    EXPECT_EQ(s.user, "kordel");
    EXPECT_EQ(s.host, "127.0.0.1");
    EXPECT_EQ(s.port, 5433);
    EXPECT_EQ(s.database, "catalogue");
    EXPECT_THROW(DataSource::fromArgument("postgresql://kordel:secret@127.0.0.1:5433/catalogue"), ReferenceDataError);
}
