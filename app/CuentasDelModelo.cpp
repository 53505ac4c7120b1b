#include "CuentasDelModelo.h"
#include "DB_Dll.h"
#include "SqlLiteral.h"
#include "Utilidades.h"
#include <QSet>

namespace {
// Codes a statement asks for at most: within every database's limits.
constexpr int PorSentencia = 200;

QString condicion(const QString &codigo)
{
    return QStringLiteral("LTRIM(RTRIM(CODIGO)) = '") + SqlLiteral::escapa(codigo.trimmed()) + u'\'';
}
} // namespace

bool CuentasDelModelo::carga(const QStringList &codigos)
{
    QStringList faltan;
    QSet<QString> pedidas;
    for (const QString &c : codigos) {
        const QString k = clave(c);
        if (k.isEmpty() || datos_.contains(k) || pedidas.contains(k))
            continue;
        pedidas.insert(k);
        faltan.append(c.trimmed());
    }
    if (faltan.isEmpty())
        return true;
    return leePorListas(faltan);
}

QString CuentasDelModelo::columnas() const
{
    return conDescripcion_ ? QStringLiteral("DV, IMPUTABLE, DESCRIPCION") : QStringLiteral("DV, IMPUTABLE");
}

bool CuentasDelModelo::leePorListas(const QStringList &faltan)
{
    bool leidas = true;
    // First by the column itself, which its index answers at once; a code
    // stored with blanks before it is then sought as a single lookup would.
    for (qsizetype i = 0; i < faltan.size(); i += PorSentencia) {
        const QStringList tanda = faltan.mid(i, PorSentencia);
        QStringList literales;
        for (const QString &c : tanda)
            literales.append(u'\'' + SqlLiteral::escapa(c) + u'\'');
        leidas = leeFilas(QStringLiteral("SELECT CODIGO, ") + columnas() + QStringLiteral(" FROM MA_CUENTAS WHERE CODIGO IN (") +
                              literales.join(u',') + u')',
                          {}) &&
                 leidas;
    }
    QStringList sinHallar;
    for (const QString &c : faltan)
        if (!datos_.contains(clave(c)))
            sinHallar.append(c);
    for (qsizetype i = 0; i < sinHallar.size(); i += PorSentencia) {
        const QStringList tanda = sinHallar.mid(i, PorSentencia);
        QStringList partes;
        for (const QString &c : tanda)
            partes.append(condicion(c));
        leidas = leeFilas(QStringLiteral("SELECT CODIGO, ") + columnas() + QStringLiteral(" FROM MA_CUENTAS WHERE ") +
                              partes.join(QStringLiteral(" OR ")),
                          tanda) &&
                 leidas;
    }
    return leidas;
}

bool CuentasDelModelo::leeFilas(const QString &sql, const QStringList &pedidas)
{
    Recordset rs;
    if (!db_.AbrirRecordset(sql, rs))
        return false; // reported where it failed; each account is asked again when drawn
    // The first row of each code counts, as a lookup of one row would give.
    if (!rs.Eof()) {
        const Columnas c(rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString k = claveDeFila(rs, c);
            if (!datos_.contains(k))
                datos_.insert(k, datosDeFila(rs, c));
        }
    }
    db_.CierraRecordset(rs);
    for (const QString &c : pedidas)
        if (!datos_.contains(clave(c)))
            datos_.insert(clave(c), Datos{});
    return true;
}

CuentasDelModelo::Columnas::Columnas(Recordset &rs)
    : codigo(rs.Fields(QStringLiteral("CODIGO")).indice()), dv(rs.Fields(QStringLiteral("DV")).indice()),
      imputable(rs.Fields(QStringLiteral("IMPUTABLE")).indice()),
      descripcion(rs.indiceDe(QStringLiteral("DESCRIPCION")))
{
}

QString CuentasDelModelo::claveDeFila(Recordset &rs, const Columnas &c)
{
    return clave(Utilidades::ValorTexto(rs.Fields(c.codigo).Value()));
}

CuentasDelModelo::Datos CuentasDelModelo::datosDeFila(Recordset &rs, const Columnas &c)
{
    const QVariant descripcion = c.descripcion >= 0 ? rs.Fields(c.descripcion).Value() : QVariant();
    return hallada(rs.Fields(c.dv).Value(), rs.Fields(c.imputable).Value(), descripcion);
}

CuentasDelModelo::Datos CuentasDelModelo::hallada(const QVariant &dv, const QVariant &imputable,
                                                  const QVariant &descripcion)
{
    // A bit on one database, a small number on another; no value is no.
    return {true, Utilidades::ValorTexto(descripcion).trimmed(), Utilidades::ValorTexto(dv).trimmed(),
            !imputable.isNull() && imputable.toBool()};
}

void CuentasDelModelo::recuerda(Recordset &rs)
{
    const Columnas c(rs);
    datos_.insert(claveDeFila(rs, c), datosDeFila(rs, c));
}

const CuentasDelModelo::Datos &CuentasDelModelo::de(const QString &codigo)
{
    static const Datos ninguna;
    const QString k = clave(codigo);
    if (k.isEmpty())
        return ninguna;
    auto it = datos_.constFind(k);
    if (it == datos_.constEnd()) {
        carga({codigo});
        it = datos_.constFind(k);
        if (it == datos_.constEnd())
            return ninguna; // could not be read: asked again next time
    }
    return *it;
}
