#pragma once
#include <QString>

// The statements of a new search (F5): one more condition on the current
// statement, added to its outermost WHERE before its GROUP BY, HAVING and
// ORDER BY. The typed text only ever stands inside a quoted literal, its
// apostrophes doubled; the statement is read on its masked form only, so
// an earlier search's text is never taken for a clause.
class SentenciaBusqueda {
public:
    // The list window's: the rows whose column `campo` begins with `texto`
    // (`contiene`: holds it anywhere). Columns of article statements keep
    // their view's prefix.
    static QString Lista(const QString &sql, const QString &campo, const QString &texto, bool contiene);
    // The tree window's: the rows whose description holds `texto`.
    static QString Arbol(const QString &sql, const QString &texto);
};
