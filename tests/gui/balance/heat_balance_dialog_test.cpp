/*
 * Drives the heat balance dialog through its widgets, found by object name, and compares what they
 * show with the record behind balanceCase(). Except where the main frame opens the dialogs, a test
 * builds its own dialog on the seed data and so starts from the default duty. Typed text reaches
 * the record through a commit, a successful balance sets balanceDone, and only then does
 * calculating open a selection dialog. balanceCase() returns a reference, so some tests write the
 * record directly, then refresh or repaint. The message watcher gathers texts over a whole test,
 * so expected counts add up unless the list is cleared.
 */
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/sheet/CCorvaneDoc.h"
#include "gui/sheet/CCorvaneView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

data::DataSource seedSource()
{
    return data::DataSource::embedded(QStringLiteral(KORDEL_BIN_DIR));
}

// Answers the medium editor when it shows: the name typed into 1080, then
// 采用 ("1") or 取消 ("2").
struct MediumEditorAnswer {
    // Read at the moment the editor is answered, so it has to be set before 其它 is chosen.
    QString name;
    bool adopt = true;
    int shown = 0;
    QTimer timer;
    // A timer does the answering because the test is still inside choose() while the editor is
    // open. The lambda holds this; the QTimer member makes the struct non-copyable, so that
    // pointer cannot go stale through a copy, and the connection ends with the timer.
    MediumEditorAnswer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<CMediumDlg*>(w); d && d->isVisible()) {
                    // Counts ticks that find a visible editor. This equals the number of editors
                    // opened as long as the click below closes the editor before the next tick, 20
                    // ms later.
                    ++shown;
                    if (adopt)
                        d->findChild<QLineEdit*>("1080")->setText(name);
                    QTest::mouseClick(d->findChild<QPushButton*>(adopt ? "1" : "2"), Qt::LeftButton);
                }
        });
        timer.start(20);
    }
};

// The limits leave room for slight blending only: (255, 0, 0) passes, while red mixed half and
// half with white, about (255, 128, 128), does not.
bool isRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80;
}

// Whether a pixel of the colour lies within one pixel of (x, y) of the
// diagram, in the group box's coordinates.
bool near(const QImage& image, QPoint origin, int x, int y, const std::function<bool(QRgb)>& colour)
{
    // Probes nine pixels to allow for rounding of a sloping line, so the point must lie at least
    // one pixel inside the image. A false result means that none of the nine has the colour.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (colour(image.pixel(origin + QPoint(x + dx, y + dy))))
                return true;
    return false;
}

// QRect::right() and bottom() are the last column and row inside the rectangle, hence the <= in
// both loops. A width of 99 from x 21 covers 21 to 119.
int countColour(const QImage& image, QRect area, const std::function<bool(QRgb)>& colour)
{
    int n = 0;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            n += colour(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Searches the whole application and takes hidden dialogs too, so a dialog left alive by an
// earlier test would be counted.
QList<CHeatBalanceDlg*> balanceDialogs()
{
    QList<CHeatBalanceDlg*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CHeatBalanceDlg*>(w))
            found << d;
    return found;
}

}  // namespace

TEST(HeatBalanceDialog, OpensWithTheDefaultDuty)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    EXPECT_EQ(dialog.objectName(), "130");
    EXPECT_EQ(dialog.windowTitle(), "板式换热器计算");
    EXPECT_TRUE(child<QRadioButton>(&dialog, "1004")->isChecked());
    EXPECT_FALSE(child<QRadioButton>(&dialog, "1003")->isChecked());
    EXPECT_EQ(child<QComboBox>(&dialog, "1056")->currentText(), "Kg/h");
    EXPECT_EQ(child<QComboBox>(&dialog, "1021")->currentText(), "Kg/h");
    auto* company = child<QComboBox>(&dialog, "1000");
    ASSERT_GE(company->count(), 1);
    EXPECT_EQ(company->currentIndex(), 0);
    // The five boxes ticked below make up this count. The two left unticked, flow 2 and heat load,
    // have their fields 1058 and 1063 read-only.
    EXPECT_EQ(dialog.balanceCase().conditionCount, 5);
    for (const char* id : {"1008", "1006", "1007", "1009", "1010"})
        EXPECT_TRUE(child<QCheckBox>(&dialog, id)->isChecked()) << id;
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1011")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1024")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1012")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1058")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1063")->isReadOnly());
    for (const char* id : {"1032", "1039", "1043", "1052", "1066"})
        EXPECT_TRUE(child<QLineEdit>(&dialog, id)->isReadOnly()) << id;
    EXPECT_EQ(child<QLineEdit>(&dialog, "1012")->text(), "50000");
    EXPECT_GT(dialog.balanceCase().liquidSamples1.count, 1) << "水 loaded on circuit 1";
    EXPECT_GT(dialog.balanceCase().liquidSamples2.count, 1) << "水 loaded on circuit 2";
    // The dialog has not been shown, so isVisible() would be false for each child. isVisibleTo()
    // asks whether the label would appear if the dialog were shown.
    EXPECT_FALSE(child<QLabel>(&dialog, "1093")->isVisibleTo(&dialog));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}

