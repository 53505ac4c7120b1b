/*
 * Edits SQL statements while keeping the rest of their text as written. lee builds pieces (words,
 * names, literals, comments, signs) from SqlLiteral's rewritten code, each with its parenthesis
 * depth, plus enTexto_, which maps each code position back to a position in texto_. Searches walk
 * the pieces, skipping comments and looking only at depth 0 for clauses. Each edit builds a new
 * text from mapped positions, stores it in texto_ and calls lee again, so the pieces always
 * describe the current text.
 */
#include "EditorSentencia.h"
#include "AppError.h"

#include <QStringList>

#include <algorithm>

namespace {
// These are the characters of an unmarked name or keyword; reemplazaNombre and cambiaTabla accept
// a new name only if every one of its characters passes.
bool dePalabra(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// The clauses that end the one before them.
constexpr const char16_t *Clausulas[] = {u"FROM",   u"WHERE",  u"GROUP BY",  u"HAVING",
                                         u"ORDER BY", u"UNION", u"EXCEPT", u"INTERSECT"};
// Where a condition of the WHERE ends.
constexpr const char16_t *TrasElWhere[] = {u"GROUP BY", u"HAVING", u"ORDER BY"};

// Words that may follow a table and are never its alias.
constexpr const char16_t *NoSonAlias[] = {
    u"WHERE",    u"ON",      u"USING",   u"JOIN",    u"INNER",     u"LEFT",     u"RIGHT",  u"FULL",    u"CROSS",
    u"OUTER",    u"NATURAL", u"GROUP",   u"ORDER",   u"HAVING",    u"UNION",    u"EXCEPT", u"INTERSECT", u"MINUS",
    u"WITH",     u"LIMIT",   u"OFFSET",  u"FETCH",   u"FOR",       u"WINDOW",   u"SET",    u"VALUES",  u"SELECT",
    u"INTO",     u"OPTION",  u"RETURNING", u"PIVOT", u"UNPIVOT",   u"TABLESAMPLE", u"APPLY", u"INDEXED", u"NOT",
    u"AND",      u"OR",      u"WHEN",    u"THEN",    u"ELSE",      u"END",      u"GO",     u"OUTPUT",  u"CONNECT",
    u"START",    u"INSERT",  u"UPDATE",  u"DELETE",  u"CREATE",    u"DROP",     u"ALTER",  u"BEGIN",   u"COMMIT",
    u"ROLLBACK", u"DECLARE", u"IF",      u"EXEC",    u"EXECUTE",   u"PRINT",    u"RETURN", u"WHILE",   u"TRUNCATE",
    u"GRANT",    u"REVOKE",  u"MERGE",   u"SAVE",    u"USE"};
// The words before a table that its statement writes or defines.
constexpr const char16_t *AntesDeDestino[] = {u"UPDATE", u"INTO",  u"INSERT", u"DELETE",
                                              u"MERGE",  u"TABLE", u"VIEW"};

[[noreturn]] void rechaza(const QString &que, const QString &sql)
{
    throw AppError(AppError::InvalidArgument, QStringLiteral("La sentencia tiene %1: %2").arg(que, sql.left(200)));
}
} // namespace

EditorSentencia::EditorSentencia(const QString &sql) : texto_(sql)
{
    lee();
}

// For each code position, enTexto_ holds the text position it stands for, with one extra entry for
// the end. A word maps one to one, while a literal, name or comment may stand for text of another
// length, so all its inner positions map to its start.
void EditorSentencia::lee()
{
    m_ = SqlLiteral::enmascara(texto_);
    SqlLiteral::apartaComentarios(m_);
    SqlLiteral::apartaNombres(m_);
    piezas_.clear();
    const QString &c = m_.codigo;
    const qsizetype n = c.size();
    enTexto_.assign(size_t(n + 1), 0);
    qsizetype enElTexto = 0;
    int nivel = 0;
    for (qsizetype i = 0; i < n;) {
        Pieza p{Pieza::Signo, i, i + 1, nivel};
        qsizetype largo = 1; // of what the piece stands for in the text
        if (c[i].isSpace()) {
            enTexto_[size_t(i)] = enElTexto++;
            ++i;
            continue;
        }
        if (c[i] == u'\'') {
            // '' or a literal's placeholder between its apostrophes.
            p.clase = Pieza::Literal;
            p.fin = c.indexOf(u'\'', i + 1) + 1;
            if (p.fin == 0) // masking pairs every apostrophe of the code
                rechaza(QStringLiteral("un apóstrofo sin cerrar"), texto_);
            const auto a = SqlLiteral::apartadoEn(c, i + 1);
            // The piece covers its two apostrophes plus the literal it holds, so a 5-character
            // literal covers 7 characters of text and '' covers 2.
            largo = 2 + (a ? m_.literales[a->indice].size() : 0);
        } else if (const auto a = SqlLiteral::apartadoEn(c, i)) {
            p.fin = a->fin;
            p.indice = a->indice;
            largo = m_.literales[a->indice].size();
            // A code-type entry is restored first, since its stored text may hold other entries'
            // placeholders. The first restored character then tells a comment ('-' or '/') from a
            // marked name.
            if (a->tipo == SqlLiteral::Apartado::Codigo) {
                const QString escrito = SqlLiteral::restaura(m_.literales[a->indice], m_.literales);
                largo = escrito.size();
                const QChar abre = escrito[0];
                p.clase = abre == u'-' || abre == u'/' ? Pieza::Comentario : Pieza::Nombre;
                const bool abierto =
                    abre == u'/' ? escrito.size() < 4 || !escrito.endsWith(QLatin1String("*/"))
                    : abre == u'[' ? escrito.size() < 2 || !escrito.endsWith(u']')
                    : abre == u'"' ? escrito.size() < 2 || !escrito.endsWith(u'"')
                                   : false;
                if (abierto)
                    rechaza(p.clase == Pieza::Nombre ? QStringLiteral("un nombre sin cerrar")
                                                     : QStringLiteral("un comentario sin cerrar"),
                            texto_);
            }
        } else if (dePalabra(c[i])) {
            p.clase = Pieza::Palabra;
            while (p.fin < n && dePalabra(c[p.fin]))
                ++p.fin;
            largo = p.fin - i;
        } else if (c[i] == u'(') {
            // An opening parenthesis keeps the outer level and the pieces after it get one more. A
            // closing one gets the level it returns to, so both parentheses of a pair share a
            // level.
            ++nivel;
        } else if (c[i] == u')') {
            p.nivel = --nivel;
        }
        enTexto_[size_t(i)] = enElTexto;
        for (qsizetype j = i + 1; j < p.fin; ++j)
            enTexto_[size_t(j)] = enElTexto + (p.clase == Pieza::Palabra ? j - i : 0);
        enElTexto += largo;
        piezas_.push_back(p);
        i = p.fin;
    }
    enTexto_[size_t(n)] = enElTexto;
}

QStringView EditorSentencia::codigo(const Pieza &p) const
{
    return QStringView(m_.codigo).mid(p.ini, p.fin - p.ini);
}

// A marked name loses its first and last characters, so [Cuenta] gives Cuenta; literals, comments
// and signs have no name.
std::optional<QString> EditorSentencia::nombreDe(const Pieza &p) const
{
    if (p.clase == Pieza::Palabra)
        return codigo(p).toString();
    if (p.clase == Pieza::Nombre) // without its marks
        return SqlLiteral::restaura(m_.literales[p.indice], m_.literales).chopped(1).sliced(1);
    return std::nullopt;
}

bool EditorSentencia::esNombre(const Pieza &p, QStringView nombre) const
{
    const auto n = nombreDe(p);
    return n && n->compare(nombre, Qt::CaseInsensitive) == 0;
}

bool EditorSentencia::esPalabra(size_t k, QStringView palabra) const
{
    return k < piezas_.size() && piezas_[k].clase == Pieza::Palabra &&
           codigo(piezas_[k]).compare(palabra, Qt::CaseInsensitive) == 0;
}

size_t EditorSentencia::siguiente(size_t k) const
{
    // Comments are skipped, so keywords match across them. Past the end it returns piezas_.size(),
    // which callers treat as no piece.
    for (++k; k < piezas_.size() && piezas_[k].clase == Pieza::Comentario; ++k) {
    }
    return k;
}

size_t EditorSentencia::anterior(size_t k) const
{
    while (k > 0) {
        --k;
        if (piezas_[k].clase != Pieza::Comentario)
            return k;
    }
    return piezas_.size();
}

bool EditorSentencia::esSigno(size_t k, QChar signo) const
{
    return k < piezas_.size() && piezas_[k].clase == Pieza::Signo && m_.codigo[piezas_[k].ini] == signo;
}

// A table counts as written or defined when a parenthesis follows it, when a word of
// AntesDeDestino precedes it, or in DELETE FROM t. The t of FROM t in a SELECT is none of these.
bool EditorSentencia::esDestino(size_t k) const
{
    if (esSigno(siguiente(k), u'('))
        return true; // INSERT INTO t(...), CREATE INDEX i ON t(...), a hint without WITH
    const size_t a = anterior(k);
    for (const char16_t *palabra : AntesDeDestino)
        if (esPalabra(a, palabra))
            return true;
    return esPalabra(a, u"FROM") && esPalabra(anterior(a), u"DELETE");
}

// A marked name after the table is always taken as an alias, and a word is one unless it is in
// NoSonAlias. FROM Asientos a WHERE gives true; FROM Asientos WHERE gives false.
bool EditorSentencia::tieneAlias(size_t k) const
{
    const size_t s = siguiente(k);
    if (s >= piezas_.size())
        return false;
    if (piezas_[s].clase == Pieza::Nombre)
        return true;
    if (piezas_[s].clase != Pieza::Palabra)
        return false;
    return std::none_of(std::begin(NoSonAlias), std::end(NoSonAlias),
                        [&](const char16_t *palabra) { return esPalabra(s, palabra); });
}

// Returns the index after the keyword's last word, or 0 on no match. 0 cannot be a match, because
// a match always ends at index 1 or later.
size_t EditorSentencia::coincide(size_t k, QStringView clave) const
{
    // The words of the keyword, with blanks or comments between them.
    bool primera = true;
    for (QStringView palabra : clave.split(u' ')) {
        if (!primera)
            k = siguiente(k);
        if (!esPalabra(k, palabra))
            return 0;
        primera = false;
    }
    return k + 1;
}

std::optional<size_t> EditorSentencia::busca(QStringView clave, size_t desde) const
{
    // Only depth 0 counts, so a keyword inside a parenthesised subquery is not the statement's
    // own.
    for (size_t k = desde; k < piezas_.size(); ++k)
        if (piezas_[k].nivel == 0 && coincide(k, clave) != 0)
            return k;
    return std::nullopt;
}

std::optional<size_t> EditorSentencia::finDeClausula(size_t desde) const
{
    std::optional<size_t> primera;
    for (const char16_t *clave : Clausulas) {
        const auto k = busca(clave, desde);
        if (k && (!primera || *k < *primera))
            primera = k;
    }
    return primera;
}

bool EditorSentencia::acabaEnComentarioDeLinea() const
{
    // True only when the last piece is a line comment reaching the end of the code, where anything
    // appended would fall inside it.
    return !piezas_.empty() && piezas_.back().clase == Pieza::Comentario && piezas_.back().fin == m_.codigo.size() &&
           m_.literales[piezas_.back().indice].startsWith(u'-');
}

// The condition goes before the first GROUP BY, HAVING or ORDER BY that follows WHERE (or found
// anywhere when there is no WHERE), or else at the end. It is joined with AND to an existing
// WHERE.
void EditorSentencia::agregaCondicion(const QString &condicion)
{
    const EditorSentencia agregada(condicion); // closed, or refused here
    const auto where = busca(u"WHERE", 0);
    std::optional<size_t> tras;
    for (const char16_t *clave : TrasElWhere) {
        const auto k = busca(clave, where ? *where + 1 : 0);
        if (k && (!tras || *k < *tras))
            tras = k;
    }
    QString inserto = (where ? QStringLiteral(" and ") : QStringLiteral(" where ")) + condicion;
    // A condition ending in a line comment gets a line break, so text after it is not commented
    // out.
    if (agregada.acabaEnComentarioDeLinea())
        inserto += u'\n';
    qsizetype donde = texto_.size();
    if (tras) {
        donde = enTexto(piezas_[*tras].ini);
        if (!inserto.back().isSpace())
            inserto += u' ';
    } else if (acabaEnComentarioDeLinea()) {
        inserto.prepend(u'\n');
    }
    QString r = texto_;
    r.insert(donde, inserto);
    // An existing condition with a depth-0 OR is wrapped in parentheses, so where a=1 or b=2
    // becomes where (a=1 or b=2) and c=3. The closing parenthesis is inserted first, which leaves
    // the opening one's position unchanged.
    if (where) {
        const size_t fin = tras.value_or(piezas_.size());
        std::optional<size_t> primera, ultima;
        bool conOr = false;
        for (size_t k = *where + 1; k < fin; ++k) {
            if (piezas_[k].clase == Pieza::Comentario)
                continue;
            if (!primera)
                primera = k;
            ultima = k;
            conOr = conOr || (piezas_[k].nivel == 0 && esPalabra(k, u"OR"));
        }
        if (conOr) {
            r.insert(enTexto(piezas_[*ultima].fin), u')');
            r.insert(enTexto(piezas_[*primera].ini), u'(');
        }
    }
    texto_ = r;
    lee();
}

// Every word or marked name equal to nombre, ignoring case, is replaced with its marks kept, so
// [Cuenta] becomes [Mayor]. Working backwards keeps the earlier pieces' text positions valid.
void EditorSentencia::reemplazaNombre(QStringView nombre, const QString &por)
{
    // The new name must be a nonempty run of name characters, so it cannot open a literal, a
    // comment or a mark.
    if (por.isEmpty() || !std::all_of(por.begin(), por.end(), dePalabra))
        throw AppError(AppError::InvalidArgument, QStringLiteral("Nombre no válido: %1").arg(por));
    QString r = texto_;
    for (auto p = piezas_.rbegin(); p != piezas_.rend(); ++p) {
        if (!esNombre(*p, nombre))
            continue;
        // A bracketed name keeps its marks.
        const qsizetype marca = p->clase == Pieza::Nombre ? 1 : 0;
        const qsizetype ini = enTexto(p->ini) + marca;
        r.replace(ini, enTexto(p->fin) - marca - ini, por);
    }
    texto_ = r;
    lee();
}

// Renames a table's unqualified occurrences. When the name also qualifies columns (t.x) and the
// statement only reads the table, each bare table gets the new name with the old one as its alias
// and the qualifiers stay. Otherwise the qualifiers are renamed too.
void EditorSentencia::cambiaTabla(QStringView tabla, const QString &por)
{
    if (por.isEmpty() || !std::all_of(por.begin(), por.end(), dePalabra))
        throw AppError(AppError::InvalidArgument, QStringLiteral("Nombre no válido: %1").arg(por));
    std::vector<size_t> tablas, calificadores;
    bool destino = false;
    for (size_t k = 0; k < piezas_.size(); ++k) {
        // A name after a dot, such as t in dbo.t, is left unchanged.
        if (!esNombre(piezas_[k], tabla) || esSigno(anterior(k), u'.'))
            continue;
        if (esSigno(siguiente(k), u'.')) {
            calificadores.push_back(k);
            continue;
        }
        tablas.push_back(k);
        destino = destino || esDestino(k);
    }
    const bool conAlias = !calificadores.empty() && !destino;
    std::vector<size_t> cambian = tablas;
    if (!conAlias)
        cambian.insert(cambian.end(), calificadores.begin(), calificadores.end());
    std::sort(cambian.begin(), cambian.end());
    QString r = texto_;
    // From the last, so that what is still to change keeps its place.
    for (auto k = cambian.rbegin(); k != cambian.rend(); ++k) {
        const Pieza &p = piezas_[*k];
        const qsizetype ini = enTexto(p.ini);
        const QString escrito = texto_.mid(ini, enTexto(p.fin) - ini);
        const qsizetype marca = p.clase == Pieza::Nombre ? 1 : 0; // a bracketed name keeps its marks
        QString nuevo = escrito.left(marca) + por + escrito.right(marca);
        const bool esTabla = std::binary_search(tablas.begin(), tablas.end(), *k);
        // For example, select t.x from t becomes select t.x from nueva t.
        if (conAlias && esTabla && !tieneAlias(*k))
            nuevo += u' ' + escrito;
        r.replace(ini, escrito.size(), nuevo);
    }
    texto_ = r;
    lee();
}

// Returns the text between the keyword and the next depth-0 clause keyword, or the end, trimmed;
// WHERE in select a from t where x=1 order by a gives x=1.
std::optional<QString> EditorSentencia::clausula(QStringView clave) const
{
    const auto k = busca(clave, 0);
    if (!k)
        return std::nullopt;
    const size_t tras = coincide(*k, clave);
    const qsizetype desde = enTexto(piezas_[tras - 1].fin);
    const auto fin = finDeClausula(tras);
    const qsizetype hasta = fin ? enTexto(piezas_[*fin].ini) : texto_.size();
    return texto_.mid(desde, hasta - desde).trimmed();
}

// Returns the dotted name right after the keyword as written, so FROM dbo.[Asientos] a gives
// dbo.[Asientos]; the result is empty when no name follows.
QString EditorSentencia::primerNombre(QStringView clave) const
{
    const auto k = busca(clave, 0);
    if (!k)
        return {};
    // Names joined by dots: owner, table.
    const size_t ini = siguiente(coincide(*k, clave) - 1);
    size_t fin = ini;
    for (size_t j = ini; j < piezas_.size() && nombreDe(piezas_[j]);) {
        fin = j + 1;
        const size_t punto = siguiente(j);
        if (punto >= piezas_.size() || codigo(piezas_[punto]) != u".")
            break;
        j = siguiente(punto);
    }
    if (fin == ini)
        return {};
    const qsizetype desde = enTexto(piezas_[ini].ini);
    return texto_.mid(desde, enTexto(piezas_[fin - 1].fin) - desde);
}

// Finds n in SELECT TOP n after the first depth-0 SELECT, allowing DISTINCT or ALL before TOP and
// parentheses around n. A variable such as @n in that place gives nothing.
std::optional<size_t> EditorSentencia::piezaTope() const
{
    const auto select = busca(u"SELECT", 0);
    if (!select)
        return std::nullopt;
    size_t k = siguiente(*select);
    if (esPalabra(k, u"DISTINCT") || esPalabra(k, u"ALL"))
        k = siguiente(k);
    if (!esPalabra(k, u"TOP"))
        return std::nullopt;
    k = siguiente(k);
    if (k < piezas_.size() && codigo(piezas_[k]) == u"(")
        k = siguiente(k);
    if (k >= piezas_.size() || piezas_[k].clase != Pieza::Palabra)
        return std::nullopt;
    bool ok = false;
    static_cast<void>(codigo(piezas_[k]).toLongLong(&ok)); // only whether it reads as a number
    return ok ? std::optional<size_t>(k) : std::nullopt;
}

std::optional<qint64> EditorSentencia::tope() const
{
    const auto k = piezaTope();
    return k ? std::optional<qint64>(codigo(piezas_[*k]).toLongLong()) : std::nullopt;
}

bool EditorSentencia::cambiaTope(qint64 filas)
{
    const auto k = piezaTope();
    if (!k)
        return false;
    const qsizetype ini = enTexto(piezas_[*k].ini);
    texto_.replace(ini, enTexto(piezas_[*k].fin) - ini, QString::number(filas));
    lee();
    return true;
}

bool EditorSentencia::tienePalabra(QStringView palabra) const
{
    for (size_t k = 0; k < piezas_.size(); ++k)
        if (esPalabra(k, palabra))
            return true;
    return false;
}

bool EditorSentencia::nombra(QStringView nombre) const
{
    return std::any_of(piezas_.begin(), piezas_.end(), [&](const Pieza &p) { return esNombre(p, nombre); });
}

// True when the name is followed by a dot, with comments allowed between them.
bool EditorSentencia::califica(QStringView nombre) const
{
    for (size_t k = 0; k < piezas_.size(); ++k) {
        const size_t punto = siguiente(k);
        if (punto < piezas_.size() && codigo(piezas_[punto]) == u"." && esNombre(piezas_[k], nombre))
            return true;
    }
    return false;
}

bool EditorSentencia::algunNombreContiene(QStringView parte) const
{
    return std::any_of(piezas_.begin(), piezas_.end(), [&](const Pieza &p) {
        const auto n = nombreDe(p);
        return n && n->contains(parte, Qt::CaseInsensitive);
    });
}
