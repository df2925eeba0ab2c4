// The English interface: every window of the program walked under the
// offscreen platform shows no Chinese but the data, and the language chosen
// in the menu changes the main window at once.
#include "data/SqlReferenceData.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/controls/CListCtrlCl.h"
#include "gui/maintenance/CMediumDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "gui/selection/CCorrectionDlg.h"
#include "gui/selection/CProfileWnd.h"
#include "gui/selection/CSelectionDlg.h"
#include "gui/tools/CUnitConvertDlg.h"
#include "sheet/Language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <algorithm>

using namespace kordel;
using namespace kordel::gui;
using namespace kordel::test;

namespace {

// The finder takes its names from this source and the medium and plate editors are opened on it
// too, so the names those two show are among the ones taken out of their texts.
data::DataSource seedSource()
{
    return data::DataSource::embedded(QStringLiteral(KORDEL_BIN_DIR));
}

// The language installed for one test; Chinese again after it.
struct LanguageFor {
    // The install reports by its return value, where empty means success. A constructor cannot
    // hold an ASSERT, so a failed install is recorded as a failure and the test body still runs.
    explicit LanguageFor(sheet::Language language)
    {
        EXPECT_TRUE(sheet::installLanguage(language, QStringLiteral(KORDEL_BIN_DIR)).isEmpty());
    }
    // The language belongs to the whole process. The destructor also runs when an ASSERT leaves
    // the test early, so the next test starts in Chinese either way.
    ~LanguageFor() { sheet::installLanguage(sheet::Language::Chinese, QStringLiteral(KORDEL_BIN_DIR)); }
};

// The names the reference data stores, which no language changes: media
// (and the phases of their samples), plate models with their manufacturers,
// channel kinds and resistance classes, plate and gasket materials.
QStringList dataNames()
{
    data::SqlReferenceData data(seedSource());
    QStringList names;
    // Empty fields are passed over, and fromStdString reads the stored bytes as UTF-8, the form
    // the widgets' texts are compared in.
    const auto add = [&names](const std::string& s) {
        if (!s.empty())
            names << QString::fromStdString(s);
    };
    for (const auto& m : data.mediumSamples().rows) {
        add(m.name);
        add(m.phase);
    }
    for (const auto& p : data.plateModels().rows) {
        add(p.model);
        add(p.manufacturer);
        add(p.resistanceClass);
    }
    for (const auto& p : data.plateMaterials().rows)
        add(p.name);
    for (const auto& g : data.gasketMaterials().rows)
        add(g.name);
    // A manufacturer or a phase can stand in several rows. One entry is enough, because taking a
    // name out of a text removes each occurrence of it.
    names.removeDuplicates();
    // The longest first, so that a name inside another one goes with it.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return names;
}

// The ranges cover CJK punctuation and full-width forms besides the characters themselves, so a
// left-over 。 (U+3002) or ： (U+FF1A) counts as Chinese. A sign such as ℃ (U+2103) lies outside
// them and passes. The static is compiled once and shared by all checks.
const QRegularExpression& cjk()
{
    static const QRegularExpression re(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3300}-\\x{33ff}\\x{3400}-\\x{4dbf}\\x{4e00}-\\x{9fff}"
                       "\\x{f900}-\\x{faff}\\x{ff00}-\\x{ffef}]"));
    return re;
}

// The texts of a window that still hold Chinese once the data in them is
// taken out, each with where it stands.
class ChineseFinder {
public:
    // Filled over the whole walk and looked at once at the end, so a single run lists all texts
    // still to be translated instead of stopping at the first.
    QStringList found;

    void text(const QString& where, const QString& value)
    {
        // The order of m_data matters here. Were 水 and 乙二醇水溶液30% both in the data, taking out 水
        // first would leave 乙二醇溶液30%, which matches no name any more and would be reported. The
        // copy keeps the value whole for the report.
        QString rest = value;
        for (const QString& name : m_data)
            rest.remove(name);
        if (rest.contains(cjk()))
            found << where + QStringLiteral(": ") + value;
    }