TEST(HeatBalanceDialog, ConditionRule)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    // Flow 1 and both temperatures of circuit 1 are already given, so a heat load as well would
    // state that duty twice. The tick would also be a sixth condition, yet the overlap is what
    // gets reported.
    click(&dialog, "1024");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.back(), "参数条件重叠");
    EXPECT_EQ(boxes.captions.back(), "警告");
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1024")->isChecked());
    // Flow 2 does not overlap while the heat load is unticked, so here the count decides: five
    // given and one more would make six.
    click(&dialog, "1011");
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts.back(), "参数条件仅限于5条");
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1011")->isChecked());
    // A refused tick must leave the count alone, or the unticking below would not bring it to 4.
    EXPECT_EQ(dialog.balanceCase().conditionCount, 5);

    // Unticking outlet 2 zeroes it; flow 2 is then accepted.
    click(&dialog, "1010");
    EXPECT_EQ(dialog.balanceCase().outletTemp2, 0.0f);
    EXPECT_EQ(child<QLineEdit>(&dialog, "1062")->text(), "0");
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1062")->isReadOnly());
    EXPECT_EQ(dialog.balanceCase().conditionCount, 4);
    // With outlet 2 released the count goes from 4 back to 5, which is still allowed, and the
    // field for flow 2 opens for typing.
    click(&dialog, "1011");
    EXPECT_TRUE(child<QCheckBox>(&dialog, "1011")->isChecked());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1058")->isReadOnly());
    EXPECT_EQ(dialog.balanceCase().conditionCount, 5);
    EXPECT_EQ(boxes.texts.size(), 2);

    // Circuit 1 is complete: the overlap is tested before the count.
    click(&dialog, "1024");
    ASSERT_EQ(boxes.texts.size(), 3);
    EXPECT_EQ(boxes.texts.back(), "参数条件重叠");
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1024")->isChecked());
}

