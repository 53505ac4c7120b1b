/*
 * Lays out a printed listing as pages of boxed texts, then paints them. arma measures column
 * widths from the captions and rows, fits them to the page width through anchosQueCaben, and
 * places the header texts and each page's share of rows at a fixed line height. imprime opens a
 * painter on the device and sets a 9-point application font. It then builds the pages with that
 * painter's metrics and draws each text elided to its box.
 */
#include "PaginasPlanilla.h"
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <numeric>

PaginasPlanilla::PaginasPlanilla(Encabezado encabezado, QStringList columnas, QList<QStringList> filas,
                                 QList<bool> aDerecha)
    : encabezado_(std::move(encabezado)), columnas_(std::move(columnas)), filas_(std::move(filas)),
      aDerecha_(std::move(aDerecha))
{
}

QString PaginasPlanilla::numeroDePagina(int pagina, int paginas)
{
    return QStringLiteral("Página %1 de %2").arg(pagina).arg(paginas);
}

namespace {
// Each column as wide as its widest text, fitted across the page.
QList<int> anchosDeColumnas(const QStringList &columnas, const QList<QStringList> &filas, const QList<bool> &aDerecha,
                            const QFontMetrics &m, int margen, int anchoPagina)
{
    // The advance is rounded to a whole unit, and painting cuts a text that
    // is wider than its box by any fraction: one unit more keeps it whole.
    const auto ancho = [&](const QString &texto) { return m.horizontalAdvance(texto) + 1 + 2 * margen; };
    QList<int> anchos;
    for (const QString &c : columnas)
        anchos.append(ancho(c));
    for (const QStringList &f : filas)
        for (qsizetype c = 0; c < f.size() && c < anchos.size(); ++c)
            anchos[c] = std::max(anchos[c], ancho(f[c]));
    // Each column needs at least its two margins.
    return PaginasPlanilla::anchosQueCaben(anchos, aDerecha, 2 * margen, anchoPagina);
}
} // namespace

QList<int> PaginasPlanilla::anchosQueCaben(QList<int> anchos, const QList<bool> &aDerecha, int minimo, int ancho)
{
    // Summed in 64 bits so that many wide columns cannot overflow an int.
    const qint64 total = std::accumulate(anchos.begin(), anchos.end(), qint64(0));
    if (total <= ancho)
        return anchos;
    // Columns beyond aDerecha count as texts.
    const auto esImporte = [&](qsizetype c) { return c < aDerecha.size() && aDerecha[c]; };
    qint64 libre = ancho;
    QList<int> textos;
    for (qsizetype c = 0; c < anchos.size(); ++c) {
        if (esImporte(c))
            libre -= anchos[c];
        else
            textos.append(anchos[c]);
    }
    // With no text columns, or less than minimo left for each text, every width is scaled by ancho
    // over total: widths 300 and 100 fitted into 200 become 150 and 50. Rounding down can leave a
    // few units unused.
    if (textos.isEmpty() || libre < qint64(textos.size()) * minimo) {
        for (int &a : anchos)
            a = int(qint64(a) * ancho / total);
        return anchos;
    }
    // The width the widest texts share: the narrower ones keep theirs.
    std::sort(textos.begin(), textos.end());
    // From the narrowest text up, each text that fits at an even share keeps its width and frees
    // the rest; the first that does not fit sets the shared cap. With texts 40, 100 and 200 and
    // 240 free: 40 fits, leaving 200; 100 times 2 fits, leaving 100; 200 does not, so tope is 100.
    qint64 tope = textos.last();
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const qint64 quedan = textos.size() - i;
        if (textos[i] * quedan > libre) {
            tope = libre / quedan;
            break;
        }
        libre -= textos[i];
    }
    for (qsizetype c = 0; c < anchos.size(); ++c)
        if (!esImporte(c))
            anchos[c] = int(std::min<qint64>(anchos[c], tope));
    return anchos;
}

