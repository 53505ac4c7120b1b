#include "AlAbrirse.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

AlAbrirse::AlAbrirse(std::function<void(QDialog &)> accion) : accion_(std::move(accion))
{
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { mira(); });
    timer_.start();
}

void AlAbrirse::mira()
{
    auto *ventana = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!ventana || !ventana->isVisible()) {
        if (++intentos_ > 1000)
            timer_.stop();
        return;
    }
    timer_.stop();
    abierto_ = true;
    // The offscreen platform activates nothing by itself: as a window
    // manager would, the new window takes the keys.
    QApplication::setActiveWindow(ventana);
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
    EXPECT_EQ(QApplication::activeWindow(), ventana);
    accion_(*ventana);
    // A button pressed by its key clicks a moment later: give it that moment.
    if (ventana->isVisible() && !QTest::qWaitFor([ventana] { return !ventana->isVisible(); }, 5000)) {
        ADD_FAILURE() << "la ventana quedó abierta";
        ventana->done(QDialog::Rejected);
    }
}

static QWidget *conFoco(QWidget &ventana)
{
    QWidget *w = QApplication::focusWidget();
    return w && w->window() == &ventana ? w : &ventana;
}

void Teclea(QWidget &ventana, const QString &texto)
{
    for (QChar c : texto)
        QTest::keyClick(conFoco(ventana), c.toLatin1());
}

void Tecla(QWidget &ventana, int tecla, Qt::KeyboardModifiers mods)
{
    QTest::keyClick(conFoco(ventana), Qt::Key(tecla), mods);
}
