#pragma once
#include "SqlLiteral.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Reads and edits a statement on its masked form only: literals, comments
// and bracketed or double-quoted names are never searched nor changed, so
// no text standing inside them can change what the statement does.
// Keywords and names are whole words, letter case ignored; "the top level"
// is the outermost query, outside every parenthesis.
class EditorSentencia {
public:
    // Throws AppError (invalid argument) for an apostrophe without its
    // partner, or a name or a block comment left open: text added after it
    // would fall inside.
    explicit EditorSentencia(const QString &sql);

    const QString &texto() const { return texto_; }

    // Adds `condicion` to the top-level WHERE, before its GROUP BY, HAVING
    // and ORDER BY (where the first of them starts; at the end without
    // them), joined by " and " to a WHERE already there, else by " where ".
    // An existing condition with an OR of its own goes in parentheses first:
    // the AND would bind to its last term only.
    void agregaCondicion(const QString &condicion);
    // Every name `nombre` (a whole word, or the whole of a bracketed name)
    // becomes `por`, a plain name.
    void reemplazaNombre(QStringView nombre, const QString &por);
    // Every table `tabla` becomes `por`, a plain name, and the statement
    // reads the same columns: where a column is qualified by `tabla` and the
    // table has no alias of its own, `tabla` (as written) follows `por` as
    // its alias. Where the table is what the statement writes or defines
    // (UPDATE, DELETE, INSERT, MERGE, SELECT INTO, TABLE, VIEW, or a name
    // followed by a parenthesis), where some servers take no alias, the
    // qualifiers become `por` instead, through the whole text. A name
    // qualified by its owner ("dbo.tabla") is left as it is.
    void cambiaTabla(QStringView tabla, const QString &por);

    // The text of the top-level clause that `clave` opens ("FROM",
    // "ORDER BY"), up to the next clause; nothing when there is none.
    std::optional<QString> clausula(QStringView clave) const;
    // The first name of that clause as written ("FROM": its first table,
    // with its owner), or empty text.
    QString primerNombre(QStringView clave) const;
    // The row limit of the top-level SELECT ("SELECT [DISTINCT] TOP n",
    // n also in parentheses); nothing without one.
    std::optional<qint64> tope() const;
    // That limit becomes `filas`; false, and nothing changed, without one.
    bool cambiaTope(qint64 filas);

    // Whether the code holds the word anywhere (a keyword: not a bracketed name).
    bool tienePalabra(QStringView palabra) const;
    // Whether the code names `nombre`, or names it as the qualifier of a column.
    bool nombra(QStringView nombre) const;
    bool califica(QStringView nombre) const;
    // Whether some name of the code holds `parte`.
    bool algunNombreContiene(QStringView parte) const;

private:
    struct Pieza {
        enum Clase { Palabra, Literal, Nombre, Comentario, Signo } clase;
        qsizetype ini; // in the masked code
        qsizetype fin;
        int nivel;     // parentheses open around it (a parenthesis counts as outside itself)
        qsizetype indice = -1; // a name's or a comment's entry in the masked form's list
    };

    void lee();
    QStringView codigo(const Pieza &p) const;
    std::optional<QString> nombreDe(const Pieza &p) const;
    bool esNombre(const Pieza &p, QStringView nombre) const;
    bool esPalabra(size_t k, QStringView palabra) const;
    size_t siguiente(size_t k) const;
    // The piece before k that is no comment; piezas_.size() when none.
    size_t anterior(size_t k) const;
    bool esSigno(size_t k, QChar signo) const;
    // Whether the table named at k is what its statement writes or defines.
    bool esDestino(size_t k) const;
    // Whether the table named at k has an alias after it.
    bool tieneAlias(size_t k) const;
    size_t coincide(size_t k, QStringView clave) const;
    std::optional<size_t> busca(QStringView clave, size_t desde) const;
    std::optional<size_t> finDeClausula(size_t desde) const;
    // The piece holding the number of the top-level TOP.
    std::optional<size_t> piezaTope() const;
    bool acabaEnComentarioDeLinea() const;
    qsizetype enTexto(qsizetype posicionEnCodigo) const { return enTexto_[size_t(posicionEnCodigo)]; }

    QString texto_;
    SqlLiteral::Enmascarado m_;
    std::vector<Pieza> piezas_;
    std::vector<qsizetype> enTexto_; // where each position of the masked code stands in the text
};
