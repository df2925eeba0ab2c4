#pragma once
// What the dialog tests do as a user would: find a control by its id, click
// it, choose an entry, type, and answer the message boxes that show.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kordel::test {

// Closes every message box that shows (looked for every 20 ms), recording
// its text and caption.
struct MessageBoxWatcher {
    QStringList texts;
    QStringList captions;
    QTimer timer;
    MessageBoxWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    texts << box->text();
                    captions << box->windowTitle();
                    box->done(QMessageBox::Ok);
                }
        });
        timer.start(20);
    }
};

// What an answered message box's text is taken as.
enum class BoxText { Text, CaptionAndText };

// Answers the next modal message box with the given button as soon as it
// shows (looked for every 20 ms, for 10 s at most); its text (or
// "caption|text") goes to *seen.
inline void AnswerNextMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok, QString* seen = nullptr,
                                 BoxText what = BoxText::Text)
{
    // Owned by the application, so a box that never shows leaves no timer behind.
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                if (seen)
                    *seen = what == BoxText::Text ? box->text() : box->windowTitle() + QLatin1Char('|') + box->text();
                if (QAbstractButton* b = box->button(button))
                    b->click();
                else
                    box->done(button);
                timer->stop();
                timer->deleteLater();
                return;
            }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

template <class T>
T* child(QWidget* w, const char* id)
{
    T* c = w->findChild<T*>(QString::fromLatin1(id));
    EXPECT_NE(c, nullptr) << id;
    return c;
}

inline void click(QWidget* w, const char* id)
{
    QTest::mouseClick(child<QAbstractButton>(w, id), Qt::LeftButton);
}

// Chooses an entry as the user does (the list's activated handler runs).
inline void choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// Replaces an edit's text by typing (ASCII only: QTest types no other keys).
inline void type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

}  // namespace kordel::test
