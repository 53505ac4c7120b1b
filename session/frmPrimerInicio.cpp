/*
 * Builds the first-start dialog: a plain-text explanation naming the user's own database file, and
 * four buttons. Each button records its Eleccion in eleccion_ and closes the dialog. Salir rejects
 * and the other three accept, so callers read eleccion() after exec. When puedeCrear is false, the
 * explanation changes, the demo button is disabled, and the default and focus move to opening
 * another file.
 */
#include "frmPrimerInicio.h"
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmPrimerInicio::frmPrimerInicio(const QString &basePropia, bool puedeCrear, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrimerInicio"));
    setWindowTitle(QStringLiteral("Asientos Modelo - Primer inicio"));
    setModal(true);

    // The path is shown with the platform's separators, such as backslashes on Windows.
    const QString archivo = QDir::toNativeSeparators(basePropia);
    lblExplicacion = new QLabel(this);
    lblExplicacion->setObjectName(QStringLiteral("lblExplicacion"));
    lblExplicacion->setWordWrap(true);
    // Plain text keeps characters in the path from being read as markup.
    lblExplicacion->setTextFormat(Qt::PlainText);
    lblExplicacion->setText(
        puedeCrear ? QStringLiteral("Todavía no tiene una base de datos propia. Se guardará en\n%1\n\n¿Cómo desea empezar?")
                         .arg(archivo)
                   : QStringLiteral("En\n%1\nhay un archivo que no es suyo: no se abre ni se reemplaza.\n\n"
                                    "¿Cómo desea seguir?")
                         .arg(archivo));

    auto boton = [this](const char *nombre, const QString &texto, const QString &ayuda, Eleccion e) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setToolTip(ayuda);
        // Each button's lambda captures its own Eleccion by value.
        connect(b, &QPushButton::clicked, this, [this, e] { elige(e); });
        return b;
    };
    cmdCrearDemo = boton("cmdCrearDemo", QStringLiteral("&Crear la empresa de demostración"),
                         QStringLiteral("Crea su base propia con la empresa Distribuidora Modelo S.A., "
                                        "en la que usted es administrador, y la abre."),
                         Eleccion::CrearDemo);
    cmdAbrirArchivo = boton("cmdAbrirArchivo", QStringLiteral("&Abrir otra base de datos..."),
                            QStringLiteral("Abre un archivo de base de datos embebida que le pertenece."),
                            Eleccion::AbrirArchivo);
    cmdServidor = boton("cmdServidor", QStringLiteral("Conectar a un &servidor..."),
                        QStringLiteral("Pide servidor, base de datos, usuario y contraseña."), Eleccion::Servidor);
    cmdSalir = boton("cmdSalir", QStringLiteral("Sa&lir"), QStringLiteral("Termina sin abrir ninguna base."),
                     Eleccion::Salir);
    cmdCrearDemo->setEnabled(puedeCrear);
    // Enter takes the focused way; the first one offered to begin with.
    (puedeCrear ? cmdCrearDemo : cmdAbrirArchivo)->setDefault(true);

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(lblExplicacion);
    todo->addSpacing(8);
    // Salir is placed apart, right-aligned below the three ways of starting.
    for (QPushButton *b : {cmdCrearDemo, cmdAbrirArchivo, cmdServidor})
        todo->addWidget(b);
    todo->addSpacing(8);
    todo->addWidget(cmdSalir, 0, Qt::AlignRight);
    todo->setSizeConstraint(QLayout::SetFixedSize);
    (puedeCrear ? cmdCrearDemo : cmdAbrirArchivo)->setFocus();
}

void frmPrimerInicio::elige(Eleccion e)
{
    // Escape or the window's close button calls reject without passing here, so eleccion_ keeps
    // its initial Salir.
    eleccion_ = e;
    if (e == Eleccion::Salir)
        reject();
    else
        accept();
}
