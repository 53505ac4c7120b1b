#include "Controles.h"
#include "AppError.h"
#include "Connection.h"
#include "Recordset.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QApplication>
#include <QWidget>

void Controles::PreparaControles(const QList<TextBox *> &controles, const QString &tabla, Connection &cn)
{
    Recordset rs;
    try {
        // No row is read: only the columns' description.
        rs.Open(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE 1 = 0"), cn);
    } catch (const AppError &) {
        return; // a table the database does not describe limits nothing
    }
    for (TextBox *c : controles) {
        if (c->DataField.trimmed().isEmpty())
            continue;
        const int i = rs.indiceDe(c->DataField.trimmed());
        if (i >= 0 && rs.columnas()[i].tamano > 0)
            c->setMaxLength(int(rs.columnas()[i].tamano));
    }
    rs.Close();
}

void Controles::CargaCampos(const QList<TextBox *> &controles, Recordset &rs)
{
    if (rs.State() != Ado::StateOpen || rs.BOF() || rs.Eof())
        return;
    for (TextBox *c : controles) {
        if (c->DataField.trimmed().isEmpty())
            continue;
        if (rs.indiceDe(c->DataField.trimmed()) >= 0)
            c->setText(Utilidades::ValorTexto(rs.Fields(c->DataField.trimmed()).Value()));
    }
}

void Controles::LimpiaControles(QWidget *ventana, const QString &nombre)
{
    if (!ventana)
        return;
    for (TextBox *c : ventana->findChildren<TextBox *>()) {
        if (!nombre.isEmpty() && !Texto::iguales(c->property("nombreControl").toString(), nombre))
            continue;
        if (c->property("Conserva").toBool())
            continue;
        c->clear();
    }
}

bool Controles::EsTeclaConfirma(int keyCode, int shift)
{
    return keyCode == Teclas::Enter || (keyCode == Teclas::Tab && !(shift & Teclas::ConShift));
}

void Controles::PasaAlSiguiente(int keyCode, int shift, QWidget *desde)
{
    QWidget *actual = desde ? desde : QApplication::focusWidget();
    if (!actual)
        return;
    const bool atras = keyCode == Teclas::Arriba || (keyCode == Teclas::Tab && (shift & Teclas::ConShift));
    QWidget *w = actual;
    do {
        w = atras ? w->previousInFocusChain() : w->nextInFocusChain();
        if (w->window() == actual->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible()) {
            w->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    } while (w && w != actual);
}

int Controles::BuscaIndiceCampo(const QString &columna, const QList<TextBox *> &controles)
{
    for (int i = 0; i < controles.size(); ++i)
        if (Texto::iguales(controles[i]->DataField.trimmed(), columna.trimmed()))
            return i;
    return -1;
}
