/*
 * Runs the main frame inside the test process and the finished program as a child process, and
 * checks what each leaves behind. Project files come from the batch tool, run on a small duty, so
 * opening and exporting work on real sheets. Modal message boxes block their caller, so each
 * answer is armed before the call that raises the box. Child processes get their platform, and
 * where needed their data or configuration folder, through the environment, and are judged by exit
 * status, output and files.
 */
#include "gui/app/CMainFrame.h"
#include "gui/app/DesktopRegistration.h"
#include "gui/app/GuiDialogs.h"
#include "gui/sheet/CCorvaneDoc.h"
#include "gui/sheet/CCorvaneView.h"
#include "sheet/ProjectFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "GuiTestKit.h"

#include <memory>

using namespace kordel;
using namespace kordel::gui;

namespace {

// A sheet as the batch tool generates it for an example duty, saved as a
// project file in dir.
QString exampleProject(const QTemporaryDir& dir, const char* customer = "城东供热站")
{
    const QString duty = dir.filePath("duty.json");
    QFile f(duty);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The customer goes into the JSON text unescaped, so it must hold no quote or backslash. "A&B
    // <1>" passes, as none of its characters is special inside a JSON string.
    f.write(QStringLiteral(R"({"selection": {"modelName": "BKB0.6", "plateCountMedium": 21, "passes1": 1,
                               "passes2": 1, "providedArea": 12, "customer": "%1"},
                               "steps": ["balance", "check", "sheet"]})")
                .arg(QString::fromUtf8(customer))
                .toUtf8());
    // Closing flushes the duty to disk before the batch tool opens it by name.
    f.close();
    const QString hxs = dir.filePath("example.HXS");
    QProcess p;
    p.start(QStringLiteral(KORDEL_CLI), {"run", duty, "--hxs", hxs});
    p.waitForFinished(60000);
    // A failed run is recorded but does not stop the caller, which still receives the path and
    // fails later on opening it. The name is the same on every call, so a second project in one
    // folder would land on the first.
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return hxs;
}


// Samples every second pixel of every second row, about a quarter of the image, so a one-pixel
// horizontal line on an odd row counts nothing. The result is good for "none" or "plenty", not as
// an exact number.
int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 100)
                ++n;
    return n;
}

}  // namespace

TEST(MainFrame, MenusAcceleratorsAndCommandNumbers)
{
    CMainFrame frame;
    struct Entry {
        int command;
        const char* text;
        const char* keys;  // all shortcuts, "; "-separated
        bool enabled;
    };
    // Texts include the tab and the key hint shown in the menu, while the keys column lists the
    // shortcuts really bound, so the two are checked apart.
    const Entry entries[] = {
        {kCmdNew, "新建(&N)\tCtrl+N", "Ctrl+N", true},
        {kCmdOpen, "打开(&O)...\tCtrl+O", "Ctrl+O", true},
        {kCmdSave, "保存(&S)\tCtrl+S", "Ctrl+S", true},
        {kCmdSaveAs, "另存为(&A)...", "", true},
        {kCmdPrint, "打印(&P)...\tCtrl+P", "Ctrl+P", true},
        {kCmdPrintPreview, "打印预览(&V)", "", true},
        {kCmdPrintSetup, "打印设置(&R)...", "", true},
        {kCmdRecentFile, "最近文件", "", false},
        {kCmdExit, "退出(&X)", "", true},
        {kCmdUndo, "撤消(&U)\tCtrl+Z", "Ctrl+Z; Alt+Backspace", false},
        {kCmdCut, "剪切(&T)\tCtrl+X", "Ctrl+X; Shift+Del", false},
        {kCmdCopy, "复制(&C)\tCtrl+C", "Ctrl+C; Ctrl+Ins", false},
        {kCmdPaste, "粘贴(&P)\tCtrl+V", "Ctrl+V; Shift+Ins", false},
        {kCmdToolBar, "工具栏(&T)", "", true},
        {kCmdStatusBar, "状态栏(&S)", "", true},
        {kCmdUnitConversion, "单位换算", "", true},
        {kCmdSaveXls, "另存XLS格式", "", true},
        {kCmdAbout, "关于 Kordel(&A)...", "", true},
        {kCmdNextPane, "", "F6", true},
        {kCmdPreviousPane, "", "Shift+F6", true},
    };
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        QAction* a = frame.action(e.command);
        // An assertion, because the next lines dereference the action.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(e.text));
        // The order of the shortcuts counts: undo must give "Ctrl+Z; Alt+Backspace", with Ctrl+Z
        // first.
        EXPECT_EQ(QKeySequence::listToString(a->shortcuts()), QString::fromUtf8(e.keys));
        EXPECT_EQ(a->isEnabled(), e.enabled);
    }
    QStringList top;
    for (QAction* a : frame.menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "选型", "板型参数", "", "小工具", "帮助(&H)"}));
    // The sixth top-level entry has an empty text, so only the command number in its data
    // identifies it.
    EXPECT_EQ(frame.menuBar()->actions()[5]->data().toInt(), int(kCmdEmpty));
    EXPECT_EQ(frame.windowTitle(), "FILE - Veltran-Kordel");
    QStringList panes;
    for (const char* name : {"大写", "数字", "滚动"})
        EXPECT_NE(frame.findChild<QWidget*>(QString::fromUtf8(name)), nullptr) << name;
}

