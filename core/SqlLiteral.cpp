#include "SqlLiteral.h"
#include "AppError.h"

namespace SqlLiteral {
namespace {
constexpr char16_t Marca = 0xE000;   // opens a literal's placeholder
constexpr char16_t MarcaCruda = 0xE001;      // opens the placeholder of reserved characters kept aside
constexpr char16_t MarcaCodigo = 0xE002;     // opens the placeholder of code kept aside (comments, names)
constexpr char16_t Digito0 = 0xE010; // digits of the placeholder's index
constexpr char16_t FinReservados = 0xE01F;
constexpr int MaxDigitos = 9;        // no list is that long

bool esReservado(QChar c) { return c.unicode() >= Marca && c.unicode() <= FinReservados; }
bool esDigitoMarcador(QChar c) { return c.unicode() >= Digito0 && c.unicode() <= Digito0 + 9; }

// End (exclusive) of the bracketed or double-quoted name starting at i.
qsizetype finDeNombre(const QString &sql, qsizetype i)
{
    const QChar cierre = sql[i] == u'[' ? u']' : u'"';
    const qsizetype fin = sql.indexOf(cierre, i + 1);
    return fin < 0 ? sql.size() : fin + 1;
}

// End (exclusive) of the comment starting at i, or i when none starts there.
qsizetype finDeComentario(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    if (i + 1 >= n)
        return i;
    if (sql[i] == u'-' && sql[i + 1] == u'-') {
        const qsizetype fin = sql.indexOf(u'\n', i + 2);
        return fin < 0 ? n : fin;
    }
    if (sql[i] == u'/' && sql[i + 1] == u'*') {
        const qsizetype fin = sql.indexOf(QLatin1String("*/"), i + 2);
        return fin < 0 ? n : fin + 2;
    }
    return i;
}

// End (index of the closing apostrophe) of the literal opened at i.
qsizetype finDeLiteral(const QString &sql, qsizetype i)
{
    const qsizetype n = sql.size();
    for (qsizetype j = i + 1;; ++j) {
        if (j >= n)
            throw AppError(AppError::InvalidArgument,
                           QStringLiteral("La sentencia tiene un apóstrofo sin cerrar: %1").arg(sql.left(200)));
        if (sql[j] != u'\'')
            continue;
        if (j + 1 < n && sql[j + 1] == u'\'') {
            ++j;
            continue;
        }
        return j;
    }
}

QString marcadorCon(char16_t marca, qsizetype indice)
{
    QString texto{QChar(marca)};
    for (QChar c : QString::number(indice))
        texto += QChar(char16_t(Digito0 + (c.unicode() - u'0')));
    return texto;
}

// Keeps `texto` aside, in its place a placeholder with that mark.
void aparta(char16_t marca, QStringView texto, Enmascarado &r)
{
    r.codigo += marcadorCon(marca, r.literales.size());
    r.literales.append(texto.toString());
}

// Copies code (names, comments, the rest) keeping reserved characters aside.
void copiaCodigo(QStringView texto, Enmascarado &r)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (!esReservado(texto[i])) {
            r.codigo += texto[i];
            continue;
        }
        qsizetype j = i;
        while (j < texto.size() && esReservado(texto[j]))
            ++j;
        aparta(MarcaCruda, texto.mid(i, j - i), r);
        i = j - 1;
    }
}

// Calls `comentario(inicio, fin)` for each comment of masked code and
// `nombre(inicio, fin)` for each bracketed or double-quoted name.
template <typename F, typename G>
void recorreCodigo(const QString &codigo, F comentario, G nombre)
{
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo[i];
        if (c == u'[' || c == u'"') {
            const qsizetype fin = finDeNombre(codigo, i);
            nombre(i, fin);
            i = fin - 1;
            continue;
        }
        const qsizetype fin = finDeComentario(codigo, i);
        if (fin > i) {
            comentario(i, fin);
            i = fin - 1;
        }
    }
}

// The code with each comment (or each name) replaced by what `queda` answers.
template <typename F>
QString reemplazaPiezas(const QString &codigo, bool comentarios, F queda)
{
    QString r;
    qsizetype desde = 0;
    auto pieza = [&](qsizetype ini, qsizetype fin) {
        r += QStringView(codigo).mid(desde, ini - desde);
        r += queda(QStringView(codigo).mid(ini, fin - ini));
        desde = fin;
    };
    auto nada = [](qsizetype, qsizetype) {};
    if (comentarios)
        recorreCodigo(codigo, pieza, nada);
    else
        recorreCodigo(codigo, nada, pieza);
    r += QStringView(codigo).mid(desde);
    return r;
}
} // namespace

QString marcador(qsizetype indice)
{
    return marcadorCon(Marca, indice);
}

void apartaComentarios(Enmascarado &m)
{
    m.codigo = reemplazaPiezas(m.codigo, true, [&](QStringView comentario) {
        m.literales.append(comentario.toString());
        return marcadorCon(MarcaCodigo, m.literales.size() - 1);
    });
}

void apartaNombres(Enmascarado &m, const std::function<QString(QStringView)> &comoQueda)
{
    m.codigo = reemplazaPiezas(m.codigo, false, [&](QStringView nombre) {
        m.literales.append(comoQueda ? comoQueda(nombre) : nombre.toString());
        return marcadorCon(MarcaCodigo, m.literales.size() - 1);
    });
}

