#pragma once
#include "PiezaSql.h"

#include <QStringView>
#include <vector>

// The tokens ini..fin of one statement.
struct Tramo {
    int ini;
    int fin;
};

// Whether token `p` of `s` is the word `palabra`, letter case aside.
bool esPalabra(QStringView s, const PiezaSql &p, QLatin1StringView palabra);

// Where one statement ends and the next begins in a script written for the
// server: ";" (not inside a trigger's body), a line holding only GO, and
// around the transaction statements (BEGIN/COMMIT/ROLLBACK TRAN), each of
// which is a statement of its own. SET NOCOUNT ON/OFF is dropped.
std::vector<Tramo> separaSentencias(QStringView s, const std::vector<PiezaSql> &t);
