#pragma once
#include <QString>
#include <QWidget>
#include "TablaTeclas.h"

class QAction;
class QToolBar;
class QToolButton;

// The suite's toolbar: a horizontal bar of eight commands and the
// program's own, each an action with its key (TablaTeclas) that works
// anywhere in the bar's window, also while its button waits in the bar's
// extension menu for want of room. A
// chosen command (its button clicked, its key pressed, or the key handed to
// TeclaPresionada) raises the one signal `comando` with the command's name;
// the screen decides what it does. Every command starts unavailable; the
// screen switches them on and off.
class UtilVex : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool nuevoenabled READ nuevoenabled WRITE setNuevoenabled)
    Q_PROPERTY(bool borrarenabled READ borrarenabled WRITE setBorrarenabled)
    Q_PROPERTY(bool grabarenabled READ grabarenabled WRITE setGrabarenabled)
    Q_PROPERTY(bool planillaenabled READ planillaenabled WRITE setPlanillaenabled)
    Q_PROPERTY(bool consultaenabled READ consultaenabled WRITE setConsultaenabled)
    Q_PROPERTY(bool reporteenabled READ reporteenabled WRITE setReporteenabled)
    Q_PROPERTY(bool cerrarenabled READ cerrarenabled WRITE setCerrarenabled)
    Q_PROPERTY(bool cancelarenabled READ cancelarenabled WRITE setCancelarenabled)
    Q_PROPERTY(bool StyleBar READ StyleBar WRITE setStyleBar)

public:
    explicit UtilVex(QWidget *parent = nullptr);

    // The enable switches: a button that is off cannot be clicked and its
    // key is not taken.
    bool nuevoenabled() const { return habilitado(Nuevo); }
    void setNuevoenabled(bool v) { habilita(Nuevo, v); }
    bool borrarenabled() const { return habilitado(Borrar); }
    void setBorrarenabled(bool v) { habilita(Borrar, v); }
    bool grabarenabled() const { return habilitado(Grabar); }
    void setGrabarenabled(bool v) { habilita(Grabar, v); }
    bool planillaenabled() const { return habilitado(Planilla); }
    void setPlanillaenabled(bool v) { habilita(Planilla, v); }
    bool consultaenabled() const { return habilitado(Consultar); }
    void setConsultaenabled(bool v) { habilita(Consultar, v); }
    bool reporteenabled() const { return habilitado(Reporte); }
    void setReporteenabled(bool v) { habilita(Reporte, v); }
    bool cerrarenabled() const { return habilitado(Cerrar); }
    void setCerrarenabled(bool v) { habilita(Cerrar, v); }
    bool cancelarenabled() const { return habilitado(Cancelar); }
    void setCancelarenabled(bool v) { habilita(Cancelar, v); }

    // true: flat buttons that rise under the mouse; false: raised buttons.
    bool StyleBar() const { return styleBar_; }
    void setStyleBar(bool plana);

    // A key pressed on the screen (a Qt::Key value, with its modifiers).
    // Answers whether it is a key of an available button, whose command it
    // then raises. The suite's eight take their key whatever the modifiers,
    // as they always did; the program's own need theirs exactly.
    bool TeclaPresionada(int keyCode, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

    // The button of a command ("Nuevo" … "Cancelar", or one of the
    // program's own; letter case ignored), or null; and its action.
    QToolButton *boton(const QString &nombre) const;
    QAction *accion(const QString &nombre) const;
    // The switch of any command by its name.
    bool habilitado(const QString &nombre) const;
    void habilita(const QString &nombre, bool v);

protected:
    void showEvent(QShowEvent *e) override;

signals:
    // "Nuevo", "Borrar", "Grabar", "Planilla", "Consultar", "Reporte",
    // "Cerrar" or "Cancelar".
    void comando(const QString &nombre);

private:
    enum Indice { Nuevo, Borrar, Grabar, Planilla, Consultar, Reporte, Cerrar, Cancelar, Cuantos };

    bool habilitado(Indice i) const;
    void habilita(Indice i, bool v);
    int indiceDe(const QString &nombre) const;
    // The command a key stands for, available or not; -1 when none.
    int comandoDeTecla(int keyCode, Qt::KeyboardModifiers modificadores) const;
    void agrega(const TablaTeclas::Comando &c);
    // The icons made again for the scale of the screen the bar is on.
    void reponeIconos();

    // The suite's eight first, in the order of Indice; the program's own after.
    QList<QAction *> acciones_;
    QList<QToolButton *> botones_;
    QList<QStyle::StandardPixmap> iconos_;
    // The scale of the screen the icons were made for.
    qreal escala_ = 1.0;
    QToolBar *barra_ = nullptr;
    bool styleBar_ = true;
};