    void actions(const QString& where, const QList<QAction*>& list)
    {
        // The test goes by the prefix of the object name: languageEnglish and languageChinese are
        // passed over, while an action named languageMenu, which shares the prefix, is still
        // checked and its submenu entered.
        for (QAction* a : list) {
            // The languages are named each in its own language.
            if (a->objectName().startsWith(QLatin1String("language")) && a->objectName() != QLatin1String("languageMenu"))
                continue;
            text(where + QStringLiteral(" action"), a->text());
            text(where + QStringLiteral(" tip"), a->toolTip());
            text(where + QStringLiteral(" status tip"), a->statusTip());
            // Submenus are reached by recursion without being opened. The path grows with each
            // title, so a finding reads like "… > &File action: text".
            if (QMenu* menu = a->menu())
                actions(where + QStringLiteral(" > ") + a->text(), menu->actions());
        }
    }

    void window(QWidget* w)
    {
        const QString name = QString::fromLatin1(w->metaObject()->className());
        text(name + QStringLiteral(" title"), w->windowTitle());
        // findChildren gives descendants only, so the window itself is put in front to have its
        // own tip checked. A child that is hidden within the window is skipped, since the user
        // cannot see its texts at this moment; a state that shows it needs another walk.
        QList<QWidget*> widgets = w->findChildren<QWidget*>();
        widgets.prepend(w);
        for (QWidget* c : widgets) {
            if (c != w && !c->isVisibleTo(w))
                continue;
            const QString where = name + QStringLiteral("/") + c->objectName() + QStringLiteral(" ") +
                                  QString::fromLatin1(c->metaObject()->className());
            text(where + QStringLiteral(" tip"), c->toolTip());
            if (auto* l = qobject_cast<QLabel*>(c))
                text(where, l->text());
            if (auto* b = qobject_cast<QAbstractButton*>(c))
                text(where, b->text());
            if (auto* g = qobject_cast<QGroupBox*>(c))
                text(where, g->title());
            if (auto* e = qobject_cast<QLineEdit*>(c))
                text(where, e->text());
            if (auto* combo = qobject_cast<QComboBox*>(c)) {
                // The current text is checked apart from the items because an editable box can
                // hold a text that is none of them.
                text(where, combo->currentText());
                for (int i = 0; i < combo->count(); ++i)
                    text(where, combo->itemText(i));
            }
            if (auto* list = qobject_cast<QListWidget*>(c))
                for (int i = 0; i < list->count(); ++i)
                    text(where, list->item(i)->text());
            if (auto* table = qobject_cast<QTableWidget*>(c)) {
                for (int col = 0; col < table->columnCount(); ++col) {
                    // Asking the model gives a heading for columns without a header item as well.
                    // In the cells below, item() is null where none was set, hence the check.
                    text(where + QStringLiteral(" heading"),
                         table->model()->headerData(col, Qt::Horizontal).toString());
                    for (int row = 0; row < table->rowCount(); ++row)
                        if (QTableWidgetItem* item = table->item(row, col))
                            text(where, item->text());
                }
            }
            // Menu entries are actions and not child widgets, so the loop over the children would
            // miss them; the bars pass them on here. A text reached by two routes is listed twice,
            // which does no harm because the test only asks whether the list is empty.
            if (auto* bar = qobject_cast<QMenuBar*>(c))
                actions(where, bar->actions());
            if (auto* tools = qobject_cast<QToolBar*>(c))
                actions(where, tools->actions());
            if (auto* status = qobject_cast<QStatusBar*>(c))
                text(where, status->currentMessage());
        }
        actions(name, w->actions());
    }

private:
    QStringList m_data = dataNames();
};

// The command line program calculates the example and writes the project, so the main window has a
// real sheet to show. The file lives in the caller's temporary directory and goes with it; the
// caller therefore declares the directory before the frame that opens the file.
QString exampleProject(const QTemporaryDir& dir)
{
    QProcess p;
    const QString hxs = dir.filePath("example.HXS");
    p.start(QStringLiteral(KORDEL_CLI), {"run", QStringLiteral(KORDEL_EXAMPLES_DIR "/district-heating-sheet.json"), "--hxs", hxs});
    p.waitForFinished(60000);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return hxs;
}

// Finds a window that a click has opened without handing it back. Only a visible one counts, so a
// dialog closed earlier but not yet destroyed is not taken for the new one. Returns null when
// there is none, which callers check.
template <class T>
T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

}  // namespace

