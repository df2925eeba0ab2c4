// GoogleTest main with a QApplication on the offscreen platform, for the
// desktop program's dialogs and windows. Settings and desktop files go to
// private folders, and the splash does not wait. Built with KORDEL_SCREEN
// ("WIDTHxHEIGHT"), the offscreen platform has one screen of that size.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
#ifdef KORDEL_SCREEN
    const QStringList size = QStringLiteral(KORDEL_SCREEN).split(QLatin1Char('x'));
    QFile screens(home.path() + "/screens.json");
    if (size.size() != 2 || !screens.open(QIODevice::WriteOnly))
        return 1;
    screens.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,
                                   "logicalDpi": 96, "dpr": 1}]})")
                      .arg(size[0], size[1])
                      .toUtf8());
    screens.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit());
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qputenv("KORDEL_SPLASH_MS", "0");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
