// Both reference data editors on a shared catalogue: a copy of the embedded
// database on a real PostgreSQL server.
#include "PostgresServer.h"

#include "data/DatabaseCopy.h"
#include "data/SqlReferenceData.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

using namespace kordel;
using namespace kordel::gui;

namespace {

// Fills the server's database from the embedded one before each test, so both editors find a
// complete catalogue behind source.
class EditorsOnServer : public test::PostgresTest {
protected:
    void SetUp() override
    {
        test::PostgresTest::SetUp();
        // A skip or fatal failure in the base's SetUp returns from that function only; without
        // this check the copy would run with no server to write to.
        if (IsSkipped() || HasFatalFailure())
            return;
        data::copyDatabase(data::DataSource::embedded(QStringLiteral(KORDEL_BIN_DIR)), source, false);
    }
};

}  // namespace

// Saves one row for a manufacturer new to the catalogue and finds it again on the server.
TEST_F(EditorsOnServer, PlateEditorReplacesAManufacturersRowsOnTheServer)
{
    CPlateParamDlg dialog(source);
    dialog.show();
    auto* combo = dialog.findChild<QComboBox*>("1000");
    auto* list = dialog.findChild<CListCtrlCl*>("1055");
    ASSERT_TRUE(combo && list);
    EXPECT_GT(list->rowCount(), 0) << "the seed's first manufacturer, read from the server";

    combo->setEditText(QStringLiteral("试验厂"));
    dialog.findChild<QPushButton*>("1083")->click();  // 新建
    dialog.findChild<QPushButton*>("1085")->click();  // 添加
    const int row = list->rowCount() - 1;
    list->setText(row, 0, QStringLiteral("T1"));
    list->setText(row, 1, QStringLiteral(" 0.0016"));
    // With column 1 above, these are the columns the save requires to be above 0.
    for (const auto& [column, text] : {std::pair{6, " 0.007"}, {7, " 100"}, {8, " 100"}, {9, " 250"}, {10, " 0.5"}})
        list->setText(row, column, QString::fromLatin1(text));
    list->setText(row, 16, QStringLiteral("O"));
    list->setText(row, 17, QStringLiteral("中"));
    dialog.findChild<QPushButton*>("1086")->click();  // 保存

    // Read through a separate object and not from the dialog, so the row must really have reached
    // the server.
    data::SqlReferenceData server(source);
    int found = 0;
    for (const PlateModel& m : server.plateModels().rows)
        if (m.manufacturer == "试验厂") {
            ++found;
            EXPECT_EQ(m.model, "T1");
            EXPECT_EQ(m.channelFlowArea, 0.0016f);
        }
    // Exactly one: neither lost nor written twice.
    EXPECT_EQ(found, 1);
}

TEST_F(EditorsOnServer, MediumEditorListsTheServersSamples)
{
    CMediumDlg dialog(source);
    dialog.show();
    // The name 1055 belongs to a plain list widget here, while in the plate editor it is the
    // table.
    auto* media = dialog.findChild<QListWidget*>("1055");
    ASSERT_NE(media, nullptr);
    // An exact match, so that a longer name containing 水 does not count.
    const QList<QListWidgetItem*> water = media->findItems("水", Qt::MatchExactly);
    ASSERT_EQ(water.size(), 1);
    // Making the item current is enough to fill the samples table; no click is needed.
    media->setCurrentItem(water.front());
    auto* samples = dialog.findChild<CListCtrlCl*>("1109");
    ASSERT_NE(samples, nullptr);
    EXPECT_GE(samples->rowCount(), 40) << "liquid and vapour samples of water";
}
