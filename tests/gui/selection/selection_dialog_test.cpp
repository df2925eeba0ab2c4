/*
 * Drives the selection dialog as a user would, by typing into fields and pressing buttons found by
 * object name, and compares its results with those of the batch tool. Most tests start from a case
 * that handedOver() makes out of a duty in JSON, where "{}" leaves everything to the defaults. The
 * dialog then checks a typed pack, designs one for the chosen model or ranks designs for many
 * models, and keeps the outcome in its selectionCase(). Modal dialogs block the call that opens
 * them, so the tests answer them from timers, and message texts are gathered by a
 * MessageBoxWatcher created first.
 */
#include "cli/BatchRun.h"
#include "cli/Duty.h"
#include "cli/Json.h"
#include "cli/RecordJson.h"
#include "data/SqlReferenceData.h"
#include "gui/app/CMainFrame.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/selection/CCorrectionDlg.h"
#include "gui/selection/CProfileWnd.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneDoc.h"
#include "gui/sheet/CCorvaneView.h"
#include "sheet/ProfileRenderer.h"
#include "sheet/ProjectFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <ctime>
#include <memory>
#include <tuple>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

// The embedded seed database, which the tests here only read from.
data::DataSource seedSource()
{
    return data::DataSource::embedded(QStringLiteral(KORDEL_BIN_DIR));
}

// The case that 计算 hands over for a duty's balance, exactly as the batch
// tool makes it.
SelectionCase handedOver(const std::string& dutyJson, std::int64_t now = std::time(nullptr))
{
    data::SqlReferenceData data(seedSource());
    RecordingDialogs dialogs;
    const auto c = cli::handOverForDuty(cli::readDuty(cli::Json::parse(dutyJson)), data, now, dialogs);
    // There is no case to return then; the exception ends the test and is reported as its failure.
    if (!c)
        throw std::runtime_error("the duty does not balance");
    return *c;
}

// Runs the batch tool on a duty file and returns the bytes of the project file it writes. A bad
// exit code is recorded with the tool's error output; a file that cannot be opened gives an empty
// array, which then fails the caller's comparison.
QByteArray cliProject(const QString& dutyPath, const QString& hxs)
{
    QProcess p;
    p.start(QStringLiteral(KORDEL_CLI), {"run", dutyPath, "--hxs", hxs});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QFile f(hxs);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SelectionDialog, OpensWithItsListsAndPreselections)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver("{}"), seedSource(), nullptr);
    auto* model = child<QComboBox>(&dialog, "1070");
    EXPECT_GE(model->count(), 5);
    EXPECT_EQ(model->findText("BR0.5"), model->findText("BR0.5", Qt::MatchExactly)) << "listed once";
    EXPECT_EQ(child<QComboBox>(&dialog, "1015")->currentText(), "316L");
    EXPECT_EQ(child<QComboBox>(&dialog, "1016")->currentText(), "EPDM");
    EXPECT_EQ(child<QLineEdit>(&dialog, "1026")->text(), "150");
    EXPECT_EQ(child<QLineEdit>(&dialog, "1025")->text(), "0.6");
    EXPECT_EQ(child<QLineEdit>(&dialog, "1028")->text(), "Veltran");
    EXPECT_FALSE(dialog.resultsShown()) << "compact";
    EXPECT_TRUE(boxes.texts.isEmpty());

    // A company that matches no manufacturer; a hot inlet warns of the gasket.
    CSelectionDlg none(handedOver(R"({"balance": {"companyName": "无此公司", "inletTemp1": 160, "outletTemp1": 100}})"),
                       seedSource(), nullptr);
    // Models are offered for the duty's company only, so an unknown one leaves the box empty.
    EXPECT_EQ(child<QComboBox>(&none, "1070")->count(), 0);
    // The warning comes from the event loop after construction, so the loop needs a moment to run.
    // An inlet of 160 lies above the gasket limit of 150.
    QTest::qWait(60);
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_EQ(boxes.texts.back(), "胶垫耐热上限为150度,不能满足该工况");
}

