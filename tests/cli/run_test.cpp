/*
 * Tests the "run" and "designs" commands from two sides: as a process through runCli, and in this
 * process through runText, which parses a duty and calls runDuty on the same embedded database.
 * The process tests look at status, printed keys and error lines; the direct ones look at the
 * engine's own fields. Several tests compare the two, so printed numbers are read back with strtof
 * and must equal the engine's floats exactly. A duty's steps run in order, and stoppedBy names the
 * step that ended the run early.
 */
#include "CliRun.h"

#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "cli/RecordJson.h"
#include "common/Display.h"
#include "data/SqlReferenceData.h"
#include "selection/SelectionCase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kordel;
using namespace kordel::cli;
using kordel::test::runCli;

namespace {

QString example(const char* name)
{
    return QStringLiteral(KORDEL_EXAMPLES_DIR "/") + QString::fromLatin1(name);
}

// Opens the database in the folder of the program under test, so that runText and runCli calculate
// from the same catalogue. Each call makes a new connection object, and no test inherits another's
// state.
data::SqlReferenceData seedDatabase()
{
    return data::SqlReferenceData(
        data::DataSource::embedded(QFileInfo(QStringLiteral(KORDEL_CLI)).absolutePath()));
}

// Takes the same path as a duty file, from JSON text through readDuty to runDuty. The last
// argument is a fixed time in place of the clock, which keeps the date in the outcome
// reproducible.
RunOutcome runText(const std::string& duty)
{
    auto data = seedDatabase();
    return runDuty(readDuty(Json::parse(duty)), data, 1'797'000'000);
}

// Returns the keys in the order they stand in the text. Comparing this list therefore checks both
// which keys are printed and their order.
std::vector<std::string> keys(const Json& object)
{
    std::vector<std::string> k;
    for (const auto& m : object.members())
        k.push_back(m.first);
    return k;
}

}  // namespace

TEST(CliRun, EveryExamplePrintsTheWholeResult)
{
    const QStringList examples = QDir(QStringLiteral(KORDEL_EXAMPLES_DIR)).entryList({"*.json"}, QDir::Files);
    // Without a minimum the loop would pass silently if the folder were empty or its path wrong.
    ASSERT_GE(examples.size(), 5);
    for (const QString& name : examples) {
        if (name.startsWith("designs-"))
            continue;  // duties for `kordel-cli designs`, which names no steps
        SCOPED_TRACE(name.toStdString());
        // Every example's sheet can be kept: a text GBK cannot hold would refuse the project file.
        QTemporaryDir folder;
        const QString project = folder.filePath("example.HXS");
        const auto r = runCli({"run", QDir(QStringLiteral(KORDEL_EXAMPLES_DIR)).filePath(name), "--hxs", project});
        ASSERT_EQ(r.status, 0) << r.err.constData();
        const Json out = Json::parse(r.out.toStdString());
        // The whole top level is compared, so adding, removing or moving a key has to be done here
        // as well.
        EXPECT_EQ(keys(out), (std::vector<std::string>{"messages", "stoppedBy", "balance", "selection", "sheet"}));
        // Null means that no step refused, so each example runs to its end.
        EXPECT_TRUE(out.find("stoppedBy")->isNull());
        EXPECT_EQ(out.find("balance")->find("balanceDone")->text(), "1");
        const Json* selection = out.find("selection");
        for (const char* field : {"heatBalance", "circuit1", "circuit2", "modelHigh", "modelMedium", "modelLow",
                                  "modelWide", "modelNarrow", "materials", "arrangementType", "deltaTCorrection",
                                  "designation", "singlePlateArea", "portDiameter1", "portDiameter2", "date"})
            EXPECT_NE(selection->find(field), nullptr) << field;
        EXPECT_EQ(selection->find("compactRect"), nullptr) << "window geometry is not printed";
        const Json* sheet = out.find("sheet");
        EXPECT_EQ(keys(*sheet), (std::vector<std::string>{"hasSheet", "dateText", "sheetBalance", "sheetCase"}));
        // The view's initial records, unless the example generates a sheet.
        const std::string hasSheet = sheet->find("hasSheet")->text();
        // Without a sheet step the record still exists, filled with initial values such as the
        // medium 水, which is why a missing sheet is recognised by hasSheet and not by empty
        // fields.
        if (hasSheet == "0") {
            EXPECT_EQ(sheet->find("sheetBalance")->find("mediumName1")->text(), "水");
        } else {
            EXPECT_NE(sheet->find("sheetCase")->find("designation")->text(), "");
            EXPECT_TRUE(QFileInfo(project).isFile());
        }
    }
}

TEST(CliRun, FloatsPrintedReadBackToTheEnginesBits)
{
    // The duty names no balance values and so runs on the defaults. The comparison relies on
    // default.json describing that same balance.
    const RunOutcome engine = runText(R"({"steps": ["balance", "calculate"]})");
    const auto r = runCli({"run", example("default.json")});
    ASSERT_EQ(r.status, 0) << r.err.constData();
    // Copied out of the temporary document, which is gone after this statement.
    const Json balance = *Json::parse(r.out.toStdString()).find("balance");
    // The four fields are floats held by the engine, paired with their printed names. strtof must
    // give back the identical float, so a text with too few digits fails here.
    for (const auto& [field, value] : {std::pair{"heatLoad", engine.balance.heatLoad},
                                       std::pair{"flow2", engine.balance.flow2},
                                       std::pair{"lmtd", engine.balance.lmtd},
                                       std::pair{"liquidViscosity2", engine.balance.liquidViscosity2}})
        EXPECT_EQ(std::strtof(balance.find(field)->text().c_str(), nullptr), value) << field;
}

TEST(CliRun, ValuesShownByTheDialogAreReadBackAtTheNextCommit)
{
    // The same duty is run with and without the calculate step; the difference between the two
    // outcomes is what that step does to the balance.
    const RunOutcome balanced = runText(R"({"steps": ["balance"]})");
    const RunOutcome handedOver = runText(R"({"steps": ["balance", "calculate"]})");
    ASSERT_FALSE(balanced.stoppedBy);
    ASSERT_TRUE(handedOver.selection);
    // The balance's own results, unrounded; after 计算 committed the shown
    // texts, each is the float of its 6-digit text.
    EXPECT_NE(balanced.balance.flow2, displayRoundTrip(balanced.balance.flow2));
    // Calculate first commits the dialog, which reads its fields from the text shown. A flow of
    // 123456.7 shown with six digits would come back as 123457, and that rounded value is what the
    // later steps work with.
    EXPECT_EQ(handedOver.balance.flow2, displayRoundTrip(balanced.balance.flow2));
    EXPECT_EQ(handedOver.balance.heatLoad, displayRoundTrip(balanced.balance.heatLoad));
    // The selection must receive the rounded flow too. If it took the unrounded one, its figures
    // would not follow from the balance printed beside them.
    EXPECT_EQ(handedOver.selection->heatBalance.flow2, handedOver.balance.flow2);
    EXPECT_EQ(handedOver.selection->circuit2.massFlowPerUnit, handedOver.balance.flow2);
    // The date comes from the time passed by runText, not from the day on which the test is run.
    EXPECT_EQ(isoDate(handedOver.selection->date), isoDate(1'797'000'000));
}

TEST(CliRun, DialogRulesAndRefusals)
{
    struct Case {
        const char* name;
        const char* duty;
        const char* stoppedBy;  // nullptr: ran to the end
        const char* lastMessage;
    };
    // In the overlapping case five conditions are named, but flow1 with both temperatures of
    // circuit 1 already fixes the heat load, so heatLoad adds nothing and one is still lacking. A
    // sixth condition only draws a warning and the run goes on. The same holds for the hot gasket:
    // its message is a warning, so stoppedBy stays empty.
    const Case cases[] = {
        {"calculate before a balance", R"({"steps": ["calculate"]})", "calculate", "请先进行热平衡"},
        {"overlapping conditions",
         R"({"balance": {"conditions": ["flow1", "inletTemp1", "outletTemp1", "heatLoad", "inletTemp2"]},
             "steps": ["balance"]})",
         "balance", "参数条件不足,必须选择5个平衡条件"},
        {"a sixth condition",
         R"({"balance": {"conditions": ["flow1", "inletTemp1", "outletTemp1", "inletTemp2", "outletTemp2", "flow2"]}})",
         nullptr, "参数条件仅限于5条"},
        {"calculate after a refused balance", R"({"balance": {"flow1": 0}, "steps": ["balance"]})", "balance",
         "回路1输入流量错误"},
        {"a hot gasket duty warns on opening",
         R"({"balance": {"inletTemp1": 160, "outletTemp1": 100}, "steps": ["balance", "calculate"]})", nullptr,
         "胶垫耐热上限为150度,不能满足该工况"},
        {"the estimate sets the load",
         R"({"balance": {"conditions": ["heatLoad", "inletTemp1", "outletTemp1", "inletTemp2", "outletTemp2"],
                         "buildingType": "商店", "heatingArea": 1000}, "steps": ["balance"]})",
         nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const RunOutcome r = runText(k.duty);
        // Both sides map "not stopped" to an empty string, so one comparison serves the refused
        // and the completed cases.
        EXPECT_EQ(r.stoppedBy.value_or(""), k.stoppedBy ? k.stoppedBy : "");
        if (k.lastMessage) {
            // back() on an empty vector is undefined, so this has to be a fatal assertion.
            ASSERT_FALSE(r.messages.empty());
            EXPECT_EQ(r.messages.back().text, k.lastMessage);
            EXPECT_EQ(r.messages.back().caption, "警告");
        } else {
            // A case without an expected message demands silence, not merely a message that is
            // ignored.
            EXPECT_TRUE(r.messages.empty());
        }
    }
    // Index 5 is the estimate case, the last in the table. A case inserted before it would shift
    // this index.
    const RunOutcome estimate = runText(cases[5].duty);
    // A heatingArea of 1000 for 商店 comes to a load of 75, that is 0.075 for each unit of area. The
    // flows are not among the five conditions, so the balance has to solve them from this load.
    EXPECT_EQ(estimate.balance.heatLoad, 75);
    EXPECT_GT(estimate.balance.flow1, 0);
    EXPECT_GT(estimate.balance.flow2, 0);
}

