// The list lookup window: its controls, keys, choice, cancellation and
// closing.
#include "Lib_FrmCons3.h"
#include "BotonesConsulta.h"
#include "CabeceraFiltros.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "Pasos.h"
#include "TablaTeclas.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Lib_FrmCons3::Lib_FrmCons3(DB_Dll &db, Dialogs &dialogs, LectorCfg cfg, PedidoConsulta pedido, QWidget *parent)
    : QDialog(parent), Pedido(std::move(pedido)), db_(db), dialogs_(dialogs), cfg_(std::move(cfg)), util_(dialogs)
{
    // A failure the window passes over goes to the program's error log too.
    util_.setAnotador(db.Anotador());
    armaVentana();
    // Each row the result set reads is handed to agregaFila, together with its columns and a flag
    // for the first row. This lets rows be gathered during the read.
    rs_.PorFila = [this](const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera) {
        agregaFila(columnas, fila, primera);
    };
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

void Lib_FrmCons3::armaVentana()
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    // A title made only of blanks counts as none, and "Consulta..." is shown instead.
    setWindowTitle(Pedido.Titulo.trimmed().isEmpty() ? QStringLiteral("Consulta...") : Pedido.Titulo);
    setModal(true);

    ListView1 = new ListaFiltrable(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    // The filter sends the list's keys to eventFilter, which tries the window-wide keys before the
    // list's own.
    ListView1->installEventFilter(this);
    connect(ListView1, &QAbstractItemView::doubleClicked, this, [this] { CmdAceptar_Click(); });
    connect(ListView1->cabecera(), &QHeaderView::sectionClicked, this, &Lib_FrmCons3::ListView1_ColumnClick);

    const BotonesConsulta botones(this);
    CmdAceptar = botones.aceptar;
    CmdCancelar = botones.cancelar;
    CmdNueva = botones.nueva;
    connect(CmdAceptar, &QPushButton::clicked, this, &Lib_FrmCons3::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &Lib_FrmCons3::CmdCancelar_Click);
    connect(CmdNueva, &QPushButton::clicked, this, &Lib_FrmCons3::CmdNueva_Click);
    // The buttons are filtered too, so the narrowing and shortage keys still act while a button
    // has focus.
    for (QPushButton *b : {CmdAceptar, CmdCancelar, CmdNueva})
        b->installEventFilter(this);

    LblLimite = new QLabel(this);
    LblLimite->setObjectName(QStringLiteral("LblLimite"));
    LblLimite->setWordWrap(true);
    // The three notes start hidden and are shown only in their cases.
    LblLimite->hide();
    LblAcotacion = new QLabel(this);
    LblAcotacion->setObjectName(QStringLiteral("LblAcotacion"));
    LblAcotacion->setWordWrap(true);
    LblAcotacion->hide();
    LblVacia = new QLabel(QStringLiteral("No se encontró ninguna fila."), this);
    LblVacia->setObjectName(QStringLiteral("LblVacia"));
    LblVacia->hide();

    auto *todo = new QVBoxLayout(this);
    todo->addWidget(ListView1, 1);
    todo->addWidget(LblVacia);
    todo->addWidget(LblAcotacion);
    todo->addWidget(LblLimite);
    todo->addLayout(botones.fila);

    // The first box exists from the start; the others come with the columns.
    preparaCajas(1);
    resize(640, 420);
}

QLineEdit *Lib_FrmCons3::CmbSearch(int Index) const
{
    return ListView1->cabecera()->caja(Index);
}

// Only boxes beyond the previous count get a name, tip, filter and change handler, so growing from
// 1 to 4 boxes wires boxes 1 to 3 once each. The count is raised to at least 1. The tab order is
// then rebuilt for all boxes.
void Lib_FrmCons3::preparaCajas(int cuantas)
{
    CabeceraFiltros *cabecera = ListView1->cabecera();
    const int antes = cabecera->cajas();
    cabecera->defineCajas(qMax(1, cuantas));
    for (int i = antes; i < cabecera->cajas(); ++i) {
        QLineEdit *caja = cabecera->caja(i);
        caja->setObjectName(QStringLiteral("CmbSearch_%1").arg(i));
        caja->setToolTip(TablaTeclas::ayudaNuevaBusqueda());
        caja->installEventFilter(this);
        // The index is captured by value, so each box reports its own column.
        connect(caja, &QLineEdit::textChanged, this, [this, i] { CmbSearch_Change(i); });
    }
    // Boxes first, in column order, then the list and the buttons.
    QWidget *anterior = nullptr;
    for (int i = 0; i < cabecera->cajas(); ++i) {
        if (anterior)
            setTabOrder(anterior, cabecera->caja(i));
        anterior = cabecera->caja(i);
    }
    setTabOrder(anterior, ListView1);
    setTabOrder(ListView1, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);
    setTabOrder(CmdCancelar, CmdNueva);
}

int Lib_FrmCons3::IndiceColumna(const QString &Columna) const
{
    // Scans captions left to right, and the first match wins. With captions "Codigo" and "Nombre",
    // a search for " nombre " gives 2.
    const QString buscada = Columna.trimmed();
    const ModeloFilas *m = ListView1->modelo();
    for (int i = 0; i < m->columnCount(); ++i)
        if (m->titulo(i).trimmed().compare(buscada, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString Lib_FrmCons3::valorEnColumna(int fila, const QString &columna, const QString &previo) const
{
    const int p = IndiceColumna(columna);
    // The 1-based position is turned back into a model column; 0 keeps the earlier value.
    return p == 0 ? previo : ListView1->modelo()->texto(fila, p - 1);
}

// ---- Choice, cancellation, closing ----

void Lib_FrmCons3::CmdAceptar_Click()
{
    // A failing step is reported through MuestraError under the given label, and the window is
    // then accepted all the same.
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("HScroll1_Change")); });
    const ModeloFilas *m = ListView1->modelo();
    pasos.paso([&] {
        // Valores may be no collection after an earlier cancel; it becomes an empty list so that
        // values can be appended.
        if (!Resultado.Valores)
            Resultado.Valores = QStringList();
        QStringList &valores = *Resultado.Valores;
        QString &campo = Pedido.CampoDevuelto;
        // With checks, each checked row adds one value in model order, and ValorDevuelto is left
        // untouched. Without CampoDevuelto, the first column's caption is used.
        if (Pedido.CheckBoxes) {
            if (campo.isEmpty())
                campo = m->titulo(0);
            QString valor;
            for (int fila = 0; fila < m->rowCount(); ++fila) {
                if (!m->marcada(fila))
                    continue;
                // If no column has that caption, each checked row repeats the value before it,
                // starting from the empty text.
                valor = valorEnColumna(fila, campo, valor);
                valores.append(valor);
            }
            return;
        }
        // With no row selected, nothing is added and ValorDevuelto keeps what it held.
        const int fila = ListView1->filaSeleccionada();
        if (fila < 0)
            return;
        QString valor;
        // Each named column adds its value to Valores in the order given.
        if (Pedido.CmpsDevueltos) {
            for (const QString &columna : std::as_const(*Pedido.CmpsDevueltos)) {
                valor = valorEnColumna(fila, columna, valor);
                valores.append(valor);
            }
        }
        // With no CampoDevuelto, ValorDevuelto is the last value from CmpsDevueltos, or the empty
        // text. For example, {"Codigo","Nombre"} returns the Nombre value.
        if (!campo.trimmed().isEmpty())
            valor = valorEnColumna(fila, campo, valor);
        Resultado.ValorDevuelto = valor;
    });
    QDialog::accept();
}

void Lib_FrmCons3::CmdCancelar_Click()
{
    // Cancelling empties the value and makes both collections no collection, which the caller
    // reads as nothing chosen.
    Resultado.ValorDevuelto = QString();
    Pedido.CmpsDevueltos.reset();
    Resultado.Valores.reset();
    QDialog::reject();
}

void Lib_FrmCons3::reject()
{
    // Escape, and closing the window from its frame, cancel.
    CmdCancelar_Click();
}

void Lib_FrmCons3::Form_Unload()
{
    // A failure while saving widths is shown, and the list is still emptied.
    try {
        GrabaAnchos();
    } catch (const AppError &e) {
        dialogs_.MsgBox(e.Description, Msg::OkOnly | Msg::Critical, QStringLiteral("Aviso al Operador"));
    }
    ListView1->modelo()->limpia();
}

// ---- Keys ----

bool Lib_FrmCons3::eventFilter(QObject *objeto, QEvent *evento)
{
    const CabeceraFiltros *cabecera = ListView1->cabecera();
    // Stays -1 when the event came to the list or a button rather than a search box.
    int caja = -1;
    for (int i = 0; i < cabecera->cajas(); ++i)
        if (objeto == cabecera->caja(i))
            caja = i;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // The keypad flag is removed, so keypad keys match their main-keyboard equivalents.
        const Qt::KeyboardModifiers shift = k->modifiers() & ~Qt::KeypadModifier;
        // Window-wide keys come first; a box or the list sees only the keys that Form_KeyDown did
        // not take.
        if (Form_KeyDown(k->key(), shift))
            return true;
        if (caja >= 0)
            return CmbSearch_KeyDown(caja, k->key(), shift);
        if (objeto == ListView1)
            return ListView1_KeyDown(k->key(), shift, k->text());
        return false;
    }
    case QEvent::FocusIn:
        if (caja >= 0)
            CmbSearch_GotFocus(caja);
        return false;
    case QEvent::FocusOut:
        if (caja >= 0)
            CmbSearch_LostFocus(caja);
        return false;
    default:
        return false;
    }
}

