#pragma once
// The main window: the menu, accelerators, toolbar and status bar around the
// calculation-sheet view, and the file, print and tool commands.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "sheet/Language.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QPrinter;

namespace kordel::gui {

class CCorvaneDoc;
class CCorvaneView;
class CHeatBalanceDlg;

// Command numbers of the menu entries, kept as each action's data.
enum Command : int {
    kCmdNew = 57600,
    kCmdOpen = 57601,
    kCmdSave = 57603,
    kCmdSaveAs = 57604,
    kCmdPrintSetup = 57606,
    kCmdPrint = 57607,
    kCmdPrintDirect = 57608,
    kCmdPrintPreview = 57609,
    kCmdRecentFile = 57616,
    kCmdAbout = 57664,
    kCmdExit = 57665,
    kCmdUndo = 57643,
    kCmdCut = 57635,
    kCmdCopy = 57634,
    kCmdPaste = 57637,
    kCmdNextPane = 57680,
    kCmdPreviousPane = 57681,
    kCmdToolBar = 59392,
    kCmdStatusBar = 59393,
    kCmdSelection = 32771,
    kCmdPlateParameters = 32773,
    kCmdUnitConversion = 32777,
    kCmdSaveXls = 32778,
    kCmdReselectFromSheet = 32779,
    kCmdEmpty = 65535,
};

inline constexpr int kRecentFileCount = 4;
inline constexpr const char* kAppTitle = "Veltran-Kordel";

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CCorvaneView* view() const { return m_view; }
    CCorvaneDoc* document() const { return m_doc; }
    // The action of a command number (the first one, for the recent files).
    QAction* action(int command) const;
    // The heat balance dialog opened last by 选型 (null when none is open).
    CHeatBalanceDlg* lastHeatBalance() const;

    // 打开 of a given file, as the command line and the recent files do.
    // Returns false (after its message) when the file cannot be opened.
    bool openProject(const QString& path, bool showErrors = true);
    // Prints the sheet on the printer without a dialog.
    bool printTo(QPrinter* printer);

    // The spreadsheet export of the current sheet; nothing without a sheet.
    QString exportSpreadsheetTo(const QString& path);
    // The file 另存XLS格式 proposes: the project's name with .xls.
    QString proposedSpreadsheetName() const;

    // 查看 → 语言: stores the language in the settings and installs it; the
    // main window and the sheet change at once.
    void setLanguage(sheet::Language language);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    // A command whose text (untranslated source) is translated again when
    // the language changes.
    QAction* addCommand(QMenu* menu, const char* source, int command);
    QMenu* addMenu(const char* source);
    void retranslate();
    void updateStatusTips();
    void updateTitle();
    void updateRecentFiles();
    void addRecentFile(const QString& path);
    // Asks to save a modified sheet; false when the user cancels.
    bool maybeSave();
    bool save();
    bool saveAs();

    void onNew();
    void onOpen();
    void onPrint();
    void onPrintDirect();
    void onPrintSetup();
    void onAbout();
    void onUnitConversion();
    void onPlateParameters();
    void onSaveXls();
    void onSelection();
    void onReselectFromSheet();

    CCorvaneView* m_view = nullptr;
    CCorvaneDoc* m_doc = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    QList<QAction*> m_actions;
    QList<QMenu*> m_menus;
    QList<QLabel*> m_indicators;
    QMenu* m_languageMenu = nullptr;
    QToolBar* m_toolBar = nullptr;
    QPrinter* m_printer = nullptr;
    QPointer<QWidget> m_lastHeatBalance;  // a CHeatBalanceDlg
};

}  // namespace kordel::gui
