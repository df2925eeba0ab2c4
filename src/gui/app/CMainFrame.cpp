/*
 * Builds the main window around a sheet view and its document, and routes menu, toolbar and key
 * commands to handlers. Commands are registered with a number and their untranslated text; the
 * toolbar and the signal connections find them by number, so the menus must be built first. A
 * language change rebuilds the visible texts from those stored sources. Opening and saving go
 * through the document, which reports failure as a non-empty error text, and success updates the
 * recent file list kept in the settings. Printing commands share one printer object, so choices
 * made in one print or page setup dialog carry over to the next print.
 */
#include "gui/app/CMainFrame.h"

#include "gui/app/CAboutDlg.h"
#include "gui/app/Resources.h"
#include "gui/app/ScreenFit.h"
#include "gui/balance/CHeatBalanceDlg.h"
#include "gui/maintenance/CPlateParamDlg.h"
#include "data/DataSource.h"
#include "gui/sheet/CCorvaneDoc.h"
#include "gui/sheet/CCorvaneView.h"
#include "gui/tools/CUnitConvertDlg.h"
#include "sheet/SheetExport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>

#include <tuple>

namespace kordel::gui {

namespace {

// Used by both the open and the save dialog.
const char* const kFileFilter = "HXS File(*.HXS)";

// The untranslated text of an action, menu or label, from which it is
// translated again when the language changes.
constexpr const char* kSourceTextProperty = "kordelSourceText";

// The lookup uses the translation context of CMainFrame, the same one under which addCommand and
// addMenu first translated the text. An object without the property yields an empty text, so
// callers pass only objects that carry it.
QString sourceTranslated(const QObject* o)
{
    return CMainFrame::tr(o->property(kSourceTextProperty).toByteArray().constData());
}

// The name is the bare file name of the icon: "save" becomes :/kordel/toolbar/save.png.
QIcon toolIcon(const char* name)
{
    return QIcon(QStringLiteral(":/kordel/toolbar/%1.png").arg(QLatin1String(name)));
}

}  // namespace

// The order matters: the document is constructed with the view, the toolbar and status bar look up
// actions that buildMenus registers, and updateRecentFiles inserts into the file menu before the
// placeholder made there.
CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    initResources();
    setObjectName(QStringLiteral("CMainFrame"));
    m_view = new CCorvaneView(this);
    m_doc = new CCorvaneDoc(m_view, this);
    setCentralWidget(m_view);
    // One printer lives as long as the window, so that the settings chosen in the print and page
    // setup dialogs are still there for a later direct print.
    m_printer = new QPrinter(QPrinter::HighResolution);
    // With full page on, the painter's origin is the corner of the paper and not that of the
    // printable area, so whatever draws on this printer has to allow for the margins itself.
    m_printer->setFullPage(true);
    buildMenus();
    buildToolBar();
    buildStatusBar();
    // The signal covers later changes of the document; the direct call below sets the first title.
    connect(m_doc, &CCorvaneDoc::titleChanged, this, &CMainFrame::updateTitle);
    updateTitle();
    updateRecentFiles();
    resize(sizeWithinScreen(this, QSize(1000, 760)));
    keepOnScreen(this);
}

// QPrinter is not a QObject and cannot have the window as its parent, so it is deleted here by
// hand. The view, document and actions are children of the window and go with it.
CMainFrame::~CMainFrame()
{
    delete m_printer;
}

// Creates an action and records what the rest of the class needs: the source text for retranslate,
// the number for action(), and the membership in m_actions that both rely on. A null menu puts the
// entry straight on the menu bar. The object name is the number as text, so command 57601 is named
// "57601".
QAction* CMainFrame::addCommand(QMenu* menu, const char* source, int command)
{
    auto* a = new QAction(tr(source), this);
    a->setProperty(kSourceTextProperty, QByteArray(source));
    a->setData(command);
    a->setObjectName(QString::number(command));
    if (menu)
        menu->addAction(a);
    else
        menuBar()->addAction(a);
    m_actions << a;
    return a;
}

// The menu is recorded in m_menus with its source text, so that retranslate can renew the title.
// The language submenu is not made here, and retranslate sets its title separately.
QMenu* CMainFrame::addMenu(const char* source)
{
    QMenu* menu = menuBar()->addMenu(tr(source));
    menu->setProperty(kSourceTextProperty, QByteArray(source));
    m_menus << menu;
    return menu;
}

