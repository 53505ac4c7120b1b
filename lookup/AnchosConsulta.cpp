/*
 * Reads and writes a text file with one line per table: the table's name, then its column widths
 * as a field of entries each ended by '|'. anchosDe finds a table's width text and anchos turns
 * that text into numbers. reescribe replaces a table's line, leaving every other line in place.
 * Names are matched case-insensitively.
 */
#include "AnchosConsulta.h"
#include "Utilidades.h"
#include <QStringList>

namespace {
// Both CRLF and LF files read the same, and a final line end adds no empty line: "a\r\nb\r\n"
// gives ["a","b"].
QList<QByteArray> lineas(const QByteArray &datos)
{
    QList<QByteArray> r = datos.split('\n');
    for (QByteArray &l : r)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast();
    return r;
}

// The fields of one line: each between double quotes (a quote left open
// runs to the end of the line) or bare up to the next comma, trimmed.
QStringList campos(const QString &linea)
{
    QStringList r;
    qsizetype i = 0;
    const qsizetype n = linea.size();
    // Looping while i <= n lets a trailing comma yield an empty last field, so "a," gives
    // ["a",""]. Setting i to n+1 ends the loop.
    while (i <= n) {
        while (i < n && linea[i] == u' ')
            ++i;
        QString campo;
        if (i < n && linea[i] == u'"') {
            const qsizetype cierre = linea.indexOf(u'"', i + 1);
            const qsizetype fin = cierre < 0 ? n : cierre;
            campo = linea.mid(i + 1, fin - i - 1);
            i = cierre < 0 ? n : cierre + 1;
            // Text between a closing quote and the next comma is dropped.
            const qsizetype coma = linea.indexOf(u',', i);
            i = coma < 0 ? n + 1 : coma + 1;
        } else {
            const qsizetype coma = linea.indexOf(u',', i);
            const qsizetype fin = coma < 0 ? n : coma;
            campo = linea.mid(i, fin - i).trimmed();
            i = fin + 1;
        }
        r.append(campo);
    }
    return r;
}

QString nombreDe(const QByteArray &linea)
{
    // Decoded as Latin-1, as anchosDe does, so both compare names alike.
    return campos(QString::fromLatin1(linea)).value(0);
}

// Widths are written as plain digits: anything else (a sign, a word,
// nothing) is not a width.
bool empiezaConDigito(const QString &entrada)
{
    const QString t = entrada.trimmed();
    return !t.isEmpty() && t[0] >= u'0' && t[0] <= u'9';
}
} // namespace

QString AnchosConsulta::tablaDeAnchos(const QString &tablaConsulta)
{
    if (tablaConsulta.compare(QLatin1String("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("VT_MA_ARTICULOS");
    return tablaConsulta;
}

std::optional<QString> AnchosConsulta::anchosDe(const QByteArray &datos, const QString &tabla)
{
    std::optional<QString> r;
    for (const QByteArray &l : lineas(datos)) {
        const QStringList c = campos(QString::fromLatin1(l));
        // The last matching line wins, since later matches overwrite r.
        if (c.value(0).compare(tabla, Qt::CaseInsensitive) == 0)
            r = c.value(1);
    }
    return r;
}

QList<double> AnchosConsulta::anchos(const QString &textoAnchos)
{
    QList<double> r;
    QString resto = textoAnchos;
    for (;;) {
        const qsizetype barra = resto.indexOf(u'|');
        if (barra < 0)
            return r;
        const QString entrada = resto.left(barra);
        resto = resto.mid(barra + 1);
        // Reading stops at the first entry that is not a number, and anything after the last bar
        // is ignored. "10|20|x|30|" gives [10, 20].
        if (!empiezaConDigito(entrada))
            return r;
        try {
            r.append(Utilidades::ValorNumero(entrada).aDouble());
        } catch (const AppError &) {
            return r; // beyond any width
        }
    }
}

QByteArray AnchosConsulta::reescribe(const QByteArray &datos, const QString &tabla, const QList<int> &anchosTwips)
{
    QByteArray r;
    for (const QByteArray &l : lineas(datos)) {
        // Every line of the table is dropped, not just the first.
        if (nombreDe(l).compare(tabla, Qt::CaseInsensitive) == 0)
            continue;
        r += l + "\r\n";
    }
    QString texto;
    for (int w : anchosTwips)
        texto += QString::number(w) + u'|';
    // The new line goes at the end, with both fields quoted. Widths {370, 74} give "T","370|74|"
    // followed by CRLF.
    r += '"' + tabla.toLatin1() + "\",\"" + texto.toLatin1() + "\"\r\n";
    return r;
}