TEST(SelectionDialog, CheckMarginEditAndTheCorrectionDialog)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver("{}"), seedSource(), nullptr);
    choose(child<QComboBox>(&dialog, "1070"), "BKB0.6");
    // The dialog is never shown in this test, so isVisible would be false for each child;
    // isVisibleTo asks whether the button would show along with the dialog.
    EXPECT_TRUE(child<QRadioButton>(&dialog, "1052")->isVisibleTo(&dialog));
    type(child<QLineEdit>(&dialog, "1019"), "21");
    type(child<QLineEdit>(&dialog, "1013"), "1");
    type(child<QLineEdit>(&dialog, "1014"), "1");
    QTest::mouseClick(child<QPushButton>(&dialog, "1106"), Qt::LeftButton);
    // A reference to the dialog's live case, which changes with later input.
    const SelectionCase& s = dialog.selectionCase();
    ASSERT_GT(s.exchangeArea, 0) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(child<QLineEdit>(&dialog, "1074")->text().toStdString(), formatNumber(s.exchangeArea));

    // The margin typed: coefficients and area rescale by (v + 100) / (m + 100).
    const float m = s.margin, k = s.kFouled;
    // The old margin and coefficient were copied out just above, because typing here overwrites
    // them in the case s refers to.
    type(child<QLineEdit>(&dialog, "1068"), "20");
    EXPECT_EQ(dialog.selectionCase().margin, 20);
    // With an old margin of 8, for example, the coefficient grows by 120 / 108, about 1.11. The
    // tolerance is a thousandth of the old value.
    EXPECT_NEAR(dialog.selectionCase().kFouled, k * 120.0 / (m + 100), k * 1e-3);

    // Unequal passes ask for η; a cancel on the first check leaves no area.
    CSelectionDlg unequal(handedOver(R"({"balance": {"companyName": "岫川热工设备"}})"), seedSource(), nullptr);
    choose(child<QComboBox>(&unequal, "1070"), "BR0.5");
    // 41 plates with 2 passes against 1.
    type(child<QLineEdit>(&unequal, "1019"), "41");
    type(child<QLineEdit>(&unequal, "1013"), "2");
    type(child<QLineEdit>(&unequal, "1014"), "1");
    // Answered on the first tick that finds the correction dialog up.
    QString shownEta;
    // check() does not return while the correction dialog is open, so the answer has to come from
    // a timer that fires in that dialog's own event loop.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CCorrectionDlg*>(w); c && c->isVisible()) {
                // Stopped before accepting, so the dialog is answered once only.
                answer.stop();
                shownEta = c->findChild<QLineEdit*>("1121")->text();
                EXPECT_TRUE(c->findChild<QLineEdit*>("1122")->isReadOnly());
                c->findChild<QLineEdit*>("1121")->setText("0.95");
                c->accept();
                return;
            }
    });
    // Has to be started before check(), which would otherwise wait for an answer for ever.
    answer.start();
    EXPECT_TRUE(unequal.check()) << boxes.texts.join('|').toStdString();
    EXPECT_FALSE(shownEta.isEmpty());
    // The factor typed into the dialog, not the one it proposed, ends up in the case.
    EXPECT_EQ(unequal.selectionCase().deltaTCorrection, 0.95f);
}