// Searches in order of registration and returns the first match, or null for an unregistered
// number. The callers in buildMenus and buildToolBar use the result unchecked, so a command must
// be added before it is connected or given a button. The numbered recent file entries are not in
// m_actions; asking for kCmdRecentFile gives the placeholder.
QAction* CMainFrame::action(int command) const
{
    for (QAction* a : m_actions)
        if (a->data().toInt() == command)
            return a;
    return nullptr;
}

void CMainFrame::buildMenus()
{
    // An entry's text carries its shortcut after a tab, which the menu shows
    // in its shortcut column; the key sequences make the keys work.
    m_fileMenu = addMenu(QT_TR_NOOP("文件(&F)"));
    QMenu* file = m_fileMenu;
    addCommand(file, QT_TR_NOOP("新建(&N)\tCtrl+N"), kCmdNew)->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    addCommand(file, QT_TR_NOOP("打开(&O)...\tCtrl+O"), kCmdOpen)->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    addCommand(file, QT_TR_NOOP("按计算单重新选型(&L)..."), kCmdReselectFromSheet);
    addCommand(file, QT_TR_NOOP("保存(&S)\tCtrl+S"), kCmdSave)->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    addCommand(file, QT_TR_NOOP("另存为(&A)..."), kCmdSaveAs);
    file->addSeparator();
    addCommand(file, QT_TR_NOOP("打印(&P)...\tCtrl+P"), kCmdPrint)->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    addCommand(file, QT_TR_NOOP("打印预览(&V)"), kCmdPrintPreview);
    addCommand(file, QT_TR_NOOP("打印设置(&R)..."), kCmdPrintSetup);
    file->addSeparator();
    // The disabled placeholder is shown only while the list is empty, but it stays in the menu as
    // the mark before which updateRecentFiles inserts the real entries.
    m_recentPlaceholder = addCommand(file, QT_TR_NOOP("最近文件"), kCmdRecentFile);
    m_recentPlaceholder->setEnabled(false);
    file->addSeparator();
    addCommand(file, QT_TR_NOOP("退出(&X)"), kCmdExit);

    QMenu* edit = addMenu(QT_TR_NOOP("编辑(&E)"));
    QAction* undo = addCommand(edit, QT_TR_NOOP("撤消(&U)\tCtrl+Z"), kCmdUndo);
    undo->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Z")), QKeySequence(QStringLiteral("Alt+Backspace"))});
    edit->addSeparator();
    QAction* cut = addCommand(edit, QT_TR_NOOP("剪切(&T)\tCtrl+X"), kCmdCut);
    cut->setShortcuts({QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del"))});
    QAction* copy = addCommand(edit, QT_TR_NOOP("复制(&C)\tCtrl+C"), kCmdCopy);
    copy->setShortcuts({QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins"))});
    QAction* paste = addCommand(edit, QT_TR_NOOP("粘贴(&P)\tCtrl+V"), kCmdPaste);
    paste->setShortcuts({QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins"))});
    // No command handles the edit commands: they stay disabled.
    for (QAction* a : {undo, cut, copy, paste})
        a->setEnabled(false);

    QMenu* viewMenu = addMenu(QT_TR_NOOP("查看(&V)"));
    QAction* toolBarToggle = addCommand(viewMenu, QT_TR_NOOP("工具栏(&T)"), kCmdToolBar);
    QAction* statusToggle = addCommand(viewMenu, QT_TR_NOOP("状态栏(&S)"), kCmdStatusBar);
    toolBarToggle->setCheckable(true);
    statusToggle->setCheckable(true);
    toolBarToggle->setChecked(true);
    statusToggle->setChecked(true);

    // The interface language, each named in its own language.
    m_languageMenu = viewMenu->addMenu(tr("语言(&L)"));
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    // A QActionGroup is exclusive by default, so checking one language unchecks the other.
    auto* languages = new QActionGroup(this);
    for (const auto& [language, name, id] :
         {std::tuple{sheet::Language::Chinese, QStringLiteral("中文"), QStringLiteral("languageChinese")},
          std::tuple{sheet::Language::English, QStringLiteral("English"), QStringLiteral("languageEnglish")}}) {
        QAction* a = m_languageMenu->addAction(name);
        a->setObjectName(id);
        a->setCheckable(true);
        a->setChecked(sheet::currentLanguage() == language);
        languages->addAction(a);
        // A lambda cannot capture a structured binding before C++20, hence the named copy.
        const sheet::Language chosen = language;
        // Connected to triggered, which only a user's choice emits. setLanguage sets the check
        // marks itself, and with toggled that would call it again.
        connect(a, &QAction::triggered, this, [this, chosen] { setLanguage(chosen); });
    }

    // Commands on the menu bar itself. 选型 opens a new heat balance dialog.
    addCommand(nullptr, QT_TR_NOOP("选型"), kCmdSelection);
    addCommand(nullptr, QT_TR_NOOP("板型参数"), kCmdPlateParameters);
    addCommand(nullptr, "", kCmdEmpty);  // the narrow empty entry: no handler

    QMenu* tools = addMenu(QT_TR_NOOP("小工具"));
    addCommand(tools, QT_TR_NOOP("单位换算"), kCmdUnitConversion);
    addCommand(tools, QT_TR_NOOP("另存XLS格式"), kCmdSaveXls);

    QMenu* help = addMenu(QT_TR_NOOP("帮助(&H)"));
    addCommand(help, QT_TR_NOOP("关于 Kordel(&A)..."), kCmdAbout);

    // Keys of the accelerator table without a menu entry.
    auto* nextPane = new QAction(this);
    nextPane->setData(int(kCmdNextPane));
    nextPane->setShortcut(QKeySequence(Qt::Key_F6));
    auto* previousPane = new QAction(this);
    previousPane->setData(int(kCmdPreviousPane));
    previousPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
    // Print without the dialog, on the printer last set up.
    auto* printDirect = new QAction(this);
    printDirect->setData(int(kCmdPrintDirect));
    // A shortcut works only if its action belongs to a widget. These are in no menu, so they are
    // added to the window itself.
    addAction(nextPane);
    addAction(previousPane);
    addAction(printDirect);
    m_actions << nextPane << previousPane << printDirect;
    connect(printDirect, &QAction::triggered, this, &CMainFrame::onPrintDirect);
    // The window has a single pane, so both directions lead to the view.
    connect(nextPane, &QAction::triggered, this, [this] { m_view->setFocus(); });
    connect(previousPane, &QAction::triggered, this, [this] { m_view->setFocus(); });

    connect(action(kCmdNew), &QAction::triggered, this, &CMainFrame::onNew);
    connect(action(kCmdOpen), &QAction::triggered, this, &CMainFrame::onOpen);
    connect(action(kCmdSave), &QAction::triggered, this, [this] { save(); });
    connect(action(kCmdSaveAs), &QAction::triggered, this, [this] { saveAs(); });
    connect(action(kCmdPrint), &QAction::triggered, this, &CMainFrame::onPrint);
    connect(action(kCmdPrintPreview), &QAction::triggered, m_view, &CCorvaneView::printPreview);
    connect(action(kCmdPrintSetup), &QAction::triggered, this, &CMainFrame::onPrintSetup);
    // Exit takes the same path as the window's close button: closeEvent runs and may ask about
    // unsaved changes.
    connect(action(kCmdExit), &QAction::triggered, this, &QWidget::close);
    connect(action(kCmdAbout), &QAction::triggered, this, &CMainFrame::onAbout);
    connect(action(kCmdUnitConversion), &QAction::triggered, this, &CMainFrame::onUnitConversion);
    connect(action(kCmdPlateParameters), &QAction::triggered, this, &CMainFrame::onPlateParameters);
    connect(action(kCmdSelection), &QAction::triggered, this, &CMainFrame::onSelection);
    connect(action(kCmdReselectFromSheet), &QAction::triggered, this, &CMainFrame::onReselectFromSheet);
    connect(action(kCmdSaveXls), &QAction::triggered, this, &CMainFrame::onSaveXls);
}

// Buttons reuse the menu's actions, so text, enabled state and handler are shared; cut, copy and
// paste therefore appear disabled here as well. The icon set on an action belongs to its menu
// entry too.
void CMainFrame::buildToolBar()
{
    QToolBar* tb = addToolBar(tr("工具栏"));
    m_toolBar = tb;
    tb->setObjectName(QStringLiteral("toolBar"));
    tb->setIconSize(QSize(16, 15));
    tb->setMovable(true);
    tb->setAllowedAreas(Qt::AllToolBarAreas);
    const auto button = [&](int command, const char* icon) {
        QAction* a = action(command);
        a->setIcon(toolIcon(icon));
        tb->addAction(a);
    };
    button(kCmdNew, "new");
    button(kCmdOpen, "open");
    button(kCmdSave, "save");
    tb->addSeparator();
    button(kCmdCut, "cut");
    button(kCmdCopy, "copy");
    button(kCmdPaste, "paste");
    tb->addSeparator();
    button(kCmdPrint, "print");
    tb->addSeparator();
    button(kCmdAbout, "about");
    // Called after the buttons are added, because it walks the actions of m_toolBar.
    updateStatusTips();
    connect(action(kCmdToolBar), &QAction::toggled, tb, &QWidget::setVisible);
}

void CMainFrame::buildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("statusBar"));
    sb->showMessage(tr("就绪"));
    for (const char* source : {QT_TR_NOOP("大写"), QT_TR_NOOP("数字"), QT_TR_NOOP("滚动")}) {
        const QString text = tr(source);
        auto* indicator = new QLabel(text, sb);
        // Named by the untranslated source, so the object name stays the same in every language.
        indicator->setObjectName(QString::fromUtf8(source));
        indicator->setProperty(kSourceTextProperty, QByteArray(source));
        m_indicators << indicator;
        indicator->setFrameShape(QFrame::StyledPanel);
        indicator->setFrameShadow(QFrame::Sunken);
        // The text width plus 12 pixels leaves room for the frame; retranslate repeats this sum
        // for the new text.
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(text) + 12);
        indicator->setAlignment(Qt::AlignCenter);
        sb->addPermanentWidget(indicator);
    }
    // An empty message means that a temporary one, such as a status tip, has ended, and the ready
    // text is put back. That emits the signal again, but with a non-empty text, so it stops there.
    // The text is translated at that moment and follows the current language.
    connect(sb, &QStatusBar::messageChanged, sb, [sb](const QString& message) {
        if (message.isEmpty())
            sb->showMessage(tr("就绪"));
    });
    connect(action(kCmdStatusBar), &QAction::toggled, sb, &QWidget::setVisible);
}

// Everything is rebuilt from the stored source texts and not from what is displayed, so running it
// twice gives the same result. This happens on a language switch: setLanguage calls it directly
// and the posted LanguageChange event calls it again.
void CMainFrame::retranslate()
{
    for (QAction* a : std::as_const(m_actions))
        if (a->property(kSourceTextProperty).isValid())
            a->setText(sourceTranslated(a));
    for (QMenu* m : std::as_const(m_menus))
        m->setTitle(sourceTranslated(m));
    m_languageMenu->setTitle(tr("语言(&L)"));
    m_toolBar->setWindowTitle(tr("工具栏"));
    // Has to follow the loop over m_actions, since the tips are cut from the new action texts.
    updateStatusTips();
    for (QLabel* indicator : std::as_const(m_indicators)) {
        indicator->setText(sourceTranslated(indicator));
        indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(indicator->text()) + 12);
    }
    statusBar()->showMessage(tr("就绪"));
    updateTitle();
    updateRecentFiles();
    // The sheet's fixed labels are drawn in the new language.
    m_view->viewport()->update();
}

// Derives each tip from the action's text by taking the part before the tab and dropping the
// mnemonic marks: "打开(&O)...\tCtrl+O" gives "打开(O)...".
void CMainFrame::updateStatusTips()
{
    for (QAction* a : m_toolBar->actions())
        if (!a->isSeparator())
            a->setStatusTip(a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
}

void CMainFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

// The check marks are set before the early return, so the menu agrees with the language even when
// nothing else has to change. The choice is stored before it is installed, and stays stored if
// translation files are missing; those are named in a warning and the switch goes on.
void CMainFrame::setLanguage(sheet::Language language)
{
    for (QAction* a : m_languageMenu->actions())
        a->setChecked(a->objectName() == (language == sheet::Language::English ? QLatin1String("languageEnglish")
                                                                                : QLatin1String("languageChinese")));
    if (language == sheet::currentLanguage())
        return;
    QSettings settings;
    sheet::storeLanguage(settings, language);
    const QStringList missing = sheet::installLanguage(language, QCoreApplication::applicationDirPath());
    if (!missing.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Kordel"), tr("找不到翻译文件：%1").arg(missing.join(QStringLiteral(", "))));
    // At once, not only when the posted language change arrives.
    retranslate();
    // The selection windows hold what the user typed and computed: they keep
    // their language until they are opened again.
    bool selectionOpen = false;
    // Only visible windows count. CSelectionDlg is matched by its class name, which needs no
    // header of that class here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (qobject_cast<CHeatBalanceDlg*>(w) || w->inherits("kordel::gui::CSelectionDlg")))
            selectionOpen = true;
    if (selectionOpen)
        QMessageBox::information(this, QStringLiteral("Kordel"), tr("已打开的选型窗口在下次打开时使用新的语言。"));
}

// A modified document gets an asterisk after its title, so "case1" is shown as "case1*", followed
// by " - " and the application title.
void CMainFrame::updateTitle()
{
    setWindowTitle(m_doc->title() + (m_doc->isModified() ? QStringLiteral("*") : QString()) + QStringLiteral(" - ") +
                   QString::fromLatin1(kAppTitle));
}

// Deletes the old entries and builds new ones from the settings. Each is inserted directly before
// the placeholder, which keeps the stored order, newest first. The third file gets the text "&3"
// plus its path, and the number kCmdRecentFile + 2.
void CMainFrame::updateRecentFiles()
{
    qDeleteAll(m_recentActions);
    m_recentActions.clear();
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("Recent File List/files")).toStringList();
    m_recentPlaceholder->setVisible(files.isEmpty());
    for (int i = 0; i < files.size() && i < kRecentFileCount; ++i) {
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(QString::number(i + 1), QDir::toNativeSeparators(files[i])), this);
        a->setData(kCmdRecentFile + i);
        const QString path = files[i];
        // The path is captured by value, as the list it came from is gone when the entry is
        // chosen. A cancelled save question leaves the current document in place.
        connect(a, &QAction::triggered, this, [this, path] {
            if (maybeSave())
                openProject(path);
        });
        m_fileMenu->insertAction(m_recentPlaceholder, a);
        m_recentActions << a;
    }
}

// Moves the file to the front without duplicates and cuts the list to kRecentFileCount. With A, B,
// C, D stored, opening C gives C, A, B, D, and opening E after that gives E, C, A, B. Paths are
// made absolute first, so a relative and an absolute spelling of one file count as the same entry.
void CMainFrame::addRecentFile(const QString& path)
{
    QSettings settings;
    QStringList files = settings.value(QStringLiteral("Recent File List/files")).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFileCount)
        files.removeLast();
    settings.setValue(QStringLiteral("Recent File List/files"), files);
    updateRecentFiles();
}

// Does not ask about unsaved changes: a caller that may replace a modified document runs maybeSave
// first. A file enters the recent list only after it has opened without an error.
bool CMainFrame::openProject(const QString& path, bool showErrors)
{
    const QString error = m_doc->open(path);
    if (!error.isEmpty()) {
        if (showErrors)
            QMessageBox::warning(this, QStringLiteral("Kordel"), error);
        return false;
    }
    addRecentFile(path);
    return true;
}

// True means that the caller may go on and replace or close the document. Discard counts as true;
// Cancel, a failed save and a dismissed file dialog all give false, so the unsaved sheet stays
// open.
bool CMainFrame::maybeSave()
{
    if (!m_doc->isModified())
        return true;
    const auto answer = QMessageBox::question(this, QStringLiteral("Kordel"),
                                              tr("计算单已修改，是否保存到 %1？").arg(m_doc->title()),
                                              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                              QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return save();
    return true;
}

// A document without a path has never been given a file, so the user is asked for one through
// saveAs. Returns true only once the document has been written without an error.
bool CMainFrame::save()
{
    if (m_doc->path().isEmpty())
        return saveAs();
    const QString error = m_doc->saveAs(m_doc->path());
    if (!error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Kordel"), error);
        return false;
    }
    addRecentFile(m_doc->path());
    return true;
}

bool CMainFrame::saveAs()
{
    QString path = QFileDialog::getSaveFileName(this, tr("另存为"), m_doc->path().isEmpty() ? m_doc->title() + ".HXS" : m_doc->path(),
                                                QString::fromLatin1(kFileFilter));
    if (path.isEmpty())
        return false;
    // Only a name with no suffix at all is extended: "case1" becomes "case1.HXS", while
    // "case1.dat" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".HXS");
    const QString error = m_doc->saveAs(path);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Kordel"), error);
        return false;
    }
    addRecentFile(path);
    return true;
}

void CMainFrame::onNew()
{
    m_doc->newDocument();
}

// The question about unsaved changes comes before the file dialog, so cancelling it ends the
// command. An empty path means the dialog was dismissed.
void CMainFrame::onOpen()
{
    if (!maybeSave())
        return;
    const QString path = QFileDialog::getOpenFileName(this, tr("打开"), QString(), QString::fromLatin1(kFileFilter));
    if (!path.isEmpty())
        openProject(path);
}

void CMainFrame::onPrint()
{
    // The dialog writes the user's choices into m_printer, where onPrintDirect and the page setup
    // find them later.
    QPrintDialog dialog(m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_view->printSheet(m_printer);
}

// Prints on the caller's printer and leaves the settings in m_printer alone.
bool CMainFrame::printTo(QPrinter* printer)
{
    m_view->printSheet(printer);
    return true;
}

void CMainFrame::onPrintDirect()
{
    m_view->printSheet(m_printer);
}

void CMainFrame::onPrintSetup()
{
    QPageSetupDialog dialog(m_printer, this);
    dialog.exec();
}

void CMainFrame::onAbout()
{
    CAboutDlg dialog(this);
    dialog.exec();
}

// The data source is determined anew on each call from the current settings, so a changed setting
// takes effect the next time the dialog is opened.
void CMainFrame::onPlateParameters()
{
    QSettings settings;
    CPlateParamDlg dialog(data::DataSource::active(settings, QCoreApplication::applicationDirPath()), this);
    dialog.exec();
}

// The QPointer turns null by itself when the dialog is destroyed, which closing does through
// WA_DeleteOnClose. Only the newest dialog is tracked: once that one is closed the result is null,
// even if an older one is still open.
CHeatBalanceDlg* CMainFrame::lastHeatBalance() const
{
    return qobject_cast<CHeatBalanceDlg*>(m_lastHeatBalance.data());
}

void CMainFrame::onSelection()
{
    // Modeless and without owner; each command makes a new one with a fresh case.
    QSettings settings;
    auto* dialog = new CHeatBalanceDlg(data::DataSource::active(settings, QCoreApplication::applicationDirPath()), m_view);
    // show() returns at once and nobody waits for the dialog, so it has to delete itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_lastHeatBalance = dialog;
    dialog->show();
}

void CMainFrame::onReselectFromSheet()
{
    // A heat balance dialog with the inputs the view's sheet keeps.
    if (m_view->sheet().hasSheet != 1) {
        QMessageBox::information(this, QStringLiteral("Kordel"), tr("没有计算单：请先打开一个项目文件或生成计算单。"));
        return;
    }
    // onSelection stores the new dialog in m_lastHeatBalance before it returns, so the lookup
    // below finds this dialog and not an earlier one.
    onSelection();
    if (CHeatBalanceDlg* dialog = lastHeatBalance())
        dialog->fillFromSheet(m_view->sheet());
}

void CMainFrame::onUnitConversion()
{
    CUnitConvertDlg dialog(this);
    dialog.exec();
}

// Returns an empty string on success and the exporter's message otherwise, the same convention as
// the document's open and saveAs.
QString CMainFrame::exportSpreadsheetTo(const QString& path)
{
    const sheet::ExportResult r = sheet::exportSpreadsheet(m_view->sheet(), m_view->templateFolder(), path);
    return r ? QString() : r.message;
}

// Only the last extension is replaced: the title "line.2.HXS" gives "line.2.xls". If the
// document's path is /jobs/line.2.HXS, the proposal is /jobs/line.2.xls; without a path it is the
// bare name.
QString CMainFrame::proposedSpreadsheetName() const
{
    // The project's name with .xls for its extension, beside the project.
    const QString name = QFileInfo(m_doc->title()).completeBaseName() + QStringLiteral(".xls");
    return m_doc->path().isEmpty() ? name : QFileInfo(m_doc->path()).dir().filePath(name);
}

void CMainFrame::onSaveXls()
{
    // Without a sheet there is nothing to export.
    if (m_view->sheet().hasSheet != 1)
        return;
    QString path = QFileDialog::getSaveFileName(this, tr("另存XLS格式"), proposedSpreadsheetName(),
                                                tr("Excel 2003 XML (*.xls)"));
    if (path.isEmpty())
        return;
    // As in saveAs, the extension is added only to a name that has none.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".xls");
    const QString error = exportSpreadsheetTo(path);
    if (!error.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Kordel"), error);
}

// Ignoring the event keeps the window open, which happens when the user cancels or the save does
// not succeed.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}

}  // namespace kordel::gui
