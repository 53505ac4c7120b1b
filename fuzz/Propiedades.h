#pragma once
// What the fuzz targets check of every output, besides not crashing.
#include "AppError.h"
#include "SqlLiteral.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace Propiedades {

// A broken property ends the run with a report, as a crash would.
inline void exige(bool condicion, const char *que, const QString &detalle = {})
{
    if (condicion)
        return;
    QString legible;
    for (QChar c : detalle.left(2000))
        legible += c.unicode() < 0x20 && c != u'\n' ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'))
                                                   : QString(c);
    std::fprintf(stderr, "PROPIEDAD ROTA: %s\n%s\n", que, qUtf8Printable(legible));
    std::abort();
}

// The quoted literals of a statement, as written (apostrophes doubled).
inline QStringList literales(const QString &sql)
{
    const SqlLiteral::Enmascarado m = SqlLiteral::enmascara(sql);
    QStringList r;
    qsizetype k = -1;
    for (qsizetype p = SqlLiteral::proximoLiteral(m.codigo, 0, k); p >= 0;
         p = SqlLiteral::proximoLiteral(m.codigo, p + 1, k))
        r << m.literales[k];
    return r;
}

// Whether the statement's names are all closed and no bracket stands alone
// (literals and comments aside): only then do the Oracle rewrites, which
// turn brackets into double quotes, keep where a name ends.
inline bool nombresCerrados(const QString &sql)
{
    QString codigo;
    try {
        codigo = SqlLiteral::enmascara(sql).codigo;
    } catch (const AppError &) {
        return false;
    }
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo[i];
        if (c == u'-' && i + 1 < n && codigo[i + 1] == u'-') {
            i = codigo.indexOf(u'\n', i);
            if (i < 0)
                return true;
        } else if (c == u'/' && i + 1 < n && codigo[i + 1] == u'*') {
            i = codigo.indexOf(QLatin1String("*/"), i + 2);
            if (i < 0)
                return true;
            ++i;
        } else if (c == u'[' || c == u'"') {
            i = codigo.indexOf(c == u'[' ? u']' : u'"', i + 1);
            if (i < 0)
                return false;
        } else if (c == u']') {
            return false;
        }
    }
    return true;
}

// Whether every entry of `parte` occurs in `todo`, in the same order.
inline bool esSubsecuencia(const QStringList &parte, const QStringList &todo)
{
    qsizetype j = 0;
    for (const QString &p : parte) {
        while (j < todo.size() && todo[j] != p)
            ++j;
        if (j == todo.size())
            return false;
        ++j;
    }
    return true;
}

// The input as text: UTF-8 most of the time; with a first byte of 0xFF,
// the rest as UTF-16, so unpaired surrogates come too.
inline QString texto(const uint8_t *datos, size_t n)
{
    if (n > 0 && datos[0] == 0xFF)
        return QString(reinterpret_cast<const QChar *>(datos + 1), qsizetype((n - 1) / 2));
    return QString::fromUtf8(reinterpret_cast<const char *>(datos), qsizetype(n));
}

} // namespace Propiedades
