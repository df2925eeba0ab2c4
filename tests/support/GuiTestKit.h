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

namespace kordel::test {

// Closes every message box that shows (looked for every 20 ms), recording
// its text.
struct MessageBoxWatcher {
    QStringList texts;
    QTimer timer;
    MessageBoxWatcher()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    texts << box->text();
                    box->done(QMessageBox::Ok);
                }
        });
        timer.start(20);
    }
};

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
