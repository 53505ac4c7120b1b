#include "SqlLiteral.h"
#include "AppError.h"

namespace SqlLiteral {
namespace {
constexpr char16_t Marca = 0xE000;      // opens a placeholder
constexpr char16_t Digito0 = 0xE010;    // digits of the placeholder's index

QString marcador(qsizetype indice)
{
    QString texto{QChar(Marca)};
    for (QChar c : QString::number(indice))
        texto += QChar(char16_t(Digito0 + (c.unicode() - u'0')));
    return texto;
}

bool esDigitoMarcador(QChar c) { return c.unicode() >= Digito0 && c.unicode() <= Digito0 + 9; }

// Index of the end of a bracketed or double-quoted name starting at i.
qsizetype finDeNombre(const QString &sql, qsizetype i)
{
    const QChar cierre = sql[i] == u'[' ? u']' : u'"';
    const qsizetype fin = sql.indexOf(cierre, i + 1);
    return fin < 0 ? sql.size() - 1 : fin;
}
} // namespace

QString escapa(const QString &valor)
{
    QString r = valor;
    r.replace(u'\'', QLatin1String("''"));
    return r;
}

QString valorDe(const QString &literal)
{
    QString r = literal;
    r.replace(QLatin1String("''"), QLatin1String("'"));
    return r;
}

Enmascarado enmascara(const QString &sql)
{
    Enmascarado r;
    r.codigo.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'[' || c == u'"') {
            const qsizetype fin = finDeNombre(sql, i);
            r.codigo += QStringView(sql).mid(i, fin - i + 1);
            i = fin;
            continue;
        }
        if (c != u'\'') {
            r.codigo += c;
            continue;
        }
        // A literal: runs to the apostrophe that is not doubled.
        qsizetype j = i + 1;
        for (;;) {
            if (j >= n)
                throw AppError(AppError::InvalidArgument,
                               QStringLiteral("La sentencia tiene un apóstrofo sin cerrar: %1")
                                   .arg(sql.left(200)));
            if (sql[j] == u'\'') {
                if (j + 1 < n && sql[j + 1] == u'\'') {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        const QString texto = sql.mid(i + 1, j - i - 1);
        if (texto.isEmpty()) {
            r.codigo += QLatin1String("''");
        } else {
            r.codigo += u'\'' + marcador(r.literales.size()) + u'\'';
            r.literales.append(texto);
        }
        i = j;
    }
    return r;
}

QString restaura(const QString &codigo, const QStringList &literales,
                 const std::function<QString(const QString &)> &reemplazo)
{
    QString r;
    r.reserve(codigo.size() + 16 * literales.size());
    const qsizetype n = codigo.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = codigo[i];
        if (c.unicode() != Marca) {
            r += c;
            continue;
        }
        qsizetype indice = 0;
        qsizetype j = i + 1;
        while (j < n && esDigitoMarcador(codigo[j]))
            indice = indice * 10 + (codigo[j++].unicode() - Digito0);
        i = j - 1;
        const QString &literal = literales.value(indice);
        // The placeholder sits between the literal's own apostrophes.
        const bool entreComillas = !r.isEmpty() && r.back() == u'\'' && j < n && codigo[j] == u'\'';
        QString propio = reemplazo ? reemplazo(literal) : QString();
        if (!propio.isEmpty() && entreComillas) {
            r.chop(1);
            r += propio;
            i = j; // skip the closing apostrophe
        } else {
            r += literal;
        }
    }
    return r;
}

} // namespace SqlLiteral
