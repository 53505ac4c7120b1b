#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The first-start window: a start without the suite found no database of
// the user's own. It offers the demo company, another database file or a
// server, and only tells which one was chosen; InicioPropio does the rest.
class frmPrimerInicio : public QDialog {
    Q_OBJECT
public:
    enum class Eleccion { Salir, CrearDemo, AbrirArchivo, Servidor };

    // `basePropia`: the user's own database file. With `puedeCrear` false a
    // file that is not the user's stands there: it is never replaced, so
    // the demo is not offered.
    frmPrimerInicio(const QString &basePropia, bool puedeCrear, QWidget *parent = nullptr);

    Eleccion eleccion() const { return eleccion_; }

    QLabel *lblExplicacion;
    QPushButton *cmdCrearDemo;
    QPushButton *cmdAbrirArchivo;
    QPushButton *cmdServidor;
    QPushButton *cmdSalir;

private:
    void elige(Eleccion e);

    Eleccion eleccion_ = Eleccion::Salir;
};
