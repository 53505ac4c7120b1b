#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A query as the database receives it, its literals as numbered
// parameters: ?k+1 stands for the statement's literal k, and after the
// statement's own come the literals its lookup-key conditions derive from
// them (FiltroPorClave). Prepared once, it runs again for every statement
// that differs from it only in what its literals say.
struct PlantillaSql {
    // The literals one key condition wrote: from which of the statement's
    // literals, and where they stand among the parameters.
    struct Claves {
        bool lista = false;            // an IN list's values (each one's keys, once each); else an equality's value
        std::vector<qsizetype> origen; // the statement's literals it read; -1 for an empty one ('')
        bool rangos = false;           // written as ranges [desde, hasta)
        qsizetype primera = 0;         // its first literal, in the statement's list
        qsizetype cuantas = 0;
    };

    QString texto;
    qsizetype literales = 0; // the statement's own
    std::vector<Claves> claves;
    int versionEsquema = -1; // of the schema the translation read

    // The parameters' values for a statement of this shape whose literals
    // are `literales` (as written, apostrophes doubled); nothing when their
    // keys take another shape than these (more or fewer, or ranges).
    std::optional<QStringList> parametros(const QStringList &literales) const;
};