TEST(CliRun, SelectionKeysAreAppliedAtTheHandOver)
{
    // The inlet of 170 is chosen to lie between two limits, above the 150 of the preselected
    // gasket and below the 180 of FKM. The single warning thus shows that the selection opened
    // with its defaults before the duty's materials were applied.
    const RunOutcome r = runText(R"({"balance": {"inletPhase1": 0, "inletTemp1": 170, "outletTemp1": 80,
                                                  "flow1": 2000, "inletTemp2": 50, "outletTemp2": 95},
                                     "selection": {"gasketMaterial": "fkm", "plateMaterial": "钛TA1"},
                                     "steps": ["balance", "calculate"]})");
    ASSERT_FALSE(r.stoppedBy);
    ASSERT_TRUE(r.selection);
    // EPDM, preselected, warns at opening; FKM is then chosen (shown in upper case).
    ASSERT_EQ(r.messages.size(), 1u);
    // The lower-case "fkm" of the duty found its material: the limit and the code both belong to
    // the new choice.
    EXPECT_EQ(r.selection->gasketAllowedTemperature, 180);
    EXPECT_EQ(r.selection->materials.gasketCode, "F");
    EXPECT_EQ(r.selection->materials.plateConductivity, 16) << "钛TA1 of the seed, not the preselected 316L";
    // Phase 0 is set in the balance and must reach both the copy kept in the selection and the
    // circuit derived from it.
    EXPECT_EQ(r.selection->heatBalance.inletPhase1, 0);
    EXPECT_EQ(r.selection->circuit1.inletPhase, 0);
}