TEST(EnglishInterface, EveryWindowShowsNoChineseButTheData)
{
    // Declared first and so destroyed last: the windows below are built after English is
    // installed, and Chinese returns only when the local ones are gone.
    LanguageFor english(sheet::Language::English);
    MessageBoxWatcher boxes;
    ChineseFinder finder;
    QTemporaryDir dir;

    CMainFrame frame;
    ASSERT_TRUE(frame.openProject(exampleProject(dir), false));
    frame.show();
    finder.window(&frame);

    CAboutDlg about(&frame);
    about.show();
    finder.window(&about);

    // The converter with each quantity chosen in turn: every unit listed.
    CUnitConvertDlg units(&frame);
    units.show();
    auto* quantities = child<QComboBox>(&units, "1145");
    for (int i = 0; i < quantities->count(); ++i) {
        // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(). It
        // is emitted by hand so that a handler on that signal lists the units of this quantity
        // before the walk.
        quantities->setCurrentIndex(i);
        emit quantities->activated(i);
        finder.window(&units);
    }

    // 选型: the heat balance of a duty, the heating estimate, then 计算 opens
    // the selection dialog, which rates a pack and designs every model.
    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    ASSERT_NE(balance, nullptr);
    // Only the first pair names its type; the braces after it take the same one, a pair of C
    // strings with control id and text.
    for (const auto& [id, value] : {std::pair{"1012", "30000"}, {"1059", "110"}, {"1061", "70"}, {"1060", "50"},
                                    {"1062", "65"}, {"1067", "60"}, {"1035", "40"}, {"1068", "10"}})
        child<QLineEdit>(balance, id)->setText(QString::fromLatin1(value));
    // The dialog is walked after each of the two results, so a text that appears with only one of
    // them is seen too.
    click(balance, "1108");
    finder.window(balance);
    click(balance, "1027");
    finder.window(balance);
    click(balance, "1028");
    click(balance, "1092");
    // The click leaves the new dialog to be looked up. If it did not open, the texts of the
    // message boxes go into the failure, as they may say why.
    auto* selection = topLevel<CSelectionDlg>();
    ASSERT_NE(selection, nullptr) << boxes.texts.join('|').toStdString();
    choose(child<QComboBox>(selection, "1070"), "BKB0.6");
    child<QLineEdit>(selection, "1019")->setText("29");
    child<QLineEdit>(selection, "1013")->setText("1");
    child<QLineEdit>(selection, "1014")->setText("1");
    EXPECT_TRUE(selection->check()) << boxes.texts.join('|').toStdString();
    finder.window(selection);
    click(selection, "IDC_BUTTON_PROFILE");
    auto* profile = topLevel<CProfileWnd>();
    ASSERT_NE(profile, nullptr);
    finder.window(profile);
    profile->close();
    selection->autoDesign();
    // Makes sure the design has filled the table; an empty one would pass the walk without any row
    // having been checked.
    EXPECT_GT(selection->resultsList()->rowCount(), 3);
    finder.window(selection);
    selection->close();
    balance->close();

    CCorrectionDlg correction(1.5f, 0.4f, 0.9f, &frame);
    correction.show();
    finder.window(&correction);

    CMediumDlg medium(seedSource(), &frame);
    medium.show();
    // Picking a medium fills the sample table, so its cells take part in the walk. With no medium
    // listed the editor is walked as it opened.
    if (auto* media = child<QListWidget>(&medium, "1055"); media->count() > 0)
        media->setCurrentRow(0);
    finder.window(&medium);

    CPlateParamDlg plates(seedSource(), &frame);
    plates.show();
    finder.window(&plates);

    // The engine's messages: a refusal of the selection (the gasket's limit,
    // a message with a number between its constants) and of the balance.
    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* refused = frame.lastHeatBalance();
    ASSERT_NE(refused, nullptr);
    // 160 lies above the 150 named in the message expected below, so the balance itself can go
    // through and the selection has a limit to refuse.
    child<QLineEdit>(refused, "1059")->setText("160");
    child<QLineEdit>(refused, "1061")->setText("100");
    click(refused, "1108");
    click(refused, "1092");
    // Runs the event loop for a moment, so that what the click has queued is done before a
    // selection dialog is looked for and closed.
    QTest::qWait(100);
    if (auto* s = topLevel<CSelectionDlg>())
        s->close();
    // The other field still holds 100, so the pair is now 40 and 100, the reverse of the order in
    // the accepted duty (110 and 70). This is the case for the balance's own refusal.
    child<QLineEdit>(refused, "1059")->setText("40");
    click(refused, "1108");
    QTest::qWait(100);
    refused->close();
    // Without the boxes the loop below would check nothing and pass. The texts and captions are
    // kept in step, so one index serves both.
    ASSERT_GE(boxes.texts.size(), 2);
    EXPECT_TRUE(std::any_of(boxes.texts.begin(), boxes.texts.end(),
                            [](const QString& t) { return t.startsWith("The gasket's temperature limit is 150"); }))
        << boxes.texts.join('|').toStdString();
    for (int i = 0; i < boxes.texts.size(); ++i) {
        finder.text(QStringLiteral("message box"), boxes.texts[i]);
        finder.text(QStringLiteral("message box title"), boxes.captions[i]);
    }

    EXPECT_TRUE(finder.found.isEmpty())
        << "Texts without English (run `cmake --build build --target update_translations` and give each its "
           "translation in translations/kordel_en.ts):\n"
        << finder.found.join('\n').toStdString();
}

