#pragma once
#include <QList>
#include <QTimer>
#include <functional>

class QDialog;

// Acts on the modal windows as they open, one action each, in turn, as a
// user would: a window that opens again after a refusal gets the next
// action. A window beyond the actions is closed and fails the test.
class VentanasEnOrden {
public:
    explicit VentanasEnOrden(QList<std::function<void(QDialog &)>> acciones);
    int abiertas() const { return abiertas_; }

private:
    void mira();

    QList<std::function<void(QDialog &)>> acciones_;
    QTimer timer_;
    int abiertas_ = 0;
};