QVector<PaginasPlanilla::Pagina> PaginasPlanilla::arma(QSize pagina, const QFontMetrics &m) const
{
    // A line is the font's height plus its leading.
    const int alto = m.height() + m.leading();
    // The width of a space is the margin on each side of a cell's text.
    const int margen = m.horizontalAdvance(u' ');
    const QList<int> anchos = anchosDeColumnas(columnas_, filas_, aDerecha_, m, margen, pagina.width());
    QList<int> xs;
    // xs holds each column's left edge, the running sum of the widths before it.
    for (int x = 0, c = 0; c < anchos.size(); x += anchos[c++])
        xs.append(x);
    auto celda = [&](const QString &texto, int c, int y) {
        const Qt::Alignment lado = c < aDerecha_.size() && aDerecha_[c] ? Qt::AlignRight : Qt::AlignLeft;
        // The width is held at 0 when a scaled column is narrower than its two margins.
        return Texto{texto, QRect(xs[c] + margen, y, std::max(0, anchos[c] - 2 * margen), alto),
                     lado | Qt::AlignVCenter};
    };
    // The header: company and page number, title and date, a blank line,
    // the column titles.
    const int inicioFilas = 4 * alto;
    // Rows start after four lines, and a page too short for one row still gets one.
    const int porPagina = std::max(1, (pagina.height() - inicioFilas) / alto);
    // Rounds up and keeps one page even with no rows, so the header still prints: 45 rows at 20
    // per page give 3 pages.
    const int paginas = std::max<int>(1, int((filas_.size() + porPagina - 1) / porPagina));
    QVector<Pagina> r;
    for (int n = 0; n < paginas; ++n) {
        Pagina p;
        const int ancho = pagina.width();
        p.encabezado.append({encabezado_.empresa, QRect(0, 0, ancho, alto), Qt::AlignLeft | Qt::AlignVCenter});
        p.encabezado.append({numeroDePagina(n + 1, paginas), QRect(0, 0, ancho, alto), Qt::AlignRight | Qt::AlignVCenter});
        p.encabezado.append({encabezado_.titulo, QRect(0, alto, ancho, alto), Qt::AlignLeft | Qt::AlignVCenter});
        p.encabezado.append({encabezado_.fecha.toString(QStringLiteral("dd/MM/yyyy")), QRect(0, alto, ancho, alto),
                             Qt::AlignRight | Qt::AlignVCenter});
        for (int c = 0; c < columnas_.size(); ++c)
            p.encabezado.append(celda(columnas_[c], c, 3 * alto - alto / 2));
        const qsizetype desde = qsizetype(n) * porPagina;
        for (qsizetype i = desde; i < filas_.size() && i < desde + porPagina; ++i) {
            QList<Texto> fila;
            const int y = inicioFilas + int(i - desde) * alto;
            for (int c = 0; c < columnas_.size(); ++c)
                fila.append(celda(filas_[i].value(c), c, y));
            p.filas.append(fila);
        }
        r.append(p);
    }
    return r;
}

bool PaginasPlanilla::imprime(QPagedPaintDevice &dispositivo) const
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return false;
    // The application's font at 9 points.
    QFont letra = QGuiApplication::font();
    letra.setPointSize(9);
    pintor.setFont(letra);
    const QFontMetrics m = pintor.fontMetrics(); // at the device's resolution
    const QVector<Pagina> paginas = arma(QSize(dispositivo.width(), dispositivo.height()), m);
    auto pinta = [&](const Texto &t) {
        pintor.drawText(t.caja, int(t.alineacion), m.elidedText(t.texto, Qt::ElideRight, t.caja.width()));
    };
    for (int n = 0; n < paginas.size(); ++n) {
        // A new page before every page but the first.
        if (n > 0)
            dispositivo.newPage();
        for (const Texto &t : paginas[n].encabezado)
            pinta(t);
        // A rule under the column titles.
        if (!paginas[n].encabezado.isEmpty()) {
            // Just below the last header box, which holds the column titles.
            const int y = paginas[n].encabezado.last().caja.bottom() + 1;
            pintor.drawLine(0, y, dispositivo.width(), y);
        }
        for (const QList<Texto> &fila : paginas[n].filas)
            for (const Texto &t : fila)
                pinta(t);
    }
    // The result of end is returned, so a device that fails on finishing also reports false.
    return pintor.end();
}