TEST(CliRun, BadInputExitsWithStatus2AndPrintsNothing)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* content;
        const char* needle;
    };
    // The needles name the offending key with its section, such as balance.flow3, so the user can
    // find it. Two cases concern values that look valid: 1e39 is beyond the largest float, about
    // 3.4e38, and the thirtieth of February has the right form but does not exist.
    const Case cases[] = {
        {"not JSON", "{\"steps\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "one JSON object"},
        {"unknown key", R"({"balance": {"flow3": 1}})", "balance.flow3"},
        {"wrong type", R"({"balance": {"flow1": "many"}})", "balance.flow1"},
        {"bad flow unit", R"({"balance": {"flowUnit1": 2}})", "balance.flowUnit1"},
        {"unknown condition", R"({"balance": {"conditions": ["pressure"]}})", "pressure"},
        {"unknown step", R"({"steps": ["print"]})", "print"},
        {"too large for a float", R"({"balance": {"flow1": 1e39}})", "balance.flow1"},
        {"bad date", R"({"selection": {"date": "2026-02-30"}})", "selection.date"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The case's name becomes the file name with dashes for spaces, as in "bad-date.json",
        // which gives each case its own file.
        const QString path = dir.filePath(QString::fromLatin1(k.name).replace(' ', '-') + ".json");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.content);
        // The file must be closed before the program reads it, or the content might still sit in
        // the buffer.
        f.close();
        const auto r = runCli({"run", path});
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_NE(r.err.indexOf(k.needle), -1) << r.err.constData();
        EXPECT_EQ(r.err.count('\n'), 1) << "one line";
    }
    const auto missing = runCli({"run", dir.filePath("absent.json")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.indexOf("cannot read"), -1);
}

TEST(CliRun, CheckWithTheMarginEditAndCorrectionAnswers)
{
    // No calculate step: the check opens the selection dialog itself.
    const RunOutcome checked = runText(R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21,
                                                        "passes1": 1, "passes2": 1},
                                           "steps": ["balance", "check"]})");
    // If the check stops, its last message explains the failure in the test log.
    ASSERT_FALSE(checked.stoppedBy) << checked.messages.back().text;
    ASSERT_TRUE(checked.selection);
    EXPECT_EQ(checked.selection->arrangementType, WideNarrow);
    // A positive required area shows that the check really calculated and did not just return the
    // selection's initial values.
    EXPECT_GT(checked.selection->requiredArea, 0);

    // The same pack with a typed margin. The run above supplies the values before the edit, from
    // which the expected result is worked out.
    const RunOutcome edited = runText(R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21,
                                                       "passes1": 1, "passes2": 1, "margin": 20},
                                          "steps": ["balance", "check"]})");
    ASSERT_TRUE(edited.selection);
    EXPECT_EQ(edited.selection->margin, 20);
    const float m = checked.selection->margin;
    // The edit scales by the ratio of the two margins. Had the check found 50, typing 20 would
    // give 120 / 150 = 0.8, and kFouled would become 0.8 of its value. The ratio is rounded to
    // float before the multiplication, which is done in long double; another order of rounding
    // could differ in the last bit and break the exact comparison.
    const float r = static_cast<float>((20.0L + 100) / (static_cast<long double>(m) + 100));
    EXPECT_EQ(edited.selection->kFouled, static_cast<float>(static_cast<long double>(r) * checked.selection->kFouled))
        << "the margin edit rescales the values the check stored";

    // Unequal passes ask for the correction factor: the first answer is typed.
    const RunOutcome corrected = runText(R"({"balance": {"companyName": "岫川热工设备"},
                                             "selection": {"modelName": "BR0.5", "plateCountMedium": 41,
                                                           "passes1": 2, "passes2": 1},
                                             "correctionAnswers": [0.95],
                                             "steps": ["balance", "check"]})");
    ASSERT_FALSE(corrected.stoppedBy) << corrected.messages.back().text;
    // The answer from correctionAnswers is taken over as it is, as the float nearest to 0.95.
    EXPECT_EQ(corrected.selection->deltaTCorrection, 0.95f);

    // A null answer stands for cancelling the question, in contrast to the number given above.
    const RunOutcome cancelled = runText(R"({"balance": {"companyName": "岫川热工设备"},
                                             "selection": {"modelName": "BR0.5", "plateCountMedium": 41,
                                                           "passes1": 2, "passes2": 1, "margin": 5},
                                             "correctionAnswers": [null],
                                             "steps": ["balance", "check"]})");
    // Cancelling counts as a refusal of the check, so the run stops at that step.
    EXPECT_EQ(cancelled.stoppedBy.value_or(""), "check");
    // The duty asked for a margin of 5, but that edit belongs after a successful check.
    EXPECT_EQ(cancelled.selection->margin, 0) << "no margin typed after a refusal";
}

