#include "UtilVex.h"
#include <QHBoxLayout>
#include <QKeySequence>
#include <QStyle>
#include <QToolButton>

namespace {
struct Boton {
    const char *nombre;
    int tecla;
    QStyle::StandardPixmap icono;
};

// In the order of UtilVex::Indice.
const Boton kBotones[] = {
    {"Nuevo", Qt::Key_F3, QStyle::SP_FileIcon},
    {"Borrar", Qt::Key_F6, QStyle::SP_TrashIcon},
    {"Grabar", Qt::Key_F5, QStyle::SP_DialogSaveButton},
    {"Planilla", Qt::Key_F9, QStyle::SP_FileDialogDetailedView},
    {"Consultar", Qt::Key_F7, QStyle::SP_FileDialogContentsView},
    {"Reporte", Qt::Key_F8, QStyle::SP_FileDialogInfoView},
    {"Cerrar", Qt::Key_F12, QStyle::SP_DialogCloseButton},
    {"Cancelar", Qt::Key_F11, QStyle::SP_DialogCancelButton},
};
} // namespace

UtilVex::UtilVex(QWidget *parent)
    : QWidget(parent)
{
    static_assert(std::size(kBotones) == Cuantos);
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(2, 2, 2, 2);
    fila->setSpacing(2);
    for (int i = 0; i < Cuantos; ++i) {
        const Boton &b = kBotones[i];
        const QString nombre = QString::fromLatin1(b.nombre);
        auto *boton = new QToolButton(this);
        boton->setObjectName(nombre);
        boton->setText(nombre);
        boton->setIcon(style()->standardIcon(b.icono));
        boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        boton->setToolTip(nombre + QStringLiteral(" (") +
                          QKeySequence(b.tecla).toString(QKeySequence::NativeText) + u')');
        // The entry field keeps the focus while the user clicks a command.
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setEnabled(false);
        connect(boton, &QToolButton::clicked, this, [this, nombre] { emit comando(nombre); });
        fila->addWidget(boton);
        botones_[i] = boton;
    }
    fila->addStretch();
    setStyleBar(true);
}

bool UtilVex::habilitado(Indice i) const
{
    // The switch itself, whatever the state of the bar's parents.
    return botones_[i]->isEnabledTo(this);
}

void UtilVex::habilita(Indice i, bool v)
{
    botones_[i]->setEnabled(v);
}

void UtilVex::setStyleBar(bool plana)
{
    styleBar_ = plana;
    for (QToolButton *b : botones_)
        b->setAutoRaise(plana);
}

bool UtilVex::TeclaPresionada(int keyCode)
{
    for (int i = 0; i < Cuantos; ++i) {
        if (kBotones[i].tecla != keyCode)
            continue;
        QToolButton *b = botones_[i];
        // A bar switched off as a whole takes no keys either.
        if (!b->isEnabled())
            return false;
        b->click();
        return true;
    }
    return false;
}

QToolButton *UtilVex::boton(const QString &nombre) const
{
    for (int i = 0; i < Cuantos; ++i)
        if (QString::compare(nombre, QLatin1String(kBotones[i].nombre), Qt::CaseInsensitive) == 0)
            return botones_[i];
    return nullptr;
}
