#pragma once
#include <QString>
#include <QTimer>
#include <functional>

class QDialog;
class QWidget;

// Acts on the next modal window once its event loop runs, as a user would,
// and closes the window (failing the test) if the action left it open.
class AlAbrirse {
public:
    explicit AlAbrirse(std::function<void(QDialog &)> accion);
    bool seAbrio() const { return abierto_; }

private:
    void mira();

    std::function<void(QDialog &)> accion_;
    QTimer timer_;
    int intentos_ = 0;
    bool abierto_ = false;
};

// Keys as a user types them, to the widget that has the focus in `ventana`.
void Teclea(QWidget &ventana, const QString &texto);
void Tecla(QWidget &ventana, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier);