// Checks the ranking in two steps: first the order and form of the list, then its top entry
// against a separate run for that model. The balance of each example is repeated in the table for
// that second run and must be kept equal to the example file.
TEST(CliDesigns, RankedByCheckedAreaAndEqualToEachModelsOwnDesignAndCheck)
{
    struct Case {
        const char* example;
        const char* balance;  // the example's balance, for `run`
        const char* unusable;  // a model that must not come first
    } const cases[] = {
        {"designs-district-heating.json",
         R"({"flow1": 30000, "inletTemp1": 110, "outletTemp1": 70, "inletTemp2": 50, "outletTemp2": 65,
             "allowedPressureDrop1": 60, "allowedPressureDrop2": 40, "foulingFactor1": 0.00004,
             "foulingFactor2": 0.00002, "marginPercent": 10})",
         "BR0.12"},
        // BR0.12's smallest area comes with 110 m/s in the steam port.
        {"designs-steam-heater.json",
         R"({"inletPhase1": 0, "workingPressure1": 0.5, "flow1": 2000, "inletTemp1": 170, "outletTemp1": 90,
             "inletTemp2": 60, "outletTemp2": 80})",
         "BR0.12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const auto r = runCli({"designs", example(c.example)});
        ASSERT_EQ(r.status, 0) << r.err.constData();
        const Json list = Json::parse(r.out.toStdString());
        // With fewer entries the order would hardly be tested, and front() below needs at least
        // one.
        ASSERT_GE(list.items().size(), 5u);
        // Reads a printed number as the float it was written from, so the comparisons with the
        // engine's fields can be exact.
        const auto number = [](const Json& j, const char* key) { return std::strtof(j.find(key)->text().c_str(), nullptr); };
        // Usable packs by checked area, then the unusable ones, then the designs without a pack.
        int group = 0;
        double previous = 0;
        for (const Json& d : list.items()) {
            SCOPED_TRACE(d.find("modelName")->text());
            const bool pack = !d.find("exchangeArea")->isNull();
            const bool usable = d.find("usable")->boolean();
            // The group number must never fall along the list: 0 for usable, 1 for a pack that is
            // not usable, 2 for no pack at all. Usable is asked first.
            const int g = usable ? 0 : pack ? 1 : 2;
            ASSERT_GE(g, group);
            // The area starts afresh with each group. After usable packs of 12 and 15, an unusable
            // one of 8 is in order, but an 8 directly after the 12 would not be.
            if (g != group)
                previous = 0;
            group = g;
            // An entry is unusable exactly when it gives a reason, so neither can appear without
            // the other.
            EXPECT_EQ(usable, d.find("reasons")->items().empty());
            if (!pack) {
                // A design without a pack stopped in its own step and was not checked. The loop
                // goes on before anything reads the missing values.
                EXPECT_EQ(d.find("stoppedBy")->text(), "design");
                EXPECT_TRUE(d.find("checked")->isNull());
                continue;
            }
            const Json* checked = d.find("checked");
            ASSERT_FALSE(checked->isNull());
            // Only these eight fields of the check are printed for a design; the list fixes their
            // order as well.
            EXPECT_EQ(keys(*checked), (std::vector<std::string>{"exchangeArea", "requiredArea", "margin", "pressureDrop1",
                                                                 "pressureDrop2", "portVelocity1", "portVelocity2",
                                                                 "kFouled"}));
            // Equal areas are allowed to follow one another.
            EXPECT_GE(number(*checked, "exchangeArea"), previous) << "smallest checked area first";
            previous = number(*checked, "exchangeArea");
        }
        const Json& first = list.items().front();
        const std::string model = first.find("modelName")->text();
        EXPECT_NE(model, c.unusable);
        // The model is searched for in the whole list, because its place among the unusable
        // entries is not fixed. It must be listed with exactly one reason, the excessive port
        // velocity.
        for (const Json& d : list.items())
            if (d.find("modelName")->text() == c.unusable) {
                EXPECT_FALSE(d.find("usable")->boolean());
                ASSERT_EQ(d.find("reasons")->items().size(), 1u);
                EXPECT_EQ(d.find("reasons")->items()[0].text(), "管中流速过高，请更换板型");
            }

        // The first design is what 设计 of that model alone gives, and its
        // check what 校验 then gives.
        const RunOutcome own = runText(std::string(R"({"balance": )") + c.balance + R"(, "selection": {"modelName": ")" +
                                       model + R"("}, "steps": ["balance", "design", "check"]})");
        // The separate run must reach its end, or the values compared below would not be those of
        // a finished check.
        ASSERT_FALSE(own.stoppedBy) << (own.messages.empty() ? "" : own.messages.back().text);
        // The counts are compared first: if the pack itself differs, the differences in the
        // checked values follow from that.
        EXPECT_EQ(number(first, "plateCountMedium"), own.selection->plateCountMedium);
        EXPECT_EQ(number(first, "passes1"), own.selection->passes1);
        const Json& checked = *first.find("checked");
        const SelectionCase& s = *own.selection;
        // These comparisons are exact, without a tolerance. The ranking has to use the same
        // calculation as the single run, down to the rounding.
        EXPECT_EQ(number(checked, "exchangeArea"), s.exchangeArea);
        EXPECT_EQ(number(checked, "requiredArea"), s.requiredArea);
        EXPECT_EQ(number(checked, "margin"), s.margin);
        EXPECT_EQ(number(checked, "pressureDrop1"), s.pressureDrop1);
        EXPECT_EQ(number(checked, "pressureDrop2"), s.pressureDrop2);
        EXPECT_EQ(number(checked, "portVelocity1"), s.portVelocity1);
        EXPECT_EQ(number(checked, "portVelocity2"), s.portVelocity2);
        EXPECT_EQ(number(checked, "kFouled"), s.kFouled);
    }

    QTemporaryDir dir;
    QFile withSteps(dir.filePath("steps.json"));
    ASSERT_TRUE(withSteps.open(QIODevice::WriteOnly));
    withSteps.write(R"({"steps": ["balance"]})");
    withSteps.close();
    // "designs" carries out its own steps, so a duty that lists some is bad input even if the
    // steps are valid for "run".
    EXPECT_EQ(runCli({"designs", withSteps.fileName()}).status, 2);
    QFile refused(dir.filePath("refused.json"));
    ASSERT_TRUE(refused.open(QIODevice::WriteOnly));
    // A flow of zero is refused by the balance, before there is a model to rank.
    refused.write(R"({"balance": {"flow1": 0}})");
    refused.close();
    const auto none = runCli({"designs", refused.fileName()});
    // The refusal is reported as for a hand-over: status 0 and an empty list for scripts, with the
    // reason on standard error.
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out.trimmed(), "[]");
    EXPECT_NE(none.err.indexOf("回路1输入流量错误"), -1);
}

TEST(CliRun, DesignThenSheet)
{
    // No plate count or passes are given; the design step has to find them for this model before
    // the sheet can be made.
    const RunOutcome r = runText(R"({"selection": {"modelName": "BR0.5", "providedArea": 15},
                                     "steps": ["balance", "design", "sheet"]})");
    ASSERT_FALSE(r.stoppedBy) << (r.messages.empty() ? "" : r.messages.back().text);
    // The design must leave more margin than the balance asked for, so a pack that just meets the
    // requirement is not enough.
    EXPECT_GT(r.selection->margin, r.selection->heatBalance.marginPercent);
    EXPECT_LT(r.selection->pressureDrop1, 50);
    EXPECT_LT(r.selection->pressureDrop2, 50);
    EXPECT_EQ(r.sheet.hasSheet, 1);
    // The sheet holds its own copy of the case, taken when it was generated. Comparing the total
    // over the three plate heights shows that it carries the designed pack and not the values from
    // before the design.
    EXPECT_EQ(r.sheet.sheetCase.plateCountLow + r.sheet.sheetCase.plateCountMedium + r.sheet.sheetCase.plateCountHigh,
              r.selection->plateCountLow + r.selection->plateCountMedium + r.selection->plateCountHigh);
}
