#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStyle>

// The program's keys, in one place: the toolbar's commands and their
// tooltips, and the lookup windows' own. The README's lists of keys are
// checked against it.
namespace TablaTeclas {

struct Comando {
    QString nombre;     // what the toolbar raises: "Nuevo" … "Cancelar"
    QKeySequence tecla; // any key, with modifiers or without
    QStyle::StandardPixmap icono;
    QString ayuda;      // what the tooltip says of it; empty: its name
    QList<QKeySequence> otras; // further keys that raise it too
    bool conLineas = true;     // works the template being entered: off without one
};

// The suite's eight toolbar commands, in the bar's order.
const QList<Comando> &barra();
// The program's own commands, after them in the bar.
const QList<Comando> &propios();
// The key of a toolbar command, the suite's or the program's own ("Grabar",
// letter case ignored); empty when none. Its other keys are in the table.
QKeySequence de(const QString &comando);

// In a lookup window's search box: search the database again with the
// box's condition added.
QKeySequence nuevaBusqueda();
// Its tooltip: "F5 realiza nueva busqueda".
QString ayudaNuevaBusqueda();
// In a list opened narrowed (the accounts a sub-journal's ranges allow):
// switch between those rows and every row.
QKeySequence alternaAcotacion();
// In an article list: note the selected article as missing from stock.
QKeySequence faltante();

// "Grabar (F5)": a name with its key, as tooltips show them.
QString conTecla(const QString &nombre, const QKeySequence &tecla);
// Whether a key pressed (a Qt key code and its modifiers) is this sequence.
bool es(const QKeySequence &tecla, int codigo, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

} // namespace TablaTeclas