namespace {

// The contrast ratio of two colours by their relative luminance.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel is made linear before weighting, since stored sRGB values do not grow in step
    // with light. Green weighs most and blue least.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // Putting the lighter colour on top makes the argument order irrelevant and the ratio at least
    // 1. Pure red on pure blue gives (0.2126 + 0.05) / (0.0722 + 0.05), about 2.1.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

TEST(HeatBalanceDialog, InletPhaseButtonAndWorkingPressureColours)
{
    CHeatBalanceDlg dialog(seedSource());
    auto* pressure = child<QLineEdit>(&dialog, "1030");
    // Taken before the first click, so that the end of the test can tell whether switching back
    // restores the colour.
    const QColor normalText = pressure->palette().color(QPalette::Text);
    click(&dialog, "1097");
    EXPECT_EQ(child<QPushButton>(&dialog, "1097")->text(), "气态");
    EXPECT_EQ(dialog.balanceCase().inletPhase1, kPhaseCodeGas);
    // Red on blue, with the contrast a reader needs (4.5:1).
    const QColor text = pressure->palette().color(QPalette::Text);
    EXPECT_EQ(pressure->palette().color(QPalette::Base), QColor(0, 0, 255));
    EXPECT_EQ(text.red(), 255);
    // Pure red misses 4.5:1 on this blue, so the text has to be a lightened red. The margin over
    // green keeps it recognisable as red.
    EXPECT_GT(text.red(), text.green() + 60);
    EXPECT_GE(contrast(text, QColor(0, 0, 255)), 4.5);
    EXPECT_TRUE(pressure->font().bold());
    EXPECT_FALSE(child<QPushButton>(&dialog, "1097")->isFlat()) << "the phase that switches looks like a button";
    // Unlike 1097, these three phase buttons do not switch: a click leaves them at 液态.
    for (const char* id : {"1098", "1099", "1100"}) {
        click(&dialog, id);
        EXPECT_EQ(child<QPushButton>(&dialog, id)->text(), "液态") << id;
    }
    click(&dialog, "1097");
    EXPECT_EQ(child<QPushButton>(&dialog, "1097")->text(), "液态");
    EXPECT_EQ(dialog.balanceCase().inletPhase1, kPhaseCodeLiquid);
    EXPECT_EQ(pressure->palette().color(QPalette::Text), normalText);
}

TEST(HeatBalanceDialog, HeatingAreaEstimate)
{
    CHeatBalanceDlg dialog(seedSource());
    // isVisible() is true only inside a shown window, and the checks below rely on it to tell the
    // opened estimate from the closed one.
    dialog.show();
    click(&dialog, "1027");
    // Optional output for looking at by eye; no check depends on the picture.
    if (qEnvironmentVariableIsSet("KORDEL_GRAB_DIR"))  // to look at the estimate opened
        dialog.grab().save(qEnvironmentVariable("KORDEL_GRAB_DIR") + "/heating-estimate.png");
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1001")->isVisible());
    EXPECT_TRUE(child<QComboBox>(&dialog, "1069")->isVisible());
    EXPECT_TRUE(child<QPushButton>(&dialog, "1028")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1068")->isVisible());
    EXPECT_FALSE(child<QLabel>(&dialog, "1094")->isVisible());
    type(child<QLineEdit>(&dialog, "1001"), "1000");
    choose(child<QComboBox>(&dialog, "1069"), "商店");
    click(&dialog, "1028");
    // An entry of 1000 for 商店 gives a load of 75, that is 0.075 for each unit entered.
    EXPECT_EQ(child<QLineEdit>(&dialog, "1063")->text(), "75");
    EXPECT_FLOAT_EQ(dialog.balanceCase().heatLoad, 75.0f);
    EXPECT_FALSE(child<QCheckBox>(&dialog, "1024")->isChecked()) << "the heat-load box is not ticked";
    // Taking over the estimate also closes it: 1068 comes back and the entry field 1001 goes.
    EXPECT_TRUE(child<QLineEdit>(&dialog, "1068")->isVisible());
    EXPECT_FALSE(child<QLineEdit>(&dialog, "1001")->isVisible());
}

TEST(HeatBalanceDialog, CalculateNeedsASuccessfulBalance)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    click(&dialog, "1092");
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.back(), "请先进行热平衡");
    EXPECT_EQ(dialog.lastSelection(), nullptr);

    // A balance that ends in a message does not allow it either.
    type(child<QLineEdit>(&dialog, "1059"), "500");
    // 500 ℃ lies far outside the liquid range of 5 to 200 ℃ that the dialog shows for 水, so this
    // balance ends in its own message, the second one.
    click(&dialog, "1108");
    ASSERT_EQ(boxes.texts.size(), 2) << boxes.texts.join('|').toStdString();
    EXPECT_FALSE(dialog.balanceCase().balanceDone);
    click(&dialog, "1092");
    ASSERT_EQ(boxes.texts.size(), 3);
    // The refusal is the same as before the first attempt: what counts is whether balanceDone is
    // set, not whether a balance was tried.
    EXPECT_EQ(boxes.texts.back(), "请先进行热平衡");
    EXPECT_EQ(dialog.lastSelection(), nullptr);
}

