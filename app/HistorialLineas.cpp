/*
 * Keeps two stacks of screen states: registra pushes the state before a change onto the undo stack
 * and empties the redo stack. deshace and rehace each push the current state onto the opposite
 * stack and pop the state to return. primeraDistinta compares line by line, and reads a line past
 * either end as an empty line.
 */
#include "HistorialLineas.h"

void HistorialLineas::registra(Estado antes)
{
    atras_.append(std::move(antes));
    adelante_.clear();
}

std::optional<HistorialLineas::Estado> HistorialLineas::deshace(Estado actual)
{
    if (atras_.isEmpty())
        return std::nullopt;
    adelante_.append(std::move(actual));
    return atras_.takeLast();
}

std::optional<HistorialLineas::Estado> HistorialLineas::rehace(Estado actual)
{
    if (adelante_.isEmpty())
        return std::nullopt;
    atras_.append(std::move(actual));
    return adelante_.takeLast();
}

void HistorialLineas::olvida()
{
    atras_.clear();
    adelante_.clear();
}

bool HistorialLineas::mismasLineas(const QVector<Linea> &a, const QVector<Linea> &b)
{
    return primeraDistinta(a, b) < 0;
}

int HistorialLineas::primeraDistinta(const QVector<Linea> &a, const QVector<Linea> &b)
{
    // Unchanged lines are one shared copy: nothing to compare then.
    if (a.size() == b.size() && a.constData() == b.constData())
        return -1;
    const Linea vacia;
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const Linea &x = i < a.size() ? a[i] : vacia;
        const Linea &y = i < b.size() ? b[i] : vacia;
        if (!(x.vacia() && y.vacia()) && !(x == y))
            return int(i);
    }
    return -1;
}
