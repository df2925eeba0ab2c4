// Two manufacturers list BR0.5 with other plates. In the desktop program each
// company designs its own BR0.5 and prints its own port diameters, and a save
// in the plate model editor, which moves a manufacturer's rows to the end of
// the table, changes no result.
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "data/SqlReferenceData.h"
#include "gui/app/CMainFrame.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <ctime>
#include <map>
#include <ostream>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

struct Outcome {
    std::map<QString, QString> fields;  // every line edit of the dialog after 设计
    bool highReadOnly = false;
    float portDiameter1 = 0;
    float portDiameter2 = 0;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "ports " << o.portDiameter1 << "/" << o.portDiameter2 << (o.highReadOnly ? ", medium only" : ", mixed");
    for (const auto& [id, text] : o.fields)
        *os << ", " << id.toStdString() << "=" << text.toStdString();
}

// 设计 of BR0.5 for the company in a new selection dialog, then 生成计算单.
Outcome designFor(const data::DataSource& source, const char* company, CMainFrame& frame)
{
    Outcome out;
    data::SqlReferenceData data(source);
    RecordingDialogs dialogs;
    const std::string duty = std::string(R"({"balance": {"companyName": ")") + company + "\"}}";
    const auto handed = cli::handOverForDuty(cli::readDuty(cli::Json::parse(duty)), data, std::time(nullptr), dialogs);
    EXPECT_TRUE(handed.has_value());
    if (!handed)
        return out;
    auto* dialog = new CSelectionDlg(*handed, source, frame.view(), &frame);
    choose(child<QComboBox>(dialog, "1070"), "BR0.5");
    QTest::mouseClick(child<QPushButton>(dialog, "1107"), Qt::LeftButton);
    EXPECT_GT(dialog->selectionCase().exchangeArea, 0);
    for (QLineEdit* e : dialog->findChildren<QLineEdit*>())
        if (!e->objectName().isEmpty())
            out.fields[e->objectName()] = e->text();
    out.highReadOnly = child<QLineEdit>(dialog, "1018")->isReadOnly();
    QTest::mouseClick(child<QPushButton>(dialog, "1105"), Qt::LeftButton);
    out.portDiameter1 = frame.view()->sheet().sheetCase.portDiameter1;
    out.portDiameter2 = frame.view()->sheet().sheetCase.portDiameter2;
    delete dialog;
    return out;
}

}  // namespace

TEST(SharedModelName, EachCompanysOwnRowsWhateverTheEditorSaved)
{
    MessageBoxWatcher boxes;
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORDEL_BIN_DIR "/banpian"), dir.filePath("banpian")));
    QFile::setPermissions(dir.filePath("banpian"), QFile::ReadOwner | QFile::WriteOwner);
    const data::DataSource source = data::DataSource::fromArgument(dir.filePath("banpian"));
    CMainFrame frame;

    struct Company {
        const char* name;
        bool highReadOnly;  // a MediumOnly model takes the medium count alone
        float port;
    } const companies[] = {{"澜拓换热设备", false, 150}, {"岫川热工设备", true, 125}};
    std::vector<Outcome> before;
    for (const Company& c : companies) {
        SCOPED_TRACE(c.name);
        before.push_back(designFor(source, c.name, frame));
        EXPECT_EQ(before.back().highReadOnly, c.highReadOnly);
        EXPECT_EQ(before.back().portDiameter1, c.port);
        EXPECT_EQ(before.back().portDiameter2, c.port);
    }

    // 保存 in the plate model editor, on each manufacturer in turn: its rows
    // are written anew at the end of the table.
    for (int i = 0; i < 2; ++i) {
        CPlateParamDlg editor(source);
        editor.show();
        auto* manufacturer = child<QComboBox>(&editor, "1000");
        choose(manufacturer, QString::fromUtf8(companies[i].name));
        click(&editor, "1086");
        for (std::size_t k = 0; k < 2; ++k) {
            SCOPED_TRACE(std::string(companies[k].name) + " after saving " + companies[i].name);
            EXPECT_EQ(designFor(source, companies[k].name, frame), before[k]);
        }
    }
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}
