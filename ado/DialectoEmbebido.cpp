// Rewrites a statement written for the server into what SQLite accepts.
// It works on the statement with its literals masked, cut into tokens, and
// changes tokens only; the literals come back untouched at the end.
#include "DialectoEmbebido.h"
#include "AppError.h"
#include "Connection.h"
#include "SentenciaEmbebida.h"
#include "SeparaSentencias.h"
#include "SqlLiteral.h"

#include <QStringView>

#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
void exigeUnicodeValido(const QString &sql)
{
    // SQLite reads an unpaired surrogate together with the character after
    // it, an apostrophe included: the literals would end elsewhere.
    if (!QStringView(sql).isValidUtf16())
        throw AppError(AppError::InvalidArgument,
                       QStringLiteral("La sentencia tiene un carácter Unicode incompleto: %1").arg(sql.left(200)));
}

// Each statement of the masked code, translated and still masked; the
// literals the translation writes join the list.
QStringList traduceEnmascarada(SqlLiteral::Enmascarado &m, const EsquemaEmbebido *esquema,
                               std::vector<PlantillaSql::Claves> *claves)
{
    const QStringView codigo(m.codigo);
    std::vector<PiezaSql> piezas = PiezaSql::divide(codigo);
    QStringList r;
    for (const Tramo &tramo : separaSentencias(codigo, piezas)) {
        SentenciaEmbebida sentencia(codigo, piezas, tramo.ini, tramo.fin, esquema, m.literales, claves);
        sentencia.traduce();
        const QString texto = sentencia.texto();
        if (!texto.isEmpty())
            r.append(texto);
    }
    return r;
}
} // namespace

QStringList DialectoEmbebido::traduce(const QString &sql, const EsquemaEmbebido *esquema)
{
    exigeUnicodeValido(sql);
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    QStringList r = traduceEnmascarada(m, esquema, nullptr);
    if (!m.literales.isEmpty())
        for (QString &texto : r)
            texto = SqlLiteral::restaura(texto, m.literales);
    return r;
}

std::optional<PlantillaSql> DialectoEmbebido::plantillaDe(const QString &sql, const EsquemaEmbebido *esquema)
{
    exigeUnicodeValido(sql);
    SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    PlantillaSql p;
    p.literales = m.literales.size();
    const QStringList textos = traduceEnmascarada(m, esquema, &p.claves);
    if (textos.size() != 1)
        return std::nullopt;
    std::optional<QString> texto = SqlLiteral::comoParametros(textos.first());
    if (!texto)
        return std::nullopt;
    p.texto = std::move(*texto);
    return p;
}

std::optional<PlantillaSql> DialectoEmbebido::plantilla(const QString &sql) const
{
    const EsquemaEmbebido *esquema = esquemaVigente();
    std::optional<PlantillaSql> p = plantillaDe(sql, esquema);
    if (p)
        p->versionEsquema = versionEsquema_;
    return p;
}

QStringList DialectoEmbebido::consulta(const QString &sql, bool) const
{
    return traduce(sql, esquemaVigente());
}

QList<PasoDeLote> DialectoEmbebido::lote(const QString &sql, bool) const
{
    // Transaction statements are statements here too (BEGIN IMMEDIATE...).
    QList<PasoDeLote> pasos;
    for (const QString &s : traduce(sql, esquemaVigente()))
        pasos.append(PasoDeLote{PasoDeLote::Sentencia, s});
    return pasos;
}

QString DialectoEmbebido::literalDeFecha(const QDateTime &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    // The form the FECHA collation and the date functions read first.
    const bool conHora = fecha.time() != QTime(0, 0);
    return u'\'' + fecha.toString(conHora ? QStringLiteral("yyyy-MM-dd hh:mm:ss") : QStringLiteral("yyyy-MM-dd"))
        + u'\'';
}

QString DialectoEmbebido::nombreCitado(const QString &nombre) const
{
    return u'[' + QString(nombre).replace(u']', QLatin1String("]]")) + u']';
}

namespace {
// "yyyy-MM-dd HH:mm:ss", written by hand: a save writes one per row, and
// formatting through printf cost more than the rest of binding the row.
QString textoIso(const QDate &f, const QTime &h, bool conHora)
{
    const int anio = f.year();
    if (anio < 0 || anio > 9999) {
        char b[40];
        const int n = conHora ? std::snprintf(b, sizeof b, "%04d-%02d-%02d %02d:%02d:%02d", anio, f.month(), f.day(),
                                              h.hour(), h.minute(), h.second())
                              : std::snprintf(b, sizeof b, "%04d-%02d-%02d", anio, f.month(), f.day());
        return QString::fromLatin1(b, n);
    }
    char16_t b[19];
    auto dos = [&b](int pos, int v) {
        b[pos] = char16_t(u'0' + v / 10);
        b[pos + 1] = char16_t(u'0' + v % 10);
    };
    dos(0, anio / 100);
    dos(2, anio % 100);
    b[4] = u'-';
    dos(5, f.month());
    b[7] = u'-';
    dos(8, f.day());
    if (!conHora)
        return QString(reinterpret_cast<const QChar *>(b), 10);
    b[10] = u' ';
    dos(11, h.hour());
    b[13] = u':';
    dos(14, h.minute());
    b[16] = u':';
    dos(17, h.second());
    return QString(reinterpret_cast<const QChar *>(b), 19);
}
} // namespace

QVariant DialectoEmbebido::valorEnlazado(const QVariant &valor) const
{
    // Stored as the file keeps them: dates as text, truth values as numbers.
    if (valor.typeId() == QMetaType::QDateTime && !valor.isNull()) {
        const QDateTime t = valor.toDateTime();
        return t.isValid() ? textoIso(t.date(), t.time(), true) : QVariant();
    }
    if (valor.typeId() == QMetaType::QDate && !valor.isNull())
        return valor.toDate().isValid() ? textoIso(valor.toDate(), {}, false) : QVariant();
    if (valor.typeId() == QMetaType::Bool && !valor.isNull())
        return valor.toBool() ? 1 : 0;
    return Dialecto::valorEnlazado(valor);
}

const EsquemaEmbebido *DialectoEmbebido::esquemaVigente() const
{
    if (!cn_)
        return nullptr;
    sqlite3 *h = cn_->sqlite();
    if (!h) {
        // The columns not read yet cannot be read from a closed file.
        esquema_.desconecta();
        return &esquema_;
    }
    if (h != esquema_.conexion())
        esquema_.desconecta(); // its columns would be read from a file no longer open
    int version = -1;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    // A failed reading (a busy file) keeps what was known.
    if (version >= 0 && (version != versionEsquema_ || h != esquema_.conexion())) {
        esquema_ = EsquemaEmbebido::lee(h);
        versionEsquema_ = version;
    }
    return &esquema_;
}
