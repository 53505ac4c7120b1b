#pragma once
#include <QString>
#include <QStringList>

class EsquemaEmbebido;
struct sqlite3;

// What the embedded database needs to run the statements the program writes
// for the server: the translation of their text and the collations and SQL
// functions they rely on.
class DialectoEmbebido {
public:
    // Registers on `db` the collations ES_CI and FECHA, the server's LIKE
    // (overriding the built-in), Unicode upper/lower and the server functions
    // the statements use. Throws AppError when SQLite refuses one.
    //
    // ES_CI: letter case ignored (Ñ=ñ, Á=á), accents significant, trailing
    // blanks ignored. Order: blanks, signs and digits, then letters with ñ
    // between n and o; accents only break ties between texts that differ in
    // nothing else, so "árbol" sorts before "arco" and right after "arbol".
    // FECHA: texts that are dates ('yyyy-mm-dd[ hh:mm[:ss[.fff]]]' or
    // 'dd/mm/yyyy[ hh:mm[:ss]]') compare as dates; other texts after them, by ES_CI.
    static void registra(sqlite3 *db);

    // The statement(s) as SQLite must receive them, one per entry. Quoted
    // literals are never changed. Throws AppError for an unbalanced
    // apostrophe or an unpaired surrogate. With the database's schema, the
    // references to text and date columns compare as ES_CI and FECHA, and an
    // equality of a (trimmed) text column with a literal is also answered
    // from the column's lookup index (see ColacionesDeColumnas).
    static QStringList traduce(const QString &sql, const EsquemaEmbebido *esquema = nullptr);
};
