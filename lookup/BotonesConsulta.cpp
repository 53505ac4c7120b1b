/*
 * Builds the three foot buttons as children of the given window, each with its object name. It
 * lays them in one row between two stretches so they stay centred. The row is left unattached, for
 * the window to add to its own layout.
 */
#include "BotonesConsulta.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
QPushButton *boton(QDialog *ventana, const char *texto, const char *nombre)
{
    auto *b = new QPushButton(QString::fromUtf8(texto), ventana);
    b->setObjectName(QLatin1String(nombre));
    return b;
}
} // namespace

BotonesConsulta::BotonesConsulta(QDialog *ventana)
    : aceptar(boton(ventana, "&Aceptar", "CmdAceptar")), cancelar(boton(ventana, "&Cancelar", "CmdCancelar")),
      nueva(boton(ventana, "&Nueva Busqueda", "CmdNueva")), fila(new QHBoxLayout)
{
    aceptar->setDefault(true);
    fila->addStretch();
    fila->addWidget(aceptar);
    fila->addWidget(cancelar);
    fila->addWidget(nueva);
    fila->addStretch();
}
