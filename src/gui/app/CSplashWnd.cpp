#include "gui/app/CSplashWnd.h"

#include "data/ShippedFiles.h"
#include "gui/app/Resources.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace kordel::gui {

namespace {

constexpr int kPictureWidth = 800;
constexpr int kPictureHeight = 600;

CSplashWnd* g_active = nullptr;
int g_discarded = 0;
QString g_lastSound;

// The one sound player, owned by the application so that the chime plays to
// its end after the splash window has gone.
QPointer<QSoundEffect> g_sound;

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Installed on the application while the splash waits: every user input, for
// every object, is dropped (not deferred), and so is any request to close a
// window. Painting, timers and the sound go on.
class InputDiscarder final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (isUserInput(event->type())) {
            ++g_discarded;
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

CSplashWnd::CSplashWnd(const QString& soundName) : QWidget(nullptr)
{
    initResources();
    if (!m_picture.load(QStringLiteral(":/kordel/splash.png"))) {
        // The picture is compiled in; should it ever fail to load, the window
        // keeps its size and shows a plain dark red.
        m_picture = QPixmap(kPictureWidth, kPictureHeight);
        m_picture.fill(QColor(96, 16, 32));
    }
    writeTextLine();
    startSound(soundName);
}

void CSplashWnd::writeTextLine()
{
    // The picture carries the Chinese line beside the name on the shore;
    // another language writes its own line over it, on the shore's dark.
    const char* source = QT_TR_NOOP("板式换热器热力选型");
    const QString line = tr(source);
    if (line == QString::fromUtf8(source))
        return;
    // The Chinese line stands at 107..243 on the dark of the shore; the
    // longer line reaches over the water, with a shadow to stand out there.
    const QRect chinese(104, 565, 142, 28);
    QPainter painter(&m_picture);
    painter.fillRect(chinese, m_picture.toImage().pixelColor(chinese.left() - 2, chinese.top() + 2));
    QFont font = painter.font();
    font.setPixelSize(15);
    painter.setFont(font);
    const QRect place(107, 563, 600, 30);
    painter.setPen(QColor(20, 8, 8));
    painter.drawText(place.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, line);
    painter.setPen(QColor(214, 170, 118));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, line);
}

CSplashWnd::~CSplashWnd()
{
    if (g_active == this)
        g_active = nullptr;
}

void CSplashWnd::showSplash(int milliseconds, const QString& soundName)
{
    auto* splash = new CSplashWnd(soundName);
    splash->createWindow();
    splash->centre();
    splash->showAndPaint();
    splash->waitTakingNoInput(milliseconds);
    splash->destroyWindow();
    delete splash;
}

int CSplashWnd::waitMilliseconds()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KORDEL_SPLASH_MS", &ok);
    return ok && ms >= 0 ? ms : kDefaultWaitMs;
}

QString CSplashWnd::locateSound(const QString& name)
{
    const QFileInfo here(QDir::current(), name);
    if (here.isFile())
        return here.absoluteFilePath();
    const QFileInfo beside(QDir(data::runningProgramFiles().folder), name);
    if (beside.isFile())
        return beside.absoluteFilePath();
    return QString();
}

void CSplashWnd::startSound(const QString& soundName)
{
    g_lastSound = locateSound(soundName);
    if (g_lastSound.isEmpty()) {
        QApplication::beep();
        return;
    }
    // Started and not awaited: without an audio device play() still returns
    // at once, and the wait never depends on the sound.
    if (!g_sound)
        g_sound = new QSoundEffect(QCoreApplication::instance());
    g_sound->stop();
    g_sound->setSource(QUrl::fromLocalFile(g_lastSound));
    g_sound->play();
}

void CSplashWnd::createWindow()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(windowName());
    setObjectName(windowName());
    setCursor(Qt::UpArrowCursor);
    // The picture covers the whole window: no background is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    const QSize size = m_picture.deviceIndependentSize().toSize();
    setGeometry(0, 0, size.width(), size.height());
    setFixedSize(size);
}

void CSplashWnd::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // On a smaller screen the window stays centred and the edges cut it.
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void CSplashWnd::showAndPaint()
{
    show();
    repaint();
}

void CSplashWnd::waitTakingNoInput(int milliseconds)
{
    InputDiscarder discarder;
    g_discarded = 0;
    g_active = this;
    QCoreApplication::instance()->installEventFilter(&discarder);

    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (qint64 left = milliseconds; left > 0; left = milliseconds - clock.elapsed()) {
        timer.start(static_cast<int>(left));
        loop.exec();
    }
    // Input that arrived in the last moment is dropped too, not left for the
    // main window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    QCoreApplication::instance()->removeEventFilter(&discarder);
    g_active = nullptr;
}

void CSplashWnd::destroyWindow()
{
    close();
}

CSplashWnd* CSplashWnd::active()
{
    return g_active;
}

int CSplashWnd::discardedInputEvents()
{
    return g_discarded;
}

QString CSplashWnd::lastSoundFile()
{
    return g_lastSound;
}

void CSplashWnd::paintEvent(QPaintEvent* /*event*/)
{
    ++m_paints;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

}  // namespace kordel::gui
