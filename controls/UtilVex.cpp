#include "UtilVex.h"
#include "IconoDiferido.h"
#include <QAction>
#include <QHBoxLayout>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {
// A stock icon for a button that draws it at `tamano` on a screen of
// `escala`. The style's own icon holds several pictures (16, 32 and 128
// pixels here), each decoded as the icon is made: a quarter of the
// program's start-up. At scale 1 the bar draws only the picture of its
// size, and an icon of that one picture draws the same, its disabled look
// included. On another scale, where the style has no picture of the bar's
// size (made when first drawn: such a button usually waits in the bar's
// extension menu), or where the desktop's icon theme may give the style's
// icon pictures of its own, the whole icon, as it comes.
QIcon iconoEstandar(const QWidget *w, QStyle::StandardPixmap sp, QSize tamano, qreal escala)
{
    if (escala == 1.0 && QIcon::themeName().isEmpty()) {
        const QPixmap unica = w->style()->standardPixmap(sp, nullptr, w);
        if (unica.size() == tamano)
            return QIcon(unica);
        return QIcon(new IconoDiferido(w, sp));
    }
    return w->style()->standardIcon(sp, nullptr, w);
}
} // namespace

UtilVex::UtilVex(QWidget *parent)
    : QWidget(parent)
{
    Q_ASSERT(TablaTeclas::barra().size() == Cuantos);
    auto *fila = new QHBoxLayout(this);
    fila->setContentsMargins(0, 0, 0, 0);
    // A tool bar puts the buttons that do not fit into its extension menu,
    // so the bar never makes its window wider than the screen.
    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("barra"));
    barra_->setMovable(false);
    barra_->setFloatable(false);
    // The buttons' own icon size, as before the bar: a tool bar's is larger.
    barra_->setIconSize(QSize(style()->pixelMetric(QStyle::PM_ButtonIconSize),
                              style()->pixelMetric(QStyle::PM_ButtonIconSize)));
    fila->addWidget(barra_);
    // Before its window exists, the scale of the screen it will likely open on.
    escala_ = devicePixelRatioF();
    for (const TablaTeclas::Comando &c : TablaTeclas::barra())
        agrega(c);
    for (const TablaTeclas::Comando &c : TablaTeclas::propios())
        agrega(c);
    setStyleBar(true);
}

void UtilVex::agrega(const TablaTeclas::Comando &c)
{
    auto *accion = new QAction(iconoEstandar(this, c.icono, barra_->iconSize(), escala_), c.nombre, this);
    accion->setObjectName(c.nombre);
    accion->setShortcuts(QList<QKeySequence>{c.tecla} + c.otras);
    // The key works wherever the focus is in the bar's window.
    accion->setShortcutContext(Qt::WindowShortcut);
    accion->setToolTip(TablaTeclas::conTecla(c.ayuda.isEmpty() ? c.nombre : c.ayuda, c.tecla));
    accion->setEnabled(false);
    connect(accion, &QAction::triggered, this, [this, nombre = c.nombre] { emit comando(nombre); });
    addAction(accion);
    auto *boton = new QToolButton(this);
    boton->setObjectName(c.nombre);
    boton->setDefaultAction(accion);
    boton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The entry field keeps the focus while the user clicks a command.
    boton->setFocusPolicy(Qt::NoFocus);
    barra_->addWidget(boton);
    acciones_.append(accion);
    botones_.append(boton);
    iconos_.append(c.icono);
}

void UtilVex::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // The window known at last: its screen may draw at another scale.
    if (QWindow *ventana = window()->windowHandle())
        connect(ventana, &QWindow::screenChanged, this, &UtilVex::reponeIconos, Qt::UniqueConnection);
    reponeIconos();
}

void UtilVex::reponeIconos()
{
    // Made again only when the scale they were made for is no longer the screen's.
    if (devicePixelRatioF() == escala_)
        return;
    escala_ = devicePixelRatioF();
    for (int i = 0; i < acciones_.size(); ++i)
        acciones_[i]->setIcon(iconoEstandar(this, iconos_[i], barra_->iconSize(), escala_));
}

bool UtilVex::habilitado(Indice i) const
{
    // The switch itself, whatever the state of the bar's parents.
    return acciones_[i]->isEnabled();
}

void UtilVex::habilita(Indice i, bool v)
{
    acciones_[i]->setEnabled(v);
}

void UtilVex::setStyleBar(bool plana)
{
    styleBar_ = plana;
    for (QToolButton *b : botones_)
        b->setAutoRaise(plana);
}

int UtilVex::comandoDeTecla(int keyCode, Qt::KeyboardModifiers modificadores) const
{
    for (int i = 0; i < acciones_.size(); ++i)
        for (const QKeySequence &tecla : acciones_[i]->shortcuts())
            if (TablaTeclas::es(tecla, keyCode, modificadores))
                return i;
    for (int i = 0; i < Cuantos; ++i)
        if (TablaTeclas::es(acciones_[i]->shortcut(), keyCode))
            return i;
    return -1;
}

bool UtilVex::TeclaPresionada(int keyCode, Qt::KeyboardModifiers modificadores)
{
    const int i = comandoDeTecla(keyCode, modificadores);
    // A bar switched off as a whole takes no keys either.
    if (i < 0 || !acciones_[i]->isEnabled() || !isEnabled())
        return false;
    acciones_[i]->trigger();
    return true;
}

int UtilVex::indiceDe(const QString &nombre) const
{
    for (int i = 0; i < acciones_.size(); ++i)
        if (QString::compare(nombre, acciones_[i]->objectName(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QToolButton *UtilVex::boton(const QString &nombre) const
{
    const int i = indiceDe(nombre);
    return i < 0 ? nullptr : botones_[i];
}

QAction *UtilVex::accion(const QString &nombre) const
{
    const int i = indiceDe(nombre);
    return i < 0 ? nullptr : acciones_[i];
}

bool UtilVex::habilitado(const QString &nombre) const
{
    const int i = indiceDe(nombre);
    return i >= 0 && acciones_[i]->isEnabled();
}

void UtilVex::habilita(const QString &nombre, bool v)
{
    if (const int i = indiceDe(nombre); i >= 0)
        acciones_[i]->setEnabled(v);
}