TEST(HeatBalanceDialog, GasInletVolumeFlowIsHandedOverInKilogramsPerHour)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    HeatBalanceCase& c = dialog.balanceCase();
    c.flow1 = 2;
    c.gasDensity1 = 3;
    c.balanceDone = true;  // as after a balance
    // Puts the record into the controls. Without this, the commit that comes with calculating
    // would read the old field text back over the flow of 2.
    dialog.refresh();
    click(&dialog, "1097");
    choose(child<QComboBox>(&dialog, "1056"), "m^3/h");
    click(&dialog, "1092");
    CSelectionDlg* selection = dialog.lastSelection();
    ASSERT_NE(selection, nullptr) << boxes.texts.join('|').toStdString();
    // 2 m³/h at a gas density of 3 kg/m³ makes 6 kg/h. The gas density applies because the inlet
    // was switched to gas above.
    EXPECT_FLOAT_EQ(selection->selectionCase().massFlowPerUnit1, 6.0f);
    // Deleted by hand, before the balance dialog that opened it goes out of scope.
    delete selection;
}

TEST(HeatBalanceDialog, CommitRefusesTextThatIsNotANumber)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    type(child<QLineEdit>(&dialog, "1067"), "abc");
    EXPECT_FALSE(dialog.commit());
    // Runs the event loop for a moment, so that a message opened after commit() has returned is
    // counted as well.
    QTest::qWait(60);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.back(), "请输入一个数字：单台压力降");
    EXPECT_EQ(dialog.balanceCase().allowedPressureDrop1, 50.0f) << "the field keeps its value";
    EXPECT_EQ(child<QLineEdit>(&dialog, "1067")->text(), "abc");
}

// A typo ends the command: nothing typed is lost, and the first bad field in
// the order of the exchange holds the focus with its text selected.
TEST(HeatBalanceDialog, ATypoEndsTheCommandAndKeepsWhatWasTyped)
{
    MessageBoxWatcher boxes;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    // Focus and selection are checked after each command, so the dialog should be the active
    // window before the typing starts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    click(&dialog, "1108");  // balanced once, so that 计算 reaches its commit
    ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
    auto* inlet1 = child<QLineEdit>(&dialog, "1059");
    auto* drop2 = child<QLineEdit>(&dialog, "1035");
    auto* series = child<QLineEdit>(&dialog, "1064");
    type(child<QLineEdit>(&dialog, "1012"), "42000");
    type(series, "2x");   // later in the exchange
    type(inlet1, "12o");  // the first bad field
    type(drop2, "55");
    // Reads the four fields afresh at each call. 1012 holds a valid number, which shows that good
    // entries beside a bad one survive too.
    const auto typedTexts = [&] {
        return QStringList{child<QLineEdit>(&dialog, "1012")->text(), inlet1->text(), drop2->text(), series->text()};
    };
    const QStringList typed{"42000", "12o", "55", "2x"};

    struct Command {
        const char* name;
        std::function<void()> run;
    };
    // The commands run one after another on the same typed texts. That works only because each is
    // refused without changing anything, so the next starts from the same state.
    const Command commands[] = {
        {"热平衡", [&] { click(&dialog, "1108"); }},
        {"计算", [&] { EXPECT_FALSE(dialog.calculate()); }},
        {"关闭", [&] { click(&dialog, "1"); }},
        {"untick 出口温度", [&] { click(&dialog, "1007"); }},
        {"《", [&] { click(&dialog, "1027"); click(&dialog, "1028"); }},
    };
    // The list is cleared each time, so the comparison demands exactly one message per command,
    // although two fields are bad. The last command makes two clicks and still may give only one.
    for (const Command& c : commands) {
        boxes.texts.clear();
        c.run();
        QTest::qWait(60);
        EXPECT_EQ(boxes.texts, QStringList{"请输入一个数字：进口温度"}) << c.name;
        EXPECT_EQ(typedTexts(), typed) << c.name;
        EXPECT_EQ(dialog.focusWidget(), inlet1) << c.name;
        EXPECT_EQ(inlet1->selectedText(), "12o") << c.name;
        EXPECT_TRUE(dialog.isVisible()) << c.name;
        EXPECT_EQ(dialog.lastSelection(), nullptr) << c.name;
    }
    EXPECT_TRUE(child<QCheckBox>(&dialog, "1007")->isChecked()) << "the untick did not happen";
    // The commit fails before the untick takes effect. Had it gone through, the outlet would be
    // zeroed and the count would be 4.
    EXPECT_EQ(dialog.balanceCase().outletTemp1, 90.0f);
    EXPECT_EQ(dialog.balanceCase().conditionCount, 5);

    // Mended, the same command runs on what was typed.
    type(inlet1, "125");
    // The second bad field has to be mended as well, or the exchange would stop there next.
    type(series, "1");
    click(&dialog, "1108");
    EXPECT_EQ(dialog.balanceCase().inletTemp1, 125.0f);
    // 42000 and 55 were typed before the refused commands and not retyped, so finding them in the
    // record shows that they were kept.
    EXPECT_EQ(dialog.balanceCase().flow1, 42000.0f);
    EXPECT_EQ(dialog.balanceCase().allowedPressureDrop2, 55.0f);
}

