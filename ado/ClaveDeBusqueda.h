#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// A condition on the key trim(column) COLLATE NOCASE, which SQLite and every
// tool compute alike and index, that each row whose column equals a value
// under ES_CI fulfils: the key is one of `iguales`, or lies in one of
// `rangos` [desde, hasta). It narrows the search to the index without
// deciding it: the ES_CI comparison still decides.
//
// ES_CI-equal texts differ only in characters ES_CI takes for one another
// (letter case, the Kelvin sign and k, the long s and s...) and in trailing
// blanks, so the key of each is among the combinations of those characters,
// with ASCII case folded as NOCASE folds it. Past `MaxCombinaciones`, the
// condition keeps to the combinations of the value's longest prefix that
// stays under it, each as a range of the keys that start with it.
struct ClaveDeBusqueda {
    static constexpr int MaxCombinaciones = 64;

    QStringList iguales;
    QList<QPair<QString, QString>> rangos;

    // Nothing when not even the first character narrows the search.
    static std::optional<ClaveDeBusqueda> para(const QString &valor);
};
