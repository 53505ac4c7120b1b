#pragma once
#include <QString>

// One step of an action statement or script as a database runs it: a
// transaction call, or a statement as the database receives it.
struct PasoDeLote {
    enum Tipo { Begin, Commit, Rollback, Sentencia } tipo;
    QString texto;
};
