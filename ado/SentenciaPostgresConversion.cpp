// CONVERT and CAST as the statements write them for the suite's first
// server, in PostgreSQL's words: its types, a date's style as a format,
// and a whole number cut as that server cuts it (12.7 is 12, not 13).
#include "SentenciaPostgres.h"

namespace {
using L1 = QLatin1StringView;
using Familia = TipoPostgres::Familia;

// The text form of a date that a CONVERT style asks for; nothing for a
// style this translation does not know (the statement is left as written).
std::optional<QString> formatoDeEstilo(int estilo)
{
    switch (estilo) {
    case 103: return QStringLiteral("DD/MM/YYYY");
    case 104: return QStringLiteral("DD.MM.YYYY");
    case 105: return QStringLiteral("DD-MM-YYYY");
    case 112: return QStringLiteral("YYYYMMDD");
    case 23: return QStringLiteral("YYYY-MM-DD");
    case 108: return QStringLiteral("HH24:MI:SS");
    case 120: return QStringLiteral("YYYY-MM-DD HH24:MI:SS");
    case 121: return QStringLiteral("YYYY-MM-DD HH24:MI:SS.MS");
    default: return std::nullopt;
    }
}
} // namespace

// The type written in tokens primera..ultima; nothing when it holds a
// literal or has no counterpart here.
std::optional<TipoPostgres> SentenciaPostgres::tipo(int primera, int ultima) const
{
    if (primera > ultima || primera < ini_ || ultima >= fin_)
        return std::nullopt;
    for (int k = primera; k <= ultima; ++k)
        if (pieza(k).clase == Clase::Literal || pieza(k).clase == Clase::Nombre)
            return std::nullopt;
    const qsizetype desde = pieza(primera).ini;
    return TipoPostgres::de(s_.mid(desde, pieza(ultima).ini + pieza(ultima).largo - desde));
}

// CONVERT(type, x) -> CAST(x AS type); CONVERT(text type, date, style) ->
// CAST(TO_CHAR(CAST(date AS TIMESTAMP), 'format') AS type).
void SentenciaPostgres::convierte(int i)
{
    const int abre = sig(i);
    const int cierra = pieza(abre).pareja;
    if (cierra < 0)
        return;
    const int coma = comaSiguiente(abre, abre + 1);
    if (coma >= cierra || sig(coma) >= cierra)
        return;
    const std::optional<TipoPostgres> t = tipo(sig(abre), ant(coma));
    if (!t)
        return;
    const int comaEstilo = comaSiguiente(abre, coma + 1);
    std::optional<QString> formato;
    if (comaEstilo < cierra) {
        const int estilo = sig(comaEstilo);
        if (pieza(estilo).clase != Clase::Numero || sig(estilo) != cierra)
            return;
        if (t->familia == Familia::Texto)
            formato = formatoDeEstilo(txt(estilo).toInt());
        // A date read from a text: the database's DateStyle reads day first.
        if (!formato && t->familia != Familia::Fecha)
            return;
        borra(comaEstilo, ant(cierra));
    }
    borra(sig(abre), sig(coma) - 1);
    pieza(i).reemplazo = QStringLiteral("CAST");
    if (formato) {
        pieza(abre).despues += QLatin1StringView("TO_CHAR(CAST(");
        pieza(cierra).antes += QLatin1StringView(" AS TIMESTAMP), '") + *formato + QLatin1StringView("') AS ") + t->nombre;
    } else if (t->familia == Familia::Entero) {
        pieza(abre).despues += QLatin1StringView("TRUNC(CAST(");
        pieza(cierra).antes += QLatin1StringView(" AS NUMERIC)) AS ") + t->nombre;
    } else {
        pieza(cierra).antes += QLatin1StringView(" AS ") + t->nombre;
    }
}

// CAST(x AS type): the type in this server's words; a whole number cut.
void SentenciaPostgres::castea(int i)
{
    const int abre = sig(i);
    const int cierra = pieza(abre).pareja;
    if (cierra < 0)
        return;
    const int nivel = pieza(abre).nivel + 1;
    int como = -1;
    for (int k = sig(abre); k < cierra; k = sig(k))
        if (pieza(k).nivel == nivel && es(k, L1("AS")))
            como = k;
    if (como < 0)
        return;
    const int primera = sig(como);
    const int ultima = ant(cierra);
    const std::optional<TipoPostgres> t = tipo(primera, ultima);
    if (!t)
        return;
    pieza(primera).reemplazo = t->nombre;
    for (int k = primera + 1; k <= ultima; ++k)
        pieza(k).borrada = true;
    if (t->familia == Familia::Entero) {
        pieza(abre).despues += QLatin1StringView("TRUNC(CAST(");
        pieza(como).antes += QLatin1StringView("AS NUMERIC)) ");
    }
}