TEST(HeatBalanceDialog, TemperatureDiagram)
{
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    auto* box = child<QGroupBox>(&dialog, "1096");
    const QPoint origin = box->mapTo(&dialog, QPoint(0, 0));
    // The points probed below reach x 119 and y 115 within the box, so a smaller box would put
    // them outside the diagram.
    ASSERT_GE(box->width(), 121);
    ASSERT_GE(box->height(), 119);

    // 120/90 and 60/80, counter-current: the red line ends at y 70, the blue
    // line at y 81 on the left.
    QImage image = dialog.grab().toImage();
    // The expected points fit a scale with the hot inlet at y 35 and the cold inlet at y 105, or
    // 70 pixels for 60 ℃. 90 ℃ then falls at 105 - 30 * 70 / 60 = 70, and 80 ℃ at about 81.
    EXPECT_TRUE(near(image, origin, 32, 36, isRed));
    EXPECT_TRUE(near(image, origin, 108, 69, isRed));
    // Six pixels below the expected end, well beyond the one pixel that near() allows, so a line
    // ending too low would be noticed.
    EXPECT_FALSE(near(image, origin, 108, 75, isRed));
    EXPECT_TRUE(near(image, origin, 108, 104, isBlue));
    EXPECT_TRUE(near(image, origin, 32, 81, isBlue));
    EXPECT_FALSE(near(image, origin, 32, 87, isBlue));
    // The axes do not slope, so their pixels are checked exactly, without the tolerance of near().
    EXPECT_EQ(image.pixel(origin + QPoint(20, 60)), qRgb(0, 0, 0)) << "the y axis";
    EXPECT_EQ(image.pixel(origin + QPoint(70, 115)), qRgb(0, 0, 0)) << "the x axis";

    // Co-current: the blue line runs from the lower left to (110, 81).
    auto* coCurrent = child<QRadioButton>(&dialog, "1003");
    // Clicks on the indicator at the left edge; the middle of a wide radio button can lie outside
    // the part that reacts.
    QTest::mouseClick(coCurrent, Qt::LeftButton, {}, QPoint(6, coCurrent->height() / 2));
    ASSERT_TRUE(coCurrent->isChecked());
    image = dialog.grab().toImage();
    EXPECT_TRUE(near(image, origin, 32, 104, isBlue));
    EXPECT_TRUE(near(image, origin, 108, 81, isBlue));

    // Equal whole parts of the inlets: only the axes.
    dialog.balanceCase().inletTemp2 = 120.5f;
    image = dialog.grab().toImage();
    // Covers x 21 to 119 and y 16 to 113, which leaves out the axes at x 20 and y 115. 120.5 cut
    // to 120 equals the other inlet, so there is no temperature span left to scale the lines by.
    const QRect area(origin + QPoint(21, 16), QSize(99, 98));
    EXPECT_EQ(countColour(image, area, isRed), 0);
    EXPECT_EQ(countColour(image, area, isBlue), 0);
    EXPECT_EQ(image.pixel(origin + QPoint(20, 60)), qRgb(0, 0, 0));

    // Balanced steam, 170 ℃ in, saturated at 151.8 ℃, 90 ℃ out: the hot
    // line runs level at the saturation temperature (y 47) and the
    // saturation is marked and labelled in its own colour.
    HeatBalanceCase& c = dialog.balanceCase();
    // The record is filled in as a finished balance would leave it. The diagram is painted from
    // the record, so grabbing the dialog is enough and no refresh is needed.
    c.inletPhase1 = kPhaseCodeGas;
    c.inletTemp1 = 170;
    c.outletTemp1 = 90;
    c.inletTemp2 = 60;
    c.outletTemp2 = 80;
    c.saturationTemp1 = 151.8f;
    c.heatLoad = 1341;
    c.condensingLoad1 = 1195;
    c.gasSpecificHeat1 = 2.2f;
    c.latentHeat1 = 2108;
    c.flowArrangement = 1;
    c.balanceDone = true;
    image = dialog.grab().toImage();
    // The span is now 110 ℃ over 70 pixels, so 151.8 ℃ falls at 105 - 91.8 * 70 / 110, about 47. A
    // straight line from 170 to 90 ℃ would pass near y 60 here, which the next check rules out.
    EXPECT_TRUE(near(image, origin, 70, 47, isRed));
    EXPECT_FALSE(near(image, origin, 70, 60, isRed));
    // High red and high green with little blue. isRed() wants green below 80, so no pixel can
    // count as both.
    const auto isSaturation = [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 170 && qBlue(p) < 90; };
    // The area ends at y 44, above the saturation line at y 47, so the line itself cannot make up
    // the ten pixels.
    EXPECT_GT(countColour(image, QRect(origin + QPoint(24, 33), QSize(94, 12)), isSaturation), 10) << "the label";
    EXPECT_TRUE(near(image, origin, 24, 47, isSaturation)) << "the saturation line";
}

