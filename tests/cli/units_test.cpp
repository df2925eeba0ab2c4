#include "CliRun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using kordel::test::runCli;

TEST(CliUnits, ConvertAsTheConverterShowsIt)
{
    struct Case {
        QStringList args;
        int status;
        const char* out;
    };
    const Case cases[] = {
        {{"convert", "长度", "1", "英尺(ft)", "米(m)"}, 0, "0.304800003767014\n"},
        {{"convert", "长度", "1", "ft", "m"}, 0, "0.304800003767014\n"},
        {{"convert", "长度", "-2", "m", "in"}, 0, "-78.740158431905\n"},
        {{"convert", "压力（压强、应力）", "1", "atm", "Pa"}, 0, "101325\n"},
        {{"convert", "长度", "12abc", "m", "m"}, 0, "12\n"},
        {{"convert", "温度", "1", "C", "F"}, 2, ""},
        {{"convert", "长度", "1", "yd", "m"}, 2, ""},
        {{"convert", "长度", "1", "m"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.constData();
        EXPECT_EQ(r.out.toStdString(), c.out);
    }
    const auto table = runCli({"units"});
    ASSERT_EQ(table.status, 0);
    const QJsonArray quantities = QJsonDocument::fromJson(table.out).array();
    ASSERT_EQ(quantities.size(), 18);
    EXPECT_EQ(quantities[0].toObject()["units"].toArray()[1].toObject()["symbol"].toString(), "ft");
}