TEST(EnglishInterface, TheMenuSwitchesTheMainWindowAtOnceAndStoresTheChoice)
{
    // The test switches the language itself. Should an ASSERT end it while English is installed,
    // this guard still puts Chinese back.
    LanguageFor chinese(sheet::Language::Chinese);
    MessageBoxWatcher boxes;
    CMainFrame frame;
    frame.show();
    // Reads the titles anew at each call, so the same lambda serves before and after a switch. The
    // callers use value() and mid(), which give an empty result instead of running past the end if
    // a menu is missing.
    const auto menuTitles = [&frame] {
        QStringList titles;
        for (QAction* a : frame.menuBar()->actions())
            titles << a->text();
        return titles;
    };
    ASSERT_EQ(menuTitles().value(0), "文件(&F)");
    // A selection window open keeps its language until it is opened again,
    // and says so.
    frame.action(kCmdSelection)->trigger();
    CHeatBalanceDlg* balance = frame.lastHeatBalance();
    ASSERT_NE(balance, nullptr);

    frame.findChild<QAction*>("languageEnglish")->trigger();
    EXPECT_EQ(sheet::currentLanguage(), sheet::Language::English);
    EXPECT_EQ(menuTitles().mid(0, 3), QStringList({"&File", "&Edit", "&View"}));
    EXPECT_EQ(frame.action(kCmdSaveXls)->text(), "Save as XLS");
    EXPECT_EQ(frame.action(kCmdSave)->statusTip(), "Save");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Ready");
    // A QSettings made on the spot reads the stored setting, which shows that the choice is kept
    // beyond the frame.
    EXPECT_EQ(QSettings().value("Interface/Language").toString(), "en");
    EXPECT_TRUE(frame.findChild<QAction*>("languageEnglish")->isChecked());
    EXPECT_EQ(boxes.texts.value(0), "The selection windows that are open change to the new language when they are opened again.");
    // Closed before the switch back, so that no selection window is open then. This is why the
    // count of boxes stays at 1 at the end.
    balance->close();

    // A window opened now is English.
    CAboutDlg about(&frame);
    EXPECT_EQ(about.windowTitle(), "About Kordel");

    frame.findChild<QAction*>("languageChinese")->trigger();
    EXPECT_EQ(menuTitles().value(0), "文件(&F)");
    EXPECT_EQ(frame.statusBar()->currentMessage(), "就绪");
    EXPECT_EQ(QSettings().value("Interface/Language").toString(), "zh");
    EXPECT_EQ(boxes.texts.size(), 1) << "no selection window open";
}

// The refusal ends the whole program, so it is tried in a process of its own and judged by exit
// code and error output.
TEST(EnglishInterface, TheProgramRefusesALanguageItDoesNotSpeak)
{
    QTemporaryDir config;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // On Unix QSettings looks under this directory, so neither the language stored by the user nor
    // one stored by another test plays a part.
    env.insert("XDG_CONFIG_HOME", config.path());
    p.setProcessEnvironment(env);
    // The project named here is not created: the bad language must be refused whatever the file
    // argument is.
    p.start(QStringLiteral(KORDEL_GUI), {"x.HXS", "--lang", "fr"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(p.readAllStandardError().contains("--lang takes en or zh"));
}