TEST(HeatBalanceDialog, OtherMediumAdoptedAndCancelled)
{
    MessageBoxWatcher boxes;
    MediumEditorAnswer editor;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    auto* medium1 = child<QComboBox>(&dialog, "1050");
    editor.name = QStringLiteral("乙二醇");
    choose(medium1, "其它");
    // The same name is adopted a second time on purpose: the list does not merge duplicates, so it
    // grows from two entries to four.
    choose(medium1, "其它");
    EXPECT_EQ(editor.shown, 2);
    ASSERT_EQ(medium1->count(), 4);
    EXPECT_EQ(medium1->itemText(2), "乙二醇");
    EXPECT_EQ(medium1->itemText(3), "乙二醇") << "listed twice";
    EXPECT_EQ(medium1->currentText(), "乙二醇");
    EXPECT_EQ(dialog.balanceCase().mediumName1, "乙二醇");
    // A name without samples is still adopted, and without a message, as the last check of the
    // test confirms.
    EXPECT_EQ(dialog.balanceCase().liquidSamples1.count, 0) << "no samples of that name in the seed";

    // Back to 水, then 其它 cancelled on circuit 2: 水 stays and is reloaded.
    choose(medium1, "水");
    EXPECT_GT(dialog.balanceCase().liquidSamples1.count, 1);
    auto* medium2 = child<QComboBox>(&dialog, "1051");
    child<QLineEdit>(&dialog, "1060")->setText("65");  // typed, not committed
    editor.adopt = false;
    // Choosing a medium fills the controls from the record instead of committing them first, so
    // the uncommitted 65 gives way to 60 even though the editor is cancelled.
    choose(medium2, "其它");
    EXPECT_EQ(editor.shown, 3);
    // Cancelling adds no entry and does not leave 其它 as the current one.
    EXPECT_EQ(medium2->count(), 2);
    EXPECT_EQ(medium2->currentText(), "水");
    EXPECT_EQ(dialog.balanceCase().mediumName2, "水");
    EXPECT_GT(dialog.balanceCase().liquidSamples2.count, 1);
    EXPECT_EQ(child<QLineEdit>(&dialog, "1060")->text(), "60") << "the controls show the record again";
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('|').toStdString();
}

