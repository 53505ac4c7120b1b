#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// The buttons at the foot of both lookup windows, centred: "&Aceptar" (the
// default button, so Enter chooses), "&Cancelar" and "&Nueva Busqueda".
struct BotonesConsulta {
    explicit BotonesConsulta(QDialog *ventana);

    QPushButton *aceptar;
    QPushButton *cancelar;
    QPushButton *nueva;
    QHBoxLayout *fila;
};
