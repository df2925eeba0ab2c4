#pragma once
// The splash window of start-up: the welcome picture (a red sunset over
// water with the greeting 欢迎选用板型), frameless, centred on the primary
// screen and kept for the whole wait while the welcome chime plays. The
// program takes no input meanwhile: mouse, key, wheel, touch and close events
// are discarded, not queued for the main window.

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace kordel::gui {

class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWaitMs = 5000;

    // Loads the picture and starts the sound: soundName is looked up in the
    // current folder, then in the folder of the shipped files, and played
    // without waiting; the system beep sounds when it is in neither.
    explicit CSplashWnd(const QString& soundName = soundFileName());
    ~CSplashWnd() override;

    // The whole splash of start-up: construct (the sound starts), create,
    // centre, show, paint, wait the given time taking no input, destroy.
    // The sound plays on to its end after the window has gone.
    static void showSplash(int milliseconds, const QString& soundName = soundFileName());

    // The wait of start-up: 5000 ms, or KORDEL_SPLASH_MS when that is set
    // (for automated tests only; 0 shows the picture without waiting).
    static int waitMilliseconds();

    static QString windowName() { return QStringLiteral("SplashWindow Sample"); }
    static QString soundFileName() { return QStringLiteral("SplashWindow.wav"); }

    // The sound file that plays for name: the current folder's, else the
    // program folder's; empty when neither exists.
    static QString locateSound(const QString& name);

    // The steps of showSplash, in its order.
    void createWindow();
    void centre();
    void showAndPaint();
    void waitTakingNoInput(int milliseconds);
    void destroyWindow();

    const QPixmap& picture() const { return m_picture; }
    int paintCount() const { return m_paints; }

    // For tests: the splash that is waiting now (null outside a wait), the
    // input events the last wait discarded, and the sound file the last
    // splash played (empty: the system beep sounded).
    static CSplashWnd* active();
    static int discardedInputEvents();
    static QString lastSoundFile();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void writeTextLine();
    void startSound(const QString& soundName);

    QPixmap m_picture;
    int m_paints = 0;
};

}  // namespace kordel::gui
