// The lookup statements and their new searches: whatever the user types,
// one search after another, the statement keeps the shape it has with a
// plain word typed instead (the same code around the literals), and each
// typed text is one literal that says it.
//
// Input: the base statement, then each search after a NUL character: its
// first character chooses the window (tree or list), the LIKE flag and the
// column; the rest is the typed text.
#include "Propiedades.h"
#include "SentenciaBusqueda.h"
#include "SentenciaConsulta.h"

#include <optional>

using namespace Propiedades;

namespace {
const QString Columnas[] = {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION"), QStringLiteral("NOMBRE"),
                            QStringLiteral("IDARTICULO"), QStringLiteral("Codigo")};

struct Busqueda {
    bool arbol;
    bool contiene;
    QString columna;
    QString texto;
};

// The literal each search writes, apostrophes doubled.
QString literalDe(const Busqueda &b, const QString &texto)
{
    const QString escrito = SqlLiteral::escapa(texto);
    return b.arbol || b.contiene ? u'%' + escrito + u'%' : escrito + u'%';
}

// Whether `despues` is `antes` with `nuevo` put somewhere in it.
bool unoMas(const QStringList &antes, const QStringList &despues, const QString &nuevo)
{
    for (qsizetype p = 0; p < despues.size(); ++p) {
        if (despues[p] != nuevo)
            continue;
        QStringList sin = despues;
        sin.removeAt(p);
        if (sin == antes)
            return true;
    }
    return false;
}

// The statement after every search, each text typed or `enLugarDelTexto`
// instead; nothing when one was refused. Every search adds its literal and
// leaves the others as they were.
std::optional<QString> busca(QString sql, const QList<Busqueda> &busquedas, const QString *enLugarDelTexto)
{
    try {
        QStringList antes = literales(sql);
        for (const Busqueda &b : busquedas) {
            const QString &texto = enLugarDelTexto ? *enLugarDelTexto : b.texto;
            const QString anterior = sql;
            sql = b.arbol ? SentenciaBusqueda::Arbol(sql, texto)
                          : SentenciaBusqueda::Lista(sql, b.columna, texto, b.contiene);
            QStringList despues = literales(sql);
            exige(unoMas(antes, despues, literalDe(b, texto)), "un texto tecleado no es su literal",
                  anterior + "\n→ " + sql);
            antes = std::move(despues);
            sql += u' '; // as each load does
        }
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
        return std::nullopt;
    }
    return sql;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t n)
{
    const QStringList partes = texto(datos, n).split(QChar(0));
    QString base = partes.first();
    try {
        SqlLiteral::enmascara(base);
    } catch (const AppError &) {
        return 0; // a statement the masker refuses never reaches a window
    }
    try {
        // As the lookup request hands a complete statement to its window.
        if (SentenciaConsulta::EsCompleta(base)) {
            const QString completa = SentenciaConsulta::Completa(base);
            exige(literales(completa) == literales(base), "un literal cambió", base + "\n→ " + completa);
            base = completa;
        }
        SentenciaConsulta::Ordenada(base);
    } catch (const AppError &e) {
        exige(e.Number == AppError::InvalidArgument, "error inesperado", e.Description);
        return 0; // a name or a comment left open: no lookup reads it
    }
    base += u' ';

    QList<Busqueda> busquedas;
    for (qsizetype i = 1; i < partes.size() && i <= 12; ++i) {
        const char16_t opciones = partes[i].isEmpty() ? 0 : partes[i][0].unicode();
        busquedas.append({bool(opciones & 1), bool(opciones & 2), Columnas[(opciones >> 2) % std::size(Columnas)],
                          partes[i].mid(1)});
    }
    const QString x = QStringLiteral("x");
    const std::optional<QString> escrita = busca(base, busquedas, nullptr);
    const std::optional<QString> plana = busca(base, busquedas, &x);
    exige(escrita.has_value() == plana.has_value(), "el texto decide si la búsqueda se hace", base);
    if (!escrita)
        return 0;
    exige(SqlLiteral::enmascara(*escrita).codigo == SqlLiteral::enmascara(*plana).codigo,
          "el texto tecleado cambió la sentencia", *escrita + "\n≠ " + *plana);
    return 0;
}