// With 3 passes against 4 a single check shows the correction dialog twice, and cancelling it does
// not make the check fail.
TEST(SelectionDialog, CorrectionAskedTwiceForThreeAndFourPassesAndACancelKeepsF)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver(R"({"balance": {"companyName": "岫川热工设备"}})"), seedSource(), nullptr);
    choose(child<QComboBox>(&dialog, "1070"), "BR0.5");
    type(child<QLineEdit>(&dialog, "1019"), "25");
    type(child<QLineEdit>(&dialog, "1013"), "3");
    type(child<QLineEdit>(&dialog, "1014"), "4");
    // Answers each correction dialog as it shows: OK on the shown value.
    QStringList shown;
    // Captured by reference: setting it later turns the same timer's answer from OK to cancel.
    bool cancel = false;
    // Unlike a timer that stops at its first answer, this one keeps running, because one check
    // opens more than one dialog.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<CCorrectionDlg*>(w); c && c->isVisible()) {
                shown << c->findChild<QLineEdit*>("1121")->text();
                cancel ? c->reject() : c->accept();
            }
    });
    answer.start(20);
    ASSERT_TRUE(dialog.check()) << boxes.texts.join('|').toStdString();
    // Both showings offer 1, and accepting them unchanged leaves the factor at 1.
    EXPECT_EQ(shown, (QStringList{"1", "1"})) << "该类型自行修正, then the range test's showing";
    EXPECT_TRUE(boxes.texts.contains("该类型自行修正"));
    EXPECT_EQ(dialog.selectionCase().deltaTCorrection, 1.0f);
    cancel = true;
    // Written straight into the case, a value different from the 1 offered before, so that the
    // comparison below can tell whether a cancel overwrote it.
    dialog.selectionCase().deltaTCorrection = 0.9f;
    ASSERT_TRUE(dialog.check());
    EXPECT_EQ(dialog.selectionCase().deltaTCorrection, 0.9f) << "a cancel keeps F";
}

// The duty's steps and the clicks below do the same work: choose BR0.5, set an area of 15 and the
// customer, design, then fill the sheet.
TEST(SelectionDialog, SameResultsAndProjectFileAsTheBatchTool)
{
    MessageBoxWatcher boxes;
    QTemporaryDir dir;
    const char* duty = R"({"selection": {"modelName": "BR0.5", "providedArea": 15, "customer": "城东供热站"},
                           "steps": ["balance", "design", "sheet"]})";
    QFile f(dir.filePath("duty.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(duty);
    f.close();
    const QByteArray batch = cliProject(f.fileName(), dir.filePath("batch.HXS"));

    CMainFrame frame;
    auto* dialog = new CSelectionDlg(handedOver("{}"), seedSource(), frame.view(), &frame);
    // Also shows that a refused sheet leaves the view's sheet untouched, so the flag found set
    // further down comes from button 1105.
    EXPECT_FALSE(dialog->generateSheet()) << "no model selected: nothing happens";
    EXPECT_EQ(frame.view()->sheet().hasSheet, 0);
    choose(child<QComboBox>(dialog, "1070"), "BR0.5");
    type(child<QLineEdit>(dialog, "1080"), "15");
    child<QLineEdit>(dialog, "1033")->setText("城东供热站");  // QTest types ASCII only
    QTest::mouseClick(child<QPushButton>(dialog, "1107"), Qt::LeftButton);
    ASSERT_GT(dialog->selectionCase().exchangeArea, 0) << boxes.texts.join('|').toStdString();
    QTest::mouseClick(child<QPushButton>(dialog, "1105"), Qt::LeftButton);
    EXPECT_EQ(frame.view()->sheet().hasSheet, 1);
    EXPECT_TRUE(frame.document()->isModified());
    // saveAs returns an error text, empty when the file was written.
    ASSERT_TRUE(frame.document()->saveAs(dir.filePath("dialog.HXS")).isEmpty());
    QFile saved(dir.filePath("dialog.HXS"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), batch) << "the same project file, byte for byte";
}

// 自动设计 designs on a worker: the window's thread runs while it does, the
// progress dialog names the model being designed, and 取消 stops the ranking
// once the model in hand is done.
TEST(SelectionDialog, AutoDesignRunsBesideTheWindowAndCancelsBetweenModels)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver("{}"), seedSource(), nullptr);
    dialog.show();
    QStringList models, labels;
    // With the dialog as context object the lambda runs in the dialog's thread, so it may touch
    // widgets even though the designs are made on a worker.
    QObject::connect(&dialog, &CSelectionDlg::designingModel, &dialog, [&](const QString& model, int designed, int) {
        // The count is of models already done: 0 at the first signal, 1 at the second.
        EXPECT_EQ(designed, models.size());
        models << model;
        auto* progress = dialog.findChild<QProgressDialog*>();
        ASSERT_NE(progress, nullptr);
        labels << progress->labelText();
        // Cancelled while the second model is in hand. That one is still finished, so two designs
        // are expected and not one.
        if (models.size() == 2)
            emit progress->canceled();
    });
    // Returns only when the worker has ended, so the lists can be read right after it.
    dialog.autoDesign();
    ASSERT_EQ(models.size(), 2) << "no model is begun after 取消";
    EXPECT_TRUE(labels[0].contains(models[0])) << labels[0].toStdString();
    EXPECT_TRUE(labels[1].contains(models[1])) << labels[1].toStdString();
    CListCtrlCl* list = dialog.resultsList();
    ASSERT_EQ(list->rowCount(), 2) << "the designs done are listed";
    const QStringList listed{list->item(0, 0)->text(), list->item(1, 0)->text()};
    // The list is ranked and may not follow the order of designing, so only membership is tested.
    EXPECT_TRUE(listed.contains(models[0]) && listed.contains(models[1]));
}

