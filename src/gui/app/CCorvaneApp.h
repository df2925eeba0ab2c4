#pragma once
// The application object: start-up in its order (registration switches,
// settings, dialog colours, splash, main frame, the project named on the
// command line or its printing, the data source registration) and shutdown.

#include <QApplication>
#include <QPointer>

namespace kordel::gui {

class CMainFrame;

inline constexpr const char* kSettingsOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kSettingsApplication = "Kordel";

class CCorvaneApp : public QApplication {
    Q_OBJECT
public:
    CCorvaneApp(int& argc, char** argv);
    ~CCorvaneApp() override;

    // Start-up up to the shown main window and the registered data source.
    // Returns -1 when the program goes on into its event loop, else the exit
    // status of a start that ends here (registration switches, printing, a
    // project that cannot be opened).
    int start();
    // start(), then the event loop.
    int run();

    CMainFrame* mainFrame() const;

    // The look of every window: the dialog colours, the fonts of the sheet,
    // the program's icon.
    void prepareLook();

    // The dialog colours: blue background, green text, for every dialog that
    // sets none of its own.
    static QPalette dialogPalette(const QPalette& base);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int printProject(const QString& file, const QString& printerName);

    QPointer<CMainFrame> m_frame;
};

}  // namespace kordel::gui
