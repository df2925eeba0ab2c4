/*
 * Carries the program from its command line to either an exit status or a running event loop.
 * start() settles the language first, then handles the registration switches, and only after that
 * builds the main frame, which both printing and interactive use rely on. run() enters the event
 * loop only when start() returns -1. From prepareLook() on, an application-wide event filter
 * colours dialogs as they are shown.
 */
#include "gui/app/CCorvaneApp.h"

#include "data/Registration.h"
#include "data/ShippedFiles.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CSplashWnd.h"
#include "gui/app/DesktopRegistration.h"
#include "gui/app/GuiDialogs.h"
#include "gui/sheet/CCorvaneView.h"
#include "sheet/Language.h"
#include "sheet/SheetRenderer.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QTimer>

#include <cstdio>

namespace kordel::gui {

namespace {

// Zero is accepted as a duration; an unset, non-numeric or negative value falls back to 5000.
int splashMilliseconds()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KORDEL_SPLASH_MS", &ok);
    return ok && ms >= 0 ? ms : 5000;
}

bool isPrintSwitch(const QString& arg, const char* name)
{
    // The whole rest of the argument is compared, so "-pt" is not taken for "p" and the order of
    // the two tests in start() does not matter. "/P" and "-p" are equivalent.
    return (arg.startsWith(QLatin1Char('-')) || arg.startsWith(QLatin1Char('/'))) &&
           arg.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

}  // namespace

CCorvaneApp::CCorvaneApp(int& argc, char** argv) : QApplication(argc, argv)
{
    // The organisation and application names decide which store a default-constructed QSettings
    // opens, and the default format applies only to objects made after it is set. All of this must
    // therefore precede the first QSettings in start().
    setApplicationName(QString::fromLatin1(kSettingsApplication));
    setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    setApplicationDisplayName(QStringLiteral("Kordel"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
}

CCorvaneApp::~CCorvaneApp()
{
    // Widgets have to be destroyed while the QApplication still exists, and this body runs before
    // the base destructor. If the frame is already gone, the QPointer is null and the delete does
    // nothing.
    delete m_frame;
}

QPalette CCorvaneApp::dialogPalette(const QPalette& base)
{
    QPalette p = base;
    // Without a colour group, setColor covers the active, inactive and disabled states alike.
    // Roles not set here keep the base palette's colours.
    p.setColor(QPalette::Window, QColor(0, 122, 255));
    p.setColor(QPalette::WindowText, QColor(2, 255, 122));
    return p;
}

bool CCorvaneApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        // The platform's own file, printer and page dialogs keep their look.
        const bool platformDialog = qobject_cast<QFileDialog*>(watched) || qobject_cast<QPrintDialog*>(watched) ||
                                    qobject_cast<QPageSetupDialog*>(watched) ||
                                    qobject_cast<QPrintPreviewDialog*>(watched);
        // setPalette marks the dialog with WA_SetPalette, so a dialog coloured here is skipped
        // when it is shown again, just like one that brought its own palette.
        if (dialog && !platformDialog && !dialog->testAttribute(Qt::WA_SetPalette)) {
            dialog->setPalette(dialogPalette(dialog->palette()));
            dialog->setAutoFillBackground(true);
        }
    }
    // The event is passed on in every case, so the dialog still handles its own Show.
    return QApplication::eventFilter(watched, event);
}

CMainFrame* CCorvaneApp::mainFrame() const
{
    return m_frame;
}

void CCorvaneApp::prepareLook()
{
    // A filter installed on the application object sees the events of the other objects in its
    // thread too, which is how eventFilter reaches dialogs created anywhere. It must be in place
    // before a dialog is shown for that showing to be coloured.
    installEventFilter(this);
    sheet::installSheetFontSubstitutes();
    setWindowIcon(QIcon(QStringLiteral(":/kordel/kordel.png")));
}

int CCorvaneApp::start()
{
    QStringList args = arguments();

    // The interface language: --lang for this run (taken out before the
    // rest of the command line is read), else the settings, else Chinese.
    const sheet::LanguageOption lang = sheet::takeLanguageOption(args);
    if (!lang.error.isEmpty()) {
        std::fprintf(stderr, "kordel: %s\n", qPrintable(lang.error));
        // Status 2 is used for a bad language option; the other failures in start() give 1.
        return 2;
    }
    {
        const QSettings settings;
        // A language given on the command line wins over the stored one. A missing translation is
        // reported but does not stop the start.
        const sheet::Language language = lang.language ? *lang.language : sheet::settingsLanguage(settings);
        for (const QString& missing : sheet::installLanguage(language, applicationDirPath()))
            std::fprintf(stderr, "kordel: the translation %s is missing\n", qPrintable(missing));
    }

    // Registration switches: write or remove the desktop registration and end.
    const QString registration = registrationSwitch(args);
    // This comes before the look, the splash and the frame, so a registration run opens no window
    // of its own.
    if (!registration.isEmpty()) {
        const QString error = registration == QLatin1String("RegServer") ? registerWithDesktop(applicationFilePath())
                                                                          : unregisterFromDesktop();
        if (!error.isEmpty()) {
            std::fprintf(stderr, "kordel: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }

    prepareLook();

    CSplashWnd::showSplash(splashMilliseconds());

    m_frame = new CMainFrame;

    // The command line: a project to open, or to print and end.
    QStringList rest = args.mid(1);
    if (!rest.isEmpty() && isPrintSwitch(rest[0], "pt")) {
        // The three entries are the switch, the project file and the printer name.
        if (rest.size() < 3) {
            std::fprintf(stderr, "kordel: -pt needs a project file and a printer\n");
            return 1;
        }
        return printProject(rest[1], rest[2]);
    }
    if (!rest.isEmpty() && isPrintSwitch(rest[0], "p")) {
        if (rest.size() < 2) {
            std::fprintf(stderr, "kordel: -p needs a project file\n");
            return 1;
        }
        return printProject(rest[1], QString());
    }
    // Only the first argument is opened as a project; without arguments the frame comes up with
    // none loaded from here.
    if (!rest.isEmpty() && !m_frame->openProject(rest[0]))
        return 1;

    // Shown before the data source is registered, so questions raised during registration have a
    // visible parent window.
    m_frame->show();

    QSettings settings;
    GuiDialogs dialogs(m_frame);
    data::RegisterDataSource(settings, dialogs, applicationDirPath(), [this](const QString& backup) {
        return askToTakeShippedDatabase(m_frame, backup);
    });
    return -1;
}

int CCorvaneApp::printProject(const QString& file, const QString& printerName)
{
    if (!m_frame->openProject(file, false)) {
        std::fprintf(stderr, "kordel: cannot open the project %s\n", qPrintable(file));
        return 1;
    }
    // An empty name, as passed for -p, selects the default printer. Either lookup yields a null
    // info when nothing fits, which the next test turns into the matching message.
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull()) {
        if (printerName.isEmpty())
            std::fprintf(stderr, "kordel: no printer is installed\n");
        else
            std::fprintf(stderr, "kordel: no printer named \"%s\"\n", qPrintable(printerName));
        return 1;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Puts the painter's origin at the corner of the paper instead of the printable area, so
    // printTo() works in whole-page coordinates.
    printer.setFullPage(true);
    printer.setDocName(file);
    m_frame->printTo(&printer);
    return 0;
}

int CCorvaneApp::run()
{
    const int status = start();
    if (status >= 0)
        return status;
    // For automated tests of an installed program only: on the event loop's
    // first turn, with the main window up, its title is printed and the
    // program ends.
    if (qEnvironmentVariableIsSet("KORDEL_EXIT_WHEN_SHOWN")) {
        // The zero timer cannot fire until exec() processes events, so the check runs inside the
        // loop.
        QTimer::singleShot(0, this, [this] {
            if (m_frame && m_frame->isVisible()) {
                std::printf("%s\n", qPrintable(m_frame->windowTitle()));
                std::fflush(stdout);
                // Inside this class the name resolves to QCoreApplication::exit, which makes
                // exec() return the status instead of ending the process on the spot, so the
                // destructor can still run. The flush beforehand pushes the title out even when
                // stdout is a pipe.
                exit(0);
            } else {
                exit(1);
            }
        });
    }
    return exec();
}

}  // namespace kordel::gui