TEST(SelectionDialog, AutoDesignListsTheRankedDesigns)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver("{}"), seedSource(), nullptr);
    dialog.show();
    // The click returns once the ranking is complete; the list is read without waiting.
    QTest::mouseClick(child<QPushButton>(&dialog, "1091"), Qt::LeftButton);
    CListCtrlCl* list = dialog.resultsList();
    ASSERT_GE(list->rowCount(), 5);
    EXPECT_TRUE(dialog.resultsShown());

    // The same designs as the batch tool's ranking.
    QProcess p;
    QTemporaryDir dir;
    QFile duty(dir.filePath("duty.json"));
    ASSERT_TRUE(duty.open(QIODevice::WriteOnly));
    duty.write("{}");
    duty.close();
    // The tool prints the ranking as a JSON array, one item for each design, in the order of the
    // list.
    p.start(QStringLiteral(KORDEL_CLI), {"designs", duty.fileName()});
    p.waitForFinished(60000);
    const cli::Json ranked = cli::Json::parse(p.readAllStandardOutput().toStdString());
    // Fatal on purpose: the loop below uses one index for both the list and the array.
    ASSERT_EQ(static_cast<int>(ranked.items().size()), list->rowCount());
    ASSERT_EQ(list->columnCount(), 11);
    // Goes through float before rounding to two decimals, so the expected text is rounded from a
    // float as the list's own is.
    const auto fixed = [](const cli::Json& j, const char* key) {
        return QString::fromStdString(formatFixed(std::strtof(j.find(key)->text().c_str(), nullptr), 2));
    };
    bool unusableSeen = false;
    for (int r = 0; r < list->rowCount(); ++r) {
        const cli::Json& d = ranked.items()[static_cast<std::size_t>(r)];
        // Names the model in any failure inside this pass of the loop.
        SCOPED_TRACE(d.find("modelName")->text());
        EXPECT_EQ(list->item(r, 0)->text().toStdString(), d.find("modelName")->text());
        // The checked pack's area, margin, pressure drops and port velocities.
        const cli::Json& checked = *d.find("checked");
        // A design without a checked pack has null here, and its figures are not compared.
        if (!checked.isNull()) {
            EXPECT_EQ(list->item(r, 1)->text(), fixed(checked, "exchangeArea"));
            EXPECT_EQ(list->item(r, 4)->text(), fixed(checked, "margin"));
            EXPECT_EQ(list->item(r, 5)->text(), fixed(checked, "pressureDrop1"));
            EXPECT_EQ(list->item(r, 6)->text(), fixed(checked, "pressureDrop2"));
            EXPECT_EQ(list->item(r, 7)->text(), fixed(checked, "portVelocity1"));
            EXPECT_EQ(list->item(r, 8)->text(), fixed(checked, "portVelocity2"));
        }
        QStringList reasons;
        for (const cli::Json& reason : d.find("reasons")->items())
            reasons << QString::fromStdString(reason.text());
        // A design with no reasons expects an empty cell, since joining an empty list gives an
        // empty text.
        EXPECT_EQ(list->item(r, 10)->text(), reasons.join(QStringLiteral("；")));
        unusableSeen = unusableSeen || !d.find("usable")->boolean();
    }
    EXPECT_TRUE(unusableSeen) << "BR0.12's ports are too small for this duty";
    // The unusable design is ranked last, with its reason given.
    EXPECT_EQ(list->item(list->rowCount() - 1, 10)->text(), QStringLiteral("管中流速过高，请更换板型"));

    // OK takes a design with its checked results (a wide/narrow one, whose
    // design's own figures are uncorrected); 校验 then gives the same.
    int row = 0;
    // Column 9 is filled for wide/narrow models only; the first row with text there is taken. The
    // bound ends the search if there is none, and the assertion after it reports that.
    while (row < list->rowCount() && list->item(row, 9)->text().isEmpty())
        ++row;
    ASSERT_LT(row, list->rowCount()) << "a wide/narrow model is listed";
    list->selectRow(row);
    QTest::mouseClick(child<QPushButton>(&dialog, "1097"), Qt::LeftButton);
    EXPECT_FALSE(dialog.resultsShown());
    // The loop above has shown that rows and ranked items correspond, so the same index finds the
    // design taken.
    const cli::Json& taken = *ranked.items()[static_cast<std::size_t>(row)].find("checked");
    // Compared as text of six significant digits, the default of QString::number, not as exact
    // floats.
    EXPECT_EQ(QString::number(dialog.selectionCase().exchangeArea), QString::number(std::strtof(taken.find("exchangeArea")->text().c_str(), nullptr)));
    EXPECT_EQ(QString::fromStdString(formatFixed(dialog.selectionCase().margin, 2)), fixed(taken, "margin"));
    EXPECT_EQ(child<QLineEdit>(&dialog, "1068")->text().toStdString(), formatNumber(dialog.selectionCase().margin));
    EXPECT_TRUE(child<QRadioButton>(&dialog, "1052")->isVisible());
    // A copy, not a reference: check() rewrites the dialog's case, and a reference would compare
    // the new values with themselves.
    const SelectionCase shown = dialog.selectionCase();
    ASSERT_TRUE(dialog.check()) << boxes.texts.join('|').toStdString();
    const SelectionCase& again = dialog.selectionCase();
    // Exact float comparison: the check has to repeat the ranking's results to the bit, not
    // nearly.
    for (const auto& [field, a, b] : {std::tuple{"exchangeArea", shown.exchangeArea, again.exchangeArea},
                                      {"requiredArea", shown.requiredArea, again.requiredArea},
                                      {"margin", shown.margin, again.margin},
                                      {"kFouled", shown.kFouled, again.kFouled},
                                      {"pressureDrop1", shown.pressureDrop1, again.pressureDrop1},
                                      {"pressureDrop2", shown.pressureDrop2, again.pressureDrop2},
                                      {"portVelocity1", shown.portVelocity1, again.portVelocity1},
                                      {"portVelocity2", shown.portVelocity2, again.portVelocity2}})
        EXPECT_EQ(a, b) << field;
}

