#pragma once
#include <QIcon>
#include <QIconEngine>
#include <QPointer>
#include <QStyle>

#include <optional>

class QWidget;

// A style's stock icon made the first time it is drawn or measured: the
// whole icon decodes every picture it holds, and a button waiting in a tool
// bar's extension menu may never be drawn. It draws what the style's icon
// draws, as the style gives it then.
class IconoDiferido : public QIconEngine {
public:
    IconoDiferido(const QWidget *w, QStyle::StandardPixmap sp) : w_(w), sp_(sp) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    // A stock icon always has a picture: answered without making it.
    bool isNull() override { return false; }
    QIconEngine *clone() const override { return new IconoDiferido(*this); }
    QString key() const override { return QStringLiteral("IconoDiferido"); }

private:
    const QIcon &icono();

    QPointer<const QWidget> w_;
    QStyle::StandardPixmap sp_;
    std::optional<QIcon> icono_;
};
