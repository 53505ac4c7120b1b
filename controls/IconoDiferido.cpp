#include "IconoDiferido.h"
#include <QApplication>
#include <QWidget>

const QIcon &IconoDiferido::icono()
{
    if (!icono_) {
        // The widget it was made for may be gone: the program's style then.
        const QStyle *estilo = w_ ? w_->style() : QApplication::style();
        icono_ = estilo->standardIcon(sp_, nullptr, w_);
    }
    return *icono_;
}

void IconoDiferido::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    icono().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize IconoDiferido::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icono().actualSize(size, mode, state);
}

QPixmap IconoDiferido::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // What QIcon asks of its engine at scale 1.
    return icono().pixmap(size, 1.0, mode, state);
}

QPixmap IconoDiferido::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // `size` is in the screen's pixels; the icon is asked in the program's.
    return icono().pixmap(size / scale, scale, mode, state);
}

QList<QSize> IconoDiferido::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return icono().availableSizes(mode, state);
}