bool Lib_FrmCons3::Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift)
{
    // The narrowing key acts only when the list was opened narrowed; otherwise it passes on to the
    // box or the list.
    if (TablaTeclas::es(TablaTeclas::alternaAcotacion(), KeyCode, Shift) && Pedido.Acotacion) {
        alternaAcotacion();
        return true;
    }
    // The shortage key is taken only in article lists.
    if (!TablaTeclas::es(TablaTeclas::faltante(), KeyCode, Shift) || !esArticulos_)
        return false;
    informaFaltante();
    return true;
}

void Lib_FrmCons3::CmbSearch_GotFocus(int Index)
{
    // Remembers the last box to get focus.
    BusquedaActual = Index;
    QPalette p = CmbSearch(Index)->palette();
    // The focused box is painted cyan, and it goes back to white when it loses focus.
    p.setColor(QPalette::Base, QColor(0, 255, 255));
    CmbSearch(Index)->setPalette(p);
}

void Lib_FrmCons3::CmbSearch_LostFocus(int Index)
{
    QPalette p = CmbSearch(Index)->palette();
    p.setColor(QPalette::Base, Qt::white);
    CmbSearch(Index)->setPalette(p);
}

bool Lib_FrmCons3::ListView1_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift, const QString &texto)
{
    switch (KeyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CmdAceptar_Click();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // Insert and Delete are always consumed, even with quantities off, so the list itself
        // never acts on them.
        if (Pedido.UsaCantidades)
            teclaCantidad(KeyCode, Shift);
        return true;
    case Qt::Key_Space:
        // Space toggles the check on the selected row only when checks are on; otherwise it is
        // handled below as typed text.
        if (Pedido.CheckBoxes) {
            const int fila = ListView1->filaSeleccionada();
            if (fila >= 0)
                ListView1->modelo()->setMarcada(fila, !ListView1->modelo()->marcada(fila));
            return true;
        }
        break;
    default:
        break;
    }
    // Keys with Control, Alt or Meta are left to the list.
    if (Shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Backspace and any printable character go to teclaEnLista.
    if (KeyCode == Qt::Key_Backspace || (!texto.isEmpty() && texto.at(0).isPrint())) {
        teclaEnLista(texto, KeyCode);
        return true;
    }
    return false;
}

void Lib_FrmCons3::ListView1_ColumnClick(int Columna)
{
    // One sort order for the list: every click flips it, whichever column.
    ordenada_ = true;
    // The order starts ascending, so the first click on any column sorts it descending.
    sentidoOrden_ = sentidoOrden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    columnaOrden_ = Columna;
    ordena();
}

void Lib_FrmCons3::ordena()
{
    ListView1->modelo()->sort(columnaOrden_, sentidoOrden_);
    ListView1->cabecera()->setSortIndicatorShown(true);
    ListView1->cabecera()->setSortIndicator(columnaOrden_, sentidoOrden_);
}
