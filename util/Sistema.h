#pragma once
#include <QString>

class QWidget;

// What the suite asks of the computer it runs on.
class Sistema {
public:
    // The computer's network name.
    QString NombreMaquina() const;
    // The name of the operating-system user running the program.
    QString UsuarioSistema() const;
    // Centres a top-level window on its screen; other widgets are left alone.
    void AjustaFormulario(QWidget *ventana) const;
};
