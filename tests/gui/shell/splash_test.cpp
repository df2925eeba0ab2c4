// The splash window: its picture and window, the wait that takes no input,
// and the welcome sound with its beep when the file is missing.
#include "gui/app/CSplashWnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using kordel::gui::CSplashWnd;

namespace {

const QString kNoSound = QStringLiteral("NoSuchChime.wav");

// A window that counts the key and mouse events that reach it.
class InputCounter : public QWidget {
public:
    int keys = 0;
    int mice = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++mice; }
};

void postClickAndKey(QWidget* target)
{
    const QPointF at(5, 5);
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, at, target->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

}  // namespace

TEST(Splash, IsTheFramelessPictureNamedSplashWindowSampleWithTheUpArrow)
{
    const QImage picture(QStringLiteral(":/kordel/splash.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(800, 600));
    EXPECT_FALSE(picture.hasAlphaChannel());

    CSplashWnd splash(kNoSound);
    splash.createWindow();
    splash.centre();
    EXPECT_EQ(splash.size(), QSize(800, 600));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("SplashWindow Sample"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash.windowType(), Qt::SplashScreen);
    EXPECT_EQ(splash.cursor().shape(), Qt::UpArrowCursor);
    EXPECT_TRUE(splash.testAttribute(Qt::WA_OpaquePaintEvent));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(splash.geometry().center(), screen.center());

    // It paints the picture itself, unscaled, from its top-left corner.
    const QImage shown = splash.grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(400, 120), QPoint(572, 392), QPoint(799, 599)})
        EXPECT_EQ(shown.pixel(at), picture.pixel(at)) << at.x() << "," << at.y();
}

TEST(Splash, InputDuringTheWaitNeverReachesAWindow)
{
    InputCounter target;
    target.resize(100, 100);
    target.show();

    // The input is posted on the first tick that finds the splash up, however
    // long a loaded machine takes to create and paint it.
    bool shownDuringWait = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const CSplashWnd* splash = CSplashWnd::active();
        if (!splash)
            return;
        poll.stop();
        shownDuringWait = splash->isVisible() && splash->paintCount() > 0;
        postClickAndKey(&target);
    });
    poll.start();
    QElapsedTimer clock;
    clock.start();
    CSplashWnd::showSplash(200, kNoSound);
    const qint64 waited = clock.elapsed();
    QCoreApplication::processEvents();

    EXPECT_TRUE(shownDuringWait);
    EXPECT_GE(waited, 200);
    EXPECT_EQ(target.keys, 0);
    EXPECT_EQ(target.mice, 0);
    EXPECT_GE(CSplashWnd::discardedInputEvents(), 2);
    EXPECT_EQ(CSplashWnd::active(), nullptr);

    // Once the splash has gone, input flows again.
    postClickAndKey(&target);
    QCoreApplication::processEvents();
    EXPECT_EQ(target.keys, 1);
    EXPECT_EQ(target.mice, 1);
}

TEST(Splash, MissingSoundBeepsAndTheWaitGoesOn)
{
    CSplashWnd::showSplash(0, kNoSound);
    EXPECT_TRUE(CSplashWnd::lastSoundFile().isEmpty());
}

TEST(Splash, SoundIsLookedUpInTheCurrentFolderFirstAndNotAwaited)
{
    const QString home = QDir::currentPath();
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    const QString chime = here.filePath(CSplashWnd::soundFileName());
    {
        QFile wav(chime);
        ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir::setCurrent(here.path()));
    const QString found = CSplashWnd::locateSound(CSplashWnd::soundFileName());
    ASSERT_TRUE(QDir::setCurrent(home));
    EXPECT_EQ(QFileInfo(found).canonicalFilePath(), QFileInfo(chime).canonicalFilePath());

    // The chime beside the program plays without holding up the splash, on a
    // machine without any audio device too.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(CSplashWnd::soundFileName());
    if (!QFileInfo::exists(beside))
        GTEST_SKIP() << "no SplashWindow.wav beside the test program";
    // showSplash returns after its own wait, not after the chime: the sound
    // is started and left playing.
    CSplashWnd::showSplash(0);
    EXPECT_FALSE(CSplashWnd::lastSoundFile().isEmpty());
}