QString sinComentarios(const QString &codigo)
{
    return reemplazaPiezas(codigo, true, [](QStringView) { return QStringLiteral(" "); });
}

std::optional<Apartado> apartadoEn(const QString &codigo, qsizetype i)
{
    const qsizetype n = codigo.size();
    if (i < 0 || i >= n)
        return std::nullopt;
    const char16_t c = codigo[i].unicode();
    if (c != Marca && c != MarcaCruda && c != MarcaCodigo)
        return std::nullopt;
    qsizetype j = i + 1;
    qsizetype k = 0;
    while (j < n && j - i <= MaxDigitos && esDigitoMarcador(codigo[j]))
        k = k * 10 + (codigo[j++].unicode() - Digito0);
    if (j == i + 1)
        return std::nullopt;
    const Apartado::Tipo tipo = c == Marca ? Apartado::Literal
                                : c == MarcaCruda ? Apartado::Reservados
                                                  : Apartado::Codigo;
    return Apartado{tipo, j, k};
}

qsizetype proximoLiteral(const QString &codigo, qsizetype desde, qsizetype &indice)
{
    const qsizetype n = codigo.size();
    for (qsizetype i = codigo.indexOf(QChar(Marca), qMax<qsizetype>(desde + 1, 1)); i >= 0;
         i = codigo.indexOf(QChar(Marca), i + 1)) {
        const auto a = apartadoEn(codigo, i);
        if (codigo[i - 1] == u'\'' && a && a->fin < n && codigo[a->fin] == u'\'') {
            indice = a->indice;
            return i - 1;
        }
    }
    return -1;
}

QString unicodeValido(const QString &texto)
{
    QString r = texto;
    const qsizetype n = r.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = r[i];
        if (c.isHighSurrogate() && i + 1 < n && r[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            r[i] = QChar::ReplacementCharacter;
    }
    return r;
}

QString escapa(const QString &valor)
{
    QString r = unicodeValido(valor);
    r.replace(u'\'', QLatin1String("''"));
    return r;
}

QString valorDe(const QString &literal)
{
    QString r = literal;
    r.replace(QLatin1String("''"), QLatin1String("'"));
    return r;
}

std::optional<QString> comoParametros(const QString &codigo)
{
    QString r;
    r.reserve(codigo.size());
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo[i];
        if (!esReservado(c)) {
            r += c;
            continue;
        }
        const auto a = apartadoEn(codigo, i);
        if (!a || a->tipo != Apartado::Literal || !r.endsWith(u'\'') || a->fin >= n || codigo[a->fin] != u'\'')
            return std::nullopt;
        r.chop(1);
        r += u'?' + QString::number(a->indice + 1);
        i = a->fin;
    }
    return r;
}

Enmascarado enmascara(const QString &sql)
{
    Enmascarado r;
    r.codigo.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype fin = i;
        if (c == u'[' || c == u'"')
            fin = finDeNombre(sql, i);
        else if (c == u'-' || c == u'/')
            fin = finDeComentario(sql, i);
        if (fin > i) {
            copiaCodigo(QStringView(sql).mid(i, fin - i), r);
            i = fin;
            continue;
        }
        if (c != u'\'') {
            copiaCodigo(QStringView(sql).mid(i, 1), r);
            ++i;
            continue;
        }
        fin = finDeLiteral(sql, i);
        if (fin == i + 1) {
            r.codigo += QLatin1String("''");
        } else {
            r.codigo += u'\'' + marcador(r.literales.size()) + u'\'';
            r.literales.append(sql.mid(i + 1, fin - i - 1));
        }
        i = fin + 1;
    }
    return r;
}

QString restaura(const QString &codigo, const QStringList &literales)
{
    QString r;
    // Room for the literals its placeholders can stand for (two characters
    // each at least): a piece kept aside holds few of the statement's.
    r.reserve(codigo.size() + 16 * qMin(literales.size(), codigo.size() / 2));
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo[i];
        if (c.unicode() != Marca && c.unicode() != MarcaCruda && c.unicode() != MarcaCodigo) {
            // A rewrite that took away what stood between two literals must
            // not glue them into one: 'a''b' would read as a single literal.
            if (c == u'\'' && i + 1 < n && codigo[i + 1].unicode() == Marca && r.endsWith(u'\''))
                r += u' ';
            r += c;
            continue;
        }
        const auto a = apartadoEn(codigo, i);
        if (!a || a->indice >= literales.size())
            throw AppError(AppError::InvalidArgument,
                           QStringLiteral("Marca de literal dañada en la sentencia reescrita."));
        const qsizetype indice = a->indice;
        qsizetype j = a->fin;
        if (c.unicode() != Marca) {
            // Code kept aside is masked code itself (its reserved characters
            // are placeholders too); reserved characters are themselves.
            r += c.unicode() == MarcaCodigo ? restaura(literales[indice], literales) : literales[indice];
            i = j - 1;
            continue;
        }
        r += literales[indice];
        if (j < n && codigo[j] == u'\'' && j + 1 < n && codigo[j + 1] == u'\'') {
            r += QLatin1String("' ");
            ++j;
        }
        i = j - 1;
    }
    return r;
}

} // namespace SqlLiteral
