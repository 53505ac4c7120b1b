/*
 * Binds text boxes to a table's columns by comparing each box's trimmed DataField with column
 * names through Texto::iguales. With that match, PreparaControles caps the text length,
 * CargaCampos fills the boxes from one row and BuscaIndiceCampo finds a box's position.
 * LimpiaControles and the key helpers work on a window's widgets instead: they clear boxes and
 * move the focus along Qt's focus chain.
 */
#include "Controles.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QApplication>
#include <QWidget>

void Controles::PreparaControles(const QList<TextBox *> &controles, const QHash<QString, int> &anchos)
{
    for (TextBox *c : controles) {
        const QString columna = c->DataField.trimmed();
        if (columna.isEmpty())
            continue;
        // The loop does not stop at a match, so when two keys match the same column in different
        // letter case, the last one the hash yields sets the length; a width of zero or less
        // leaves the box's limit as it was.
        for (auto it = anchos.cbegin(); it != anchos.cend(); ++it)
            if (Texto::iguales(it.key(), columna) && it.value() > 0)
                c->setMaxLength(it.value());
    }
}

void Controles::CargaCampos(const QList<TextBox *> &controles, const QStringList &columnas,
                            const QVector<QVariant> &fila)
{
    for (TextBox *c : controles) {
        const QString columna = c->DataField.trimmed();
        if (columna.isEmpty())
            continue;
        // Stops at the shorter of the names and the row's values, so a box whose column lies past
        // the row's end keeps its old text; the first matching name wins.
        for (qsizetype i = 0; i < columnas.size() && i < fila.size(); ++i)
            if (Texto::iguales(columnas[i], columna)) {
                c->setText(Utilidades::ValorTexto(fila[i]));
                break;
            }
    }
}

void Controles::LimpiaControles(QWidget *ventana, const QString &nombre)
{
    if (!ventana)
        return;
    for (TextBox *c : ventana->findChildren<TextBox *>()) {
        // A box without the nombreControl property reads as an empty name, so it is skipped
        // whenever a name is given.
        if (!nombre.isEmpty() && !Texto::iguales(c->property("nombreControl").toString(), nombre))
            continue;
        if (c->property("Conserva").toBool())
            continue;
        c->clear();
    }
}

bool Controles::EsTeclaConfirma(int keyCode, int shift)
{
    // shift is a bit mask: Enter confirms with any modifiers, Tab only when the ConShift bit is
    // clear.
    return keyCode == Teclas::Enter || (keyCode == Teclas::Tab && !(shift & Teclas::ConShift));
}

void Controles::PasaAlSiguiente(int keyCode, int shift, QWidget *desde)
{
    QWidget *actual = desde ? desde : QApplication::focusWidget();
    if (!actual)
        return;
    // Only Up and Shift+Tab go backwards; any other key, Down or Enter included, moves forward.
    const bool atras = keyCode == Teclas::Arriba || (keyCode == Teclas::Tab && (shift & Teclas::ConShift));
    QWidget *w = actual;
    // Walks the chain until it reaches a widget in the same top-level window that takes Tab focus
    // and is enabled and visible; back at the start, the focus stays where it was.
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
    // Both sides are trimmed and the first match wins.
    for (int i = 0; i < controles.size(); ++i)
        if (Texto::iguales(controles[i]->DataField.trimmed(), columna.trimmed()))
            return i;
    return -1;
}
