#pragma once
#include <QString>

// The statements of a new search (F5): one more condition on the current
// statement, put before its ORDER BY clause. The typed text only ever
// stands inside a quoted literal, its apostrophes doubled.
class SentenciaBusqueda {
public:
    // The part before the first "order by" and the clause from there to the
    // end. Without "order by" the base is the whole statement.
    struct Partes {
        QString base;
        QString orden;
    };
    static Partes Separa(const QString &sql);

    // The list window's: the rows whose column `campo` begins with `texto`
    // (`contiene`: holds it anywhere). `base` is the statement without its
    // order clause as the window keeps it, used when `sql` has no
    // "order by"; columns of article statements keep their view's prefix.
    static QString Lista(const QString &sql, const QString &base, const QString &campo, const QString &texto,
                         bool contiene);
    // The tree window's: the rows whose description holds `texto`.
    static QString Arbol(const QString &sql, const QString &texto);

private:
    static QString Une(const QString &sql);
};