TEST(HeatBalanceDialog, EachCircuitShowsItsMediumsRange)
{
    MessageBoxWatcher boxes;
    MediumEditorAnswer editor;
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    auto* range1 = child<QLabel>(&dialog, "mediumRange1");
    auto* range2 = child<QLabel>(&dialog, "mediumRange2");
    EXPECT_EQ(range1->text(), "5 … 200 ℃");
    EXPECT_EQ(range2->text(), "5 … 200 ℃");
    // The two temperatures belong to the two pressures: 99.6059 ℃ at 0.1 MPa and 212.377 ℃ at 2
    // MPa.
    EXPECT_EQ(range1->toolTip(), "气态：0.1 … 2 MPa（99.6059 … 212.377 ℃）") << "the steam rows of circuit 1";

    editor.name = QStringLiteral("乙二醇水溶液30%");
    choose(child<QComboBox>(&dialog, "1050"), "其它");
    // The label uses the true minus sign, not the hyphen of the keyboard, so the expected text
    // must as well.
    EXPECT_EQ(range1->text(), "−13 … 100 ℃");
    EXPECT_TRUE(range1->toolTip().isEmpty()) << "no vapour rows";
    auto* medium1 = child<QComboBox>(&dialog, "1050");
    ASSERT_NE(medium1->lineEdit(), nullptr);
    EXPECT_LE(medium1->fontMetrics().horizontalAdvance(medium1->currentText()), medium1->lineEdit()->width())
        << "the whole name shows";
    editor.name = QStringLiteral("丙二醇水溶液50%");
    choose(child<QComboBox>(&dialog, "1051"), "其它");
    EXPECT_EQ(range2->text(), "−31 … 100 ℃");
    editor.name = QStringLiteral("乙二醇");
    choose(child<QComboBox>(&dialog, "1051"), "其它");
    // Without liquid samples there is no range to give, and the label says so instead of keeping
    // the range of the previous medium.
    EXPECT_EQ(range2->text(), "无液态参数");
    EXPECT_EQ(editor.shown, 3);

    // Below the glycol's range the balance refuses with its message, as for
    // water (-14 ℃: the first sample, above the freezing point, below -13).
    choose(child<QComboBox>(&dialog, "1051"), "水");
    EXPECT_EQ(range2->text(), "5 … 200 ℃");
    child<QLineEdit>(&dialog, "1059")->setText("12");
    child<QLineEdit>(&dialog, "1061")->setText("-14");
    // The texts were set without a commit, so the balance has to read them itself. The inlet of 12
    // ℃ is within −13 to 100 ℃, and only the outlet is too cold, by one degree.
    EXPECT_FALSE(dialog.heatBalance());
    EXPECT_EQ(boxes.texts, QStringList{"回路一输入或输出温度超出介质范围"});
}

TEST(HeatBalanceDialog, EachSelectionCommandOpensItsOwnDialog)
{
    CMainFrame frame;
    QAction* selection = frame.action(kCmdSelection);
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(selection->isEnabled());
    selection->trigger();
    CHeatBalanceDlg* first = frame.lastHeatBalance();
    // A second trigger must not bring back the first dialog; lastHeatBalance() then gives the
    // newer one, so the first pointer is fetched before it.
    selection->trigger();
    CHeatBalanceDlg* second = frame.lastHeatBalance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr) << "without owner";
    EXPECT_FALSE(first->isModal());
    // Holds only if the earlier tests have left no balance dialog behind, since the search covers
    // the whole application.
    EXPECT_EQ(balanceDialogs().size(), 2);
    type(child<QLineEdit>(first, "1012"), "1234");
    first->commit();
    EXPECT_EQ(first->balanceCase().flow1, 1234.0f);
    EXPECT_EQ(second->balanceCase().flow1, 50000.0f) << "each with its own case";
    // With no parent widget to delete them, the test has to do it; otherwise they would turn up in
    // later searches.
    delete first;
    delete second;
}

TEST(HeatBalanceDialog, CloseCommitsAndHides)
{
    CHeatBalanceDlg dialog(seedSource());
    dialog.show();
    type(child<QLineEdit>(&dialog, "1067"), "40");
    click(&dialog, "1");
    // Closing only hides the dialog here, so its record can still be read for the committed 40.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.balanceCase().allowedPressureDrop1, 40.0f);
}

// The whole road: 选型 → default duty → 热平衡 → 计算 → BR0.5 → 设计 →
// 生成计算单 → save gives the batch tool's project file byte for byte.
