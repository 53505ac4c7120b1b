#include "VentanasEnOrden.h"
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

VentanasEnOrden::VentanasEnOrden(QList<std::function<void(QDialog &)>> acciones) : acciones_(std::move(acciones))
{
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { mira(); });
    timer_.start();
}

void VentanasEnOrden::mira()
{
    auto *ventana = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    // Each window is acted on once, though it stays open a moment after.
    if (!ventana || !ventana->isVisible() || ventana->property("atendida").toBool())
        return;
    ventana->setProperty("atendida", true);
    if (abiertas_ >= acciones_.size()) {
        ADD_FAILURE() << "se abrió una ventana de más: " << ventana->windowTitle().toStdString();
        ventana->reject();
        return;
    }
    // The offscreen platform activates nothing by itself: as a window
    // manager would, the new window takes the keys.
    QApplication::setActiveWindow(ventana);
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
    acciones_[abiertas_++](*ventana);
}