TEST(MainFrame, OpensAProjectAndDrawsItsSheet)
{
    QTemporaryDir dir;
    const QString hxs = exampleProject(dir);
    CMainFrame frame;
    // Set before the window shows: a folder lacking the template makes the view raise a message
    // box, and no answer is armed here.
    frame.view()->setTemplateFolder(QStringLiteral(KORDEL_BIN_DIR));
    frame.resize(900, 700);
    frame.show();
    // The baseline has to be grabbed before the project opens; it is compared further down.
    const int blank = darkPixels(frame.view()->viewport()->grab().toImage());
    ASSERT_TRUE(frame.openProject(hxs, false));
    EXPECT_EQ(frame.view()->sheet().hasSheet, 1);
    EXPECT_EQ(frame.windowTitle(), "example.HXS - Veltran-Kordel");
    EXPECT_EQ(QString::fromStdString(frame.view()->sheet().sheetCase.customer), "城东供热站");
    const int drawn = darkPixels(frame.view()->viewport()->grab().toImage());
    EXPECT_EQ(blank, 0) << "before a sheet exists the view is blank";
    EXPECT_GT(drawn, 500) << "the sheet's lines and texts";

    // A truncated file is refused and the sheet stays as it was.
    QFile cut(dir.filePath("cut.HXS"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    QFile whole(hxs);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // The first 100 bytes are genuine, so the refusal has to come from what is missing after them.
    cut.write(whole.readAll().left(100));
    cut.close();
    EXPECT_FALSE(frame.openProject(cut.fileName(), false));
    // Sheet and title are both compared, since a failed open may change neither the data nor the
    // document's name.
    EXPECT_EQ(QString::fromStdString(frame.view()->sheet().sheetCase.customer), "城东供热站");
    EXPECT_EQ(frame.windowTitle(), "example.HXS - Veltran-Kordel");
}

TEST(MainFrame, MissingTemplateMessageAppearsOnce)
{
    QTemporaryDir empty;
    CMainFrame frame;
    frame.view()->setTemplateFolder(empty.path());
    QString text;
    // Armed before the window shows, as the box may come up with the first paint and would then
    // wait for an answer.
    test::AnswerNextMessageBox(QMessageBox::Ok, &text);
    frame.show();
    QTest::qWait(50);
    // repaint() paints at once, where two update() calls could merge into one. This gives the view
    // two more occasions to repeat the message.
    frame.view()->viewport()->repaint();
    frame.view()->viewport()->repaint();
    QTest::qWait(50);
    EXPECT_EQ(frame.view()->templateMessagesShown(), 1);
    EXPECT_EQ(text, "找不到date2数据库文件，请保证该文件和本程序在同一个目录中！");
}

TEST(MainFrame, ModifiedSheetIsNotLostOnClose)
{
    CMainFrame frame;
    frame.view()->setTemplateFolder(QStringLiteral(KORDEL_BIN_DIR));
    frame.show();
    // The sheet is only flagged as present, without a calculation; sheetGenerated() then has to
    // mark the document modified and put the star in the title.
    frame.view()->sheetForGeneration().hasSheet = 1;
    frame.view()->sheetGenerated();
    EXPECT_TRUE(frame.document()->isModified());
    EXPECT_EQ(frame.windowTitle(), "FILE* - Veltran-Kordel");

    QString question;
    test::AnswerNextMessageBox(QMessageBox::Cancel, &question);
    EXPECT_FALSE(frame.close()) << "cancel keeps the window";
    EXPECT_TRUE(question.contains("是否保存"));
    // The first answer was used up by the cancelled close, so the second close needs its own.
    test::AnswerNextMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(frame.close());
}

TEST(MainFrame, SpreadsheetExportIsXmlWithTheSheetsValues)
{
    QTemporaryDir dir;
    CMainFrame frame;
    frame.view()->setTemplateFolder(QStringLiteral(KORDEL_BIN_DIR));
    const QString xls = dir.filePath("sheet.xls");
    // An empty result means no error text, and having no sheet counts as that too, so the missing
    // file is checked separately.
    EXPECT_TRUE(frame.exportSpreadsheetTo(xls).isEmpty());
    EXPECT_FALSE(QFile::exists(xls)) << "no sheet, nothing written";

    EXPECT_EQ(frame.proposedSpreadsheetName(), "FILE.xls");
    const QString project = dir.filePath("换热站2.HXS");
    // The customer carries "&" and "<", which would break the XML if written unescaped; the new
    // file name checks a proposal that is not plain ASCII.
    ASSERT_TRUE(QFile::rename(exampleProject(dir, "A&B <1>"), project));
    ASSERT_TRUE(frame.openProject(project, false));
    EXPECT_EQ(frame.proposedSpreadsheetName(), QDir(dir.path()).filePath("换热站2.xls")) << "the extension dropped";
    ASSERT_TRUE(frame.exportSpreadsheetTo(xls).isEmpty());
    QFile f(xls);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QXmlStreamReader xml(bytes);
    QStringList cells;
    // atEnd() also turns true on a parse error, so the loop ends on broken XML and hasError()
    // afterwards tells the two apart.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::Characters)
            cells << xml.text().toString();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The reader returns decoded text, and contains() compares whole entries, so the customer must
    // come back as one complete piece of text.
    EXPECT_TRUE(cells.contains("A&B <1>"));
    EXPECT_TRUE(cells.contains(QString::fromStdString(frame.view()->sheet().sheetCase.designation)));
}

TEST(DesktopRegistration, SwitchesAndTheirFiles)
{
    struct Case {
        QStringList args;
        const char* expected;
    };
    // The cases pin three rules: the switch starts with "/" or "-", its case is ignored, and it
    // counts only as the last argument. A file before it is accepted, a file after it gives an
    // empty result.
    const Case cases[] = {
        {{"kordel", "/RegServer"}, "RegServer"},   {{"kordel", "-unregserver"}, "UnregServer"},
        {{"kordel", "-REGSERVER"}, "RegServer"},   {{"kordel", "/RegServer", "x.HXS"}, ""},
        {{"kordel", "RegServer"}, ""},             {{"kordel", "x.HXS"}, ""},
        {{"kordel", "x.HXS", "/RegServer"}, "RegServer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registrationSwitch(c.args), QString::fromLatin1(c.expected)) << c.args.join(' ').toStdString();

    QTemporaryDir data;
    const auto kordel = [&](const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Registration writes below this folder instead of the user's own data. Both calls share
        // it, so unregistering finds the files that registering made.
        env.insert("XDG_DATA_HOME", data.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KORDEL_SPLASH_MS", "0");
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KORDEL_GUI), args);
        p.waitForFinished(30000);
        return p.exitCode();
    };
    EXPECT_EQ(kordel({"/RegServer"}), 0);
    QFile desktop(data.filePath("applications/kordel.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    EXPECT_NE(entry.indexOf("MimeType=application/x-kordel-project;"), -1);
    EXPECT_NE(entry.indexOf("Exec="), -1);
    QFile mime(data.filePath("mime/packages/kordel.xml"));
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    const QByteArray types = mime.readAll();
    EXPECT_NE(types.indexOf("<glob pattern=\"*.HXS\"/>"), -1);
    EXPECT_NE(types.indexOf("<glob pattern=\"*.hxs\"/>"), -1);
    // The print switches open the project first; without such a printer the
    // program says so and ends with status 1.
    QTemporaryDir projects;
    const QString hxs = exampleProject(projects);
    QProcess print;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KORDEL_SPLASH_MS", "0");
    print.setProcessEnvironment(env);
    print.start(QStringLiteral(KORDEL_GUI), {"-pt", hxs, "NoSuchPrinter"});
    print.waitForFinished(30000);
    EXPECT_EQ(print.exitCode(), 1);
    EXPECT_NE(print.readAllStandardError().indexOf("no printer named \"NoSuchPrinter\""), -1);
    // The printer is missing here as well, so a complaint about the project shows that opening
    // comes first. Both runs end with 1, and only the error text separates them.
    print.start(QStringLiteral(KORDEL_GUI), {"-pt", projects.filePath("absent.HXS"), "NoSuchPrinter"});
    print.waitForFinished(30000);
    EXPECT_EQ(print.exitCode(), 1);
    EXPECT_NE(print.readAllStandardError().indexOf("cannot open the project"), -1);

    EXPECT_EQ(kordel({"-unregserver"}), 0);
    EXPECT_FALSE(QFile::exists(data.filePath("applications/kordel.desktop")));
    EXPECT_FALSE(QFile::exists(data.filePath("mime/packages/kordel.xml")));
}

// --version is answered before the application object exists: with a
// platform that cannot start, and wherever it stands, it prints the version,
// ends with 0 and touches no settings.
TEST(CommandLine, VersionPrintsBeforeAnythingStarts)
{
    QTemporaryDir config;
    for (const QStringList& args : {QStringList{"--version"}, QStringList{"x.HXS", "--version"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt aborts when it cannot load the named platform, so a normal end with status 0 shows
        // that no application object was built.
        env.insert("QT_QPA_PLATFORM", "no-such-platform");
        env.insert("XDG_CONFIG_HOME", config.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KORDEL_GUI), args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_EQ(p.readAllStandardOutput(), QByteArray("kordel " KORDEL_VERSION "\n"));
    }
    // Both runs used this folder, so one check after the loop covers them.
    EXPECT_TRUE(QDir(config.path()).isEmpty());
}

// After an upgrade the question names the backup; the button pressed decides.
TEST(ShippedDatabaseQuestion, TheButtonPressedDecides)
{
    const QString backup = QStringLiteral("/home/engineer/.local/share/Kordel/banpian.backup-2026-12-18-093015");
    for (const auto& [button, takes] : {std::pair{"改用新数据", true}, std::pair{"保留现有数据", false}}) {
        QString seen;
        QTimer timer;
        // The question blocks in its own event loop, so the timer looks for the box from inside
        // it, every 20 ms until a visible one has the wanted caption. If no button matched, the
        // question would stay open.
        QObject::connect(&timer, &QTimer::timeout, [&, text = QString::fromUtf8(button)] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    for (QAbstractButton* b : box->buttons())
                        if (b->text() == text) {
                            // The text is read and the timer stopped before the click, because the
                            // click ends the dialog and the box may not outlive it.
                            seen = box->text();
                            timer.stop();
                            b->click();
                        }
        });
        timer.start(20);
        EXPECT_EQ(askToTakeShippedDatabase(nullptr, backup), takes) << button;
        EXPECT_NE(seen.indexOf(backup), -1) << seen.toStdString();
    }
}
