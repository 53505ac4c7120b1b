/*
 * A header whose top strip holds one line edit per section, placed by logical index.
 * updateGeometries reserves that strip through a top viewport margin, and sizeHint adds the same
 * height. Resizing, moving or changing the number of sections repositions the boxes.
 */
#include "CabeceraFiltros.h"
#include <QLineEdit>

namespace {
// Room between a box and the next column's box.
constexpr int Separacion = 3;
} // namespace

CabeceraFiltros::CabeceraFiltros(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(this, &QHeaderView::sectionResized, this, &CabeceraFiltros::ajustaCajas);
    connect(this, &QHeaderView::sectionMoved, this, &CabeceraFiltros::ajustaCajas);
    connect(this, &QHeaderView::sectionCountChanged, this, &CabeceraFiltros::ajustaCajas);
}

void CabeceraFiltros::defineCajas(int cuantas)
{
    while (cajas_.size() > cuantas)
        delete cajas_.takeLast();
    while (cajas_.size() < cuantas) {
        auto *caja = new QLineEdit(this);
        caja->show();
        cajas_.append(caja);
    }
    updateGeometries();
}

int CabeceraFiltros::altoCaja() const
{
    // With no boxes the strip is zero high, so the header looks like a plain one.
    return cajas_.isEmpty() ? 0 : cajas_.first()->sizeHint().height();
}

QSize CabeceraFiltros::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() + altoCaja());
    return s;
}

void CabeceraFiltros::updateGeometries()
{
    // The captions are painted below the boxes.
    setViewportMargins(0, altoCaja(), 0, 0);
    QHeaderView::updateGeometries();
    ajustaCajas();
}

void CabeceraFiltros::ajustaCajas()
{
    const int alto = altoCaja();
    for (int i = 0; i < cajas_.size(); ++i) {
        QLineEdit *caja = cajas_[i];
        // Boxes beyond the section count or over hidden sections are hidden instead of deleted.
        if (i >= count() || isSectionHidden(i)) {
            caja->hide();
            continue;
        }
        // A 100-pixel section gets a 97-pixel box; a section of 3 pixels or less gets width 0 and
        // its box is hidden.
        const int ancho = qMax(0, sectionSize(i) - Separacion);
        // The viewport position follows sideways scrolling and section moves, so the box stays
        // over its own column.
        caja->setGeometry(sectionViewportPosition(i), 0, ancho, alto);
        caja->setVisible(ancho > 0);
    }
}