// 温度曲线 after a check: the window opens with the diagram of the checked
// pack, the same numbers as kordel-cli's profile to the bit, copied to the
// clipboard and saved; a refused check, or a design that ends without a
// check, takes the button away; a mixed design, which ends with a check,
// gives it.
TEST(SelectionDialog, TemperatureProfileWindowAfterACheck)
{
    MessageBoxWatcher boxes;
    QTemporaryDir dir;
    const QString json = dir.filePath("profile.json");
    QProcess cli;
    // The tool's profile of the same example duty is made first, as the reference for the
    // window's.
    cli.start(QStringLiteral(KORDEL_CLI),
              {"run", QStringLiteral(KORDEL_EXAMPLES_DIR "/steam-profile.json"), "--profile-json", json});
    cli.waitForFinished(60000);
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().constData();
    QFile batch(json);
    ASSERT_TRUE(batch.open(QIODevice::ReadOnly));

    QFile dutyFile(QStringLiteral(KORDEL_EXAMPLES_DIR "/steam-profile.json"));
    ASSERT_TRUE(dutyFile.open(QIODevice::ReadOnly));
    // The dialog gets the same duty file as the tool, and the pack is then typed in by hand.
    CSelectionDlg dialog(handedOver(dutyFile.readAll().toStdString()), seedSource(), nullptr);
    dialog.show();
    auto* button = child<QPushButton>(&dialog, "IDC_BUTTON_PROFILE");
    EXPECT_FALSE(button->isEnabled()) << "no check yet";
    choose(child<QComboBox>(&dialog, "1016"), "FKM");
    choose(child<QComboBox>(&dialog, "1070"), "BKB0.6");
    // 41 plates, one pass on each side.
    type(child<QLineEdit>(&dialog, "1019"), "41");
    type(child<QLineEdit>(&dialog, "1013"), "1");
    type(child<QLineEdit>(&dialog, "1014"), "1");
    QTest::mouseClick(child<QPushButton>(&dialog, "1106"), Qt::LeftButton);
    ASSERT_TRUE(button->isEnabled()) << boxes.texts.join('|').toStdString();
    EXPECT_EQ(button->text(), QStringLiteral("温度曲线"));
    QTest::mouseClick(button, Qt::LeftButton);

    CProfileWnd* window = nullptr;
    // The button's click hands back no pointer, so the window is looked up among the visible
    // top-level ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<CProfileWnd*>(w); p && p->isVisible())
            window = p;
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    ASSERT_TRUE(window->profile().valid);
    EXPECT_TRUE(window->profile().condensing);
    // Compares the whole JSON text, so one differing digit in any number fails.
    EXPECT_EQ(cli::toJson(window->profile()).dump(), batch.readAll().toStdString());
    // The diagram is drawn: the window's picture holds both lines' colours.
    const QImage shot = window->grab().toImage();
    bool hot = false, cold = false;
    // Every second pixel in both directions is enough to meet lines of this length and saves time.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            // Masks off the alpha byte; the colour constants are compared as plain red, green and
            // blue.
            const QRgb c = shot.pixel(x, y) & 0xffffff;
            hot = hot || c == sheet::kProfileHotColour;
            cold = cold || c == sheet::kProfileColdColour;
        }
    EXPECT_TRUE(hot && cold);

    window->copyToClipboard();
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The clipboard carries a picture and an SVG text together, so the receiving program can take
    // either.
    EXPECT_TRUE(copied->hasImage());
    EXPECT_TRUE(copied->data("image/svg+xml").startsWith("<?xml"));
    ASSERT_TRUE(window->saveTo(dir.filePath("p.svg")));
    QFile svg(dir.filePath("p.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The curves are saved as vector lines, not as an embedded picture.
    EXPECT_TRUE(svg.readAll().contains("<polyline"));
    window->close();

    // Two passes on the condensing side are refused: no profile.
    type(child<QLineEdit>(&dialog, "1013"), "2");
    EXPECT_FALSE(dialog.check());
    EXPECT_FALSE(button->isEnabled());

    // A mixed-pack design ends with a check.
    CSelectionDlg mixed(handedOver("{}"), seedSource(), nullptr);
    choose(child<QComboBox>(&mixed, "1070"), "BR0.5");
    // Button 1107 designs the pack itself, so no plate count or passes are typed.
    QTest::mouseClick(child<QPushButton>(&mixed, "1107"), Qt::LeftButton);
    ASSERT_GT(mixed.selectionCase().exchangeArea, 0) << boxes.texts.join('|').toStdString();
    EXPECT_TRUE(child<QPushButton>(&mixed, "IDC_BUTTON_PROFILE")->isEnabled());
    // The default duty does not condense, unlike the steam example above.
    EXPECT_FALSE(mixed.profile().condensing);
}

// A typo ends the command with nothing typed lost; the first bad field is the
// first in the order of the exchange (passes before the medium count and the
// gasket temperature), not the first on the dialog.
TEST(SelectionDialog, ATypoEndsTheCommandAndKeepsWhatWasTyped)
{
    MessageBoxWatcher boxes;
    CSelectionDlg dialog(handedOver("{}"), seedSource(), nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    choose(child<QComboBox>(&dialog, "1070"), "BKB0.6");
    auto* gasketTemperature = child<QLineEdit>(&dialog, "1026");
    auto* medium = child<QLineEdit>(&dialog, "1019");
    auto* passes1 = child<QLineEdit>(&dialog, "1013");
    auto* customer = child<QLineEdit>(&dialog, "1033");
    // Three bad fields at once: a letter o for a zero, a letter l for a one, and a word. The
    // dialog must name only one of them.
    type(gasketTemperature, "15o");
    type(medium, "2l");
    type(passes1, "one");
    type(customer, "East");
    // Reads the fields anew on each call, so it can be compared after each command.
    const auto texts = [&] {
        return QStringList{gasketTemperature->text(), medium->text(), passes1->text(), customer->text()};
    };
    const QStringList typed{"15o", "2l", "one", "East"};
    // Check, design, ranking, sheet and OK in turn on the same dialog; each must leave the typed
    // texts as they were for the next.
    for (const char* id : {"1106", "1107", "1091", "1105", "1"}) {
        // Emptied each time, so that the comparison below sees exactly one message for each
        // command.
        boxes.texts.clear();
        click(&dialog, id);
        // Gives the event loop time to show the message, and any second one that should not come.
        QTest::qWait(60);
        EXPECT_EQ(boxes.texts, QStringList{"请输入一个数字：流程数（回路一）"}) << id;
        EXPECT_EQ(texts(), typed) << id;
        EXPECT_EQ(dialog.focusWidget(), passes1) << id;
        // The bad text is selected, so that typing replaces it.
        EXPECT_EQ(passes1->selectedText(), "one") << id;
        EXPECT_TRUE(dialog.isVisible()) << id;
        EXPECT_FALSE(dialog.resultsShown()) << id;
    }

    // A fraction in the whole-number field names it too.
    type(passes1, "1");
    type(medium, "29");
    type(gasketTemperature, "150");
    type(child<QLineEdit>(&dialog, "1014"), "1");
    auto* provided = child<QLineEdit>(&dialog, "1080");
    // The other bad fields are mended by now, which makes this the first one the check meets. 5.5
    // is a number, so the message asks for a whole one instead.
    type(provided, "5.5");
    boxes.texts.clear();
    EXPECT_FALSE(dialog.check());
    QTest::qWait(60);
    EXPECT_EQ(boxes.texts, QStringList{"请输入一个整数：提供面积"});
    EXPECT_EQ(dialog.focusWidget(), provided);
    EXPECT_EQ(provided->selectedText(), "5.5");

    // Mended, the check runs on what was typed.
    type(provided, "16");
    ASSERT_TRUE(dialog.check()) << boxes.texts.join('|').toStdString();
    // 29 was typed before the refused check and the customer before the failed commands; both
    // reach the case without being typed again.
    EXPECT_EQ(dialog.selectionCase().plateCountMedium, 29.0f);
    EXPECT_EQ(dialog.selectionCase().customer, "East");
    EXPECT_EQ(customer->text(), "East");
}
