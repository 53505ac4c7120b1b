#include "DialectoPostgres.h"
#include "NombresDelEsquema.h"
#include "OdbcConfig.h"
#include "SentenciaPostgres.h"
#include "SeparaSentencias.h"
#include "SqlLiteral.h"

namespace {
using L1 = QLatin1StringView;

// BEGIN/COMMIT/ROLLBACK TRAN[SACTION], which the splitting leaves alone as
// a statement of its own, as the transaction call it stands for.
std::optional<PasoDeLote::Tipo> transaccion(QStringView s, const std::vector<PiezaSql> &t, const Tramo &tramo)
{
    int i = tramo.ini;
    while (i < tramo.fin && (t[size_t(i)].clase == PiezaSql::Clase::Blanco
                             || t[size_t(i)].clase == PiezaSql::Clase::Comentario))
        ++i;
    if (i >= tramo.fin)
        return std::nullopt;
    int j = i + 1;
    while (j < tramo.fin && t[size_t(j)].clase == PiezaSql::Clase::Blanco)
        ++j;
    if (j >= tramo.fin || !(esPalabra(s, t[size_t(j)], L1("TRAN")) || esPalabra(s, t[size_t(j)], L1("TRANSACTION"))))
        return std::nullopt;
    if (esPalabra(s, t[size_t(i)], L1("BEGIN")))
        return PasoDeLote::Begin;
    if (esPalabra(s, t[size_t(i)], L1("COMMIT")))
        return PasoDeLote::Commit;
    if (esPalabra(s, t[size_t(i)], L1("ROLLBACK")))
        return PasoDeLote::Rollback;
    return std::nullopt;
}

// The steps of a script, each statement translated unless `traducir` is
// false (a script written for this server: split, never rewritten).
QList<PasoDeLote> pasosDe(const QString &sql, bool traducir)
{
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    const QStringView codigo(m.codigo);
    std::vector<PiezaSql> piezas = PiezaSql::divide(codigo);
    QList<PasoDeLote> pasos;
    for (const Tramo &tramo : separaSentencias(codigo, piezas)) {
        if (const auto tipo = transaccion(codigo, piezas, tramo)) {
            pasos.append(PasoDeLote{*tipo, QString()});
            continue;
        }
        SentenciaPostgres sentencia(codigo, piezas, tramo.ini, tramo.fin, m.literales);
        if (traducir)
            sentencia.traduce();
        const QString texto = sentencia.texto();
        if (!texto.isEmpty())
            pasos.append(PasoDeLote{PasoDeLote::Sentencia, SqlLiteral::restaura(texto, m.literales)});
    }
    return pasos;
}
} // namespace

QStringList DialectoPostgres::traduce(const QString &sql)
{
    QStringList r;
    for (const PasoDeLote &p : pasosDe(sql, true))
        if (p.tipo == PasoDeLote::Sentencia)
            r.append(p.texto);
    return r;
}

std::optional<QString> DialectoPostgres::textoOdbc(const QString &connString) const
{
    // A failed statement ends its whole transaction: the driver would
    // otherwise wrap every statement of one in a savepoint of its own, a
    // round trip or two more each, and a writing that fails is made again
    // whole (AlmacenModelos), never from the failed statement on.
    return OdbcConfig::aTextoOdbc(connString) + QStringLiteral("Protocol=7.4-1;");
}

QStringList DialectoPostgres::consulta(const QString &sql, bool traducir) const
{
    return traducir ? traduce(sql) : QStringList{sql};
}

QList<PasoDeLote> DialectoPostgres::lote(const QString &sql, bool traducir) const
{
    return pasosDe(sql, traducir);
}

Dialecto::Aislamiento DialectoPostgres::aislamientoDeGrabacion() const
{
    return {QString(), QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), QString()};
}

QString DialectoPostgres::literalDeFecha(const QDateTime &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    // ISO form: read alike whatever the session's DateStyle.
    const bool conHora = fecha.time() != QTime(0, 0);
    return u'\'' + fecha.toString(conHora ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"))
        + u'\'';
}

QString DialectoPostgres::nombreCitado(const QString &nombre) const
{
    // The schema's names are unquoted: the server keeps them in small letters.
    return u'"' + nombre.toLower().replace(u'"', QLatin1StringView("\"\"")) + u'"';
}

QString DialectoPostgres::nombreDeColumna(const QString &nombre) const
{
    return nombreSegunEsquema(nombre);
}

QVariant DialectoPostgres::valorEnlazado(const QVariant &valor) const
{
    // Flags are numbers in the schema, as on the server the suite began on.
    if (valor.typeId() == QMetaType::Bool && !valor.isNull())
        return valor.toBool() ? 1 : 0;
    return Dialecto::valorEnlazado(valor);
}

QStringList DialectoPostgres::alConectar() const
{
    // Dates written 'dd/mm/yyyy', as the users write them, are read day
    // first on any database, not only on one made by the demo tool.
    return {QStringLiteral("SET datestyle = 'ISO, DMY'")};
}
