#pragma once
#include "Linea.h"
#include <QVector>
#include <optional>

// What the user may undo and redo of the lines of the template on screen:
// the lines as they were before each change, with the cell it was made in.
// Every state kept was one the screen accepted, so going back to one never
// leaves a line the screen would refuse.
class HistorialLineas {
public:
    struct Estado {
        QVector<Linea> lineas;
        int fila = 1;
        int col = 1;
    };

    // The lines before a change the user made: the change can be undone,
    // and what had been undone can no longer be redone.
    void registra(Estado antes);
    // The state to go back to, keeping `actual` to be redone; none when
    // nothing is left to undo.
    std::optional<Estado> deshace(Estado actual);
    // The state undone last, keeping `actual` to be undone again.
    std::optional<Estado> rehace(Estado actual);
    void olvida();
    // A change that joins the one before it: nothing undone can be redone.
    void olvidaRehacer() { adelante_.clear(); }
    bool puedeDeshacer() const { return !atras_.isEmpty(); }
    bool puedeRehacer() const { return !adelante_.isEmpty(); }

    // Two sets of lines hold the same template: the same lines at the same
    // numbers, empty lines at the end aside.
    static bool mismasLineas(const QVector<Linea> &a, const QVector<Linea> &b);
    // The number of the first line in which they differ; -1 when none does.
    static int primeraDistinta(const QVector<Linea> &a, const QVector<Linea> &b);

private:
    QVector<Estado> atras_;
    QVector<Estado> adelante_;
};
