#pragma once
#include <QDate>
#include <QFontMetrics>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QPagedPaintDevice;

// The printed listing laid out in pages: each page opens with a header
// (the company and the page number, the listing's title and the date),
// then the column titles, then as many rows as fit. Every text is placed
// in its box with its alignment; amounts keep to the right of their column.
// The layout is computed apart from the painting, so what each page holds
// can be read without a printer.
class PaginasPlanilla {
public:
    struct Encabezado {
        QString empresa;
        QString titulo;
        QDate fecha;
    };
    // One text on the page, in device units.
    struct Texto {
        QString texto;
        QRect caja;
        Qt::Alignment alineacion;
    };
    struct Pagina {
        QList<Texto> encabezado; // the header's texts, the column titles last
        QList<QList<Texto>> filas;
    };

    // `aDerecha`: the columns aligned right (amounts and numbers).
    PaginasPlanilla(Encabezado encabezado, QStringList columnas, QList<QStringList> filas, QList<bool> aDerecha);

    // The pages for a page of `pagina` device units, texts measured by `m`
    // (the font as the device draws it).
    QVector<Pagina> arma(QSize pagina, const QFontMetrics &m) const;
    // Lays out and paints every page on the device; false when it could not
    // be painted on (a file that cannot be written).
    bool imprime(QPagedPaintDevice &dispositivo) const;

    static QString numeroDePagina(int pagina, int paginas);

    // Column widths fitted into `ancho`. When they do not fit, the widest
    // texts give way first, down to a width they then share: the columns
    // aligned right (amounts, numbers) and the short ones (codes, sides)
    // keep all they show, and a name, a description or a detail is cut
    // short when painted. Only when the amounts alone do not fit (or leave
    // a text less than `minimo`) are all narrowed alike.
    static QList<int> anchosQueCaben(QList<int> anchos, const QList<bool> &aDerecha, int minimo, int ancho);

private:
    Encabezado encabezado_;
    QStringList columnas_;
    QList<QStringList> filas_;
    QList<bool> aDerecha_;
};
