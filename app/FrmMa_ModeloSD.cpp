// The screen's controls, load and unload, reset and entry states.
#include "FrmMa_ModeloSD.h"
#include "Contable.h"
#include "Controles.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "QLStuffContable.h"
#include "TablaTeclas.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Twips.h"
#include "UtilVex.h"
#include "Utilidades.h"
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

FrmMa_ModeloSD::FrmMa_ModeloSD(Servicios servicios, QWidget *parent)
    : QWidget(parent), Lineas([this](const QString &cuenta) { return tieneDigito(cuenta); }), s_(servicios),
      cuentas_(servicios.db), almacen_(servicios.db)
{
    setObjectName(QStringLiteral("FrmMa_ModeloSD"));
    setWindowTitle(Titulo);
    construyeControles();
    conectaEventos();
}

FrmMa_ModeloSD::~FrmMa_ModeloSD()
{
    // The controls outlive this object's members while Qt deletes them, and
    // a focus moving among them then must not reach the screen's events.
    for (TextBox *t : findChildren<TextBox *>())
        t->desconecta();
    FGModelo->desconecta();
    // The grid goes before the lines it shows (taking the model from it
    // first would lay the empty grid out again, for nothing).
    delete FGModelo;
    FGModelo = nullptr;
}

void FrmMa_ModeloSD::construyeControles()
{
    auto *layout = new QVBoxLayout(this);
    UtilVex1 = new UtilVex(this);
    UtilVex1->setObjectName(QStringLiteral("UtilVex1"));
    layout->addWidget(UtilVex1);

    auto *cabecera = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Subdiario"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblLabels = new QLabel(QStringLiteral("Nombre:"), this);
    lblLabels->setObjectName(QStringLiteral("lblLabels"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int i = 0; i < 2; ++i)
        txtFields.append(new TextBox(QStringLiteral("txtFields"), i, this));
    txtFields[0]->DataField = QStringLiteral("NOMBRE");
    txtFields[0]->Tag = QStringLiteral("MA_MODELOS");
    txtFields[1]->DataField = QStringLiteral("tipo_reg");
    txtFields[1]->Tag = QStringLiteral("ma_subdiarios");
    // The sub-journal survives a reset: the next template is usually of the same one.
    txtFields[1]->setProperty("Conserva", true);
    txtFields[1]->setFixedWidth(fontMetrics().horizontalAdvance(u'W') * 8);
    Label1->setBuddy(txtFields[1]);
    lblLabels->setBuddy(txtFields[0]);
    cabecera->addWidget(Label1, 0, 0);
    cabecera->addWidget(txtFields[1], 0, 1);
    cabecera->addWidget(Label2, 0, 2);
    cabecera->addWidget(lblLabels, 1, 0);
    cabecera->addWidget(txtFields[0], 1, 1, 1, 2);
    cabecera->setColumnStretch(2, 1);
    layout->addLayout(cabecera);

    FGModelo = new FlexGrid(this);
    FGModelo->setObjectName(QStringLiteral("FGModelo"));
    FGModelo->setModel(&Lineas);
    layout->addWidget(FGModelo, 1);

    // The totals sit under the debit and credit columns (placed by ubicaTotales).
    // The difference sits under them.
    auto *filaTotales = new QWidget(this);
    filaTotales->setObjectName(QStringLiteral("filaTotales"));
    filaTotales->setFixedHeight(2 * (fontMetrics().height() + 12));
    layout->addWidget(filaTotales);
    lblTotales_ = new QLabel(QStringLiteral("Totales:"), filaTotales);
    lblTotales_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 2; ++i) {
        auto *t = new TextBox(QStringLiteral("txtTotal"), i, filaTotales);
        t->setReadOnly(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setAlignment(Qt::AlignRight);
        txtTotal.append(t);
    }
    lblDiferenciaTitulo_ = new QLabel(QStringLiteral("Diferencia (Debe - Haber):"), filaTotales);
    lblDiferenciaTitulo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDiferencia = new QLabel(filaTotales);
    lblDiferencia->setObjectName(QStringLiteral("lblDiferencia"));
    lblDiferencia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDiferenciaTitulo_->setBuddy(lblDiferencia);

    lblEstado = new QLabel(this);
    lblEstado->setObjectName(QStringLiteral("lblEstado"));
    layout->addWidget(lblEstado);

    // The editor is laid over the grid's current cell, in the grid: it
    // scrolls with the rows and never strays outside them.
    BrwTxt.append(new TextBox(QStringLiteral("BrwTxt"), 0, FGModelo->viewport()));
    BrwTxt[0]->hide();
    BrwTxt[0]->setFrame(false);
    BrwTxt[0]->setBackColor(0xE0FFFF); // light yellow: the cell being typed

    setTabOrder(txtFields[1], txtFields[0]);
    setTabOrder(txtFields[0], FGModelo);
    resize(Twips::aPixeles(9600), Twips::aPixeles(7200));
}

void FrmMa_ModeloSD::conectaEventos()
{
    // The totals follow their columns when the grid scrolls sideways.
    connect(FGModelo->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { ubicaTotales(); });
    connect(UtilVex1, &UtilVex::comando, this,
            [this](const QString &c) { corre(QStringLiteral("UtilVex1_Comando"), [&] { UtilVex1_Comando(c); }); });
    for (int i = 0; i < txtFields.size(); ++i) {
        TextBox *t = txtFields[i];
        t->GotFocus = [this, i] { corre(QStringLiteral("txtFields_GotFocus"), [&] { txtFields_GotFocus(i); }); };
        t->LostFocus = [this, i] { corre(QStringLiteral("txtFields_LostFocus"), [&] { txtFields_LostFocus(i); }); };
        t->KeyPress = [this, i](int &k) { corre(QStringLiteral("txtFields_KeyPress"), [&] { txtFields_KeyPress(i, k); }); };
        t->KeyDown = [this, i](int &k, int shift) {
            const int tecla = k;
            // Confirm keys are the screen's: they never reach the box.
            if (Controles::EsTeclaConfirma(tecla, shift))
                k = 0;
            corre(QStringLiteral("txtFields_KeyDown"), [&] { txtFields_KeyDown(i, tecla, shift); });
        };
        t->MouseDown = [this, i](int boton, int) {
            corre(QStringLiteral("txtFields_MouseDown"), [&] { txtFields_MouseDown(i, boton); });
        };
        t->installEventFilter(this);
    }
    TextBox *e = BrwTxt[0];
    e->GotFocus = [this] { corre(QStringLiteral("BrwTxt_GotFocus"), [&] { BrwTxt_GotFocus(0); }); };
    e->Click = [this] { corre(QStringLiteral("BrwTxt_Click"), [&] { BrwTxt_Click(0); }); };
    e->KeyPress = [this](int &k) { corre(QStringLiteral("BrwTxt_KeyPress"), [&] { BrwTxt_KeyPress(0, k); }); };
    e->KeyUp = [this](int, int) { corre(QStringLiteral("BrwTxt_KeyUp"), [&] { BrwTxt_KeyUp(0); }); };
    e->MouseDown = [this](int boton, int) {
        corre(QStringLiteral("BrwTxt_MouseDown"), [&] { BrwTxt_MouseDown(0, boton); });
    };
    e->KeyDown = [this](int &k, int shift) {
        const int tecla = k;
        if (confirmaCelda(tecla, shift) || tecla == Teclas::Escape)
            k = 0;
        corre(QStringLiteral("BrwTxt_KeyDown"), [&] { BrwTxt_KeyDown(0, tecla, shift); });
    };
    e->installEventFilter(this);
    // The difference follows what is typed in an amount, key by key.
    connect(e, &QLineEdit::textChanged, this, [this] {
        if (BrwTxt[0]->Visible() && ColumnaGrilla::esImporte(BrwTxt[0]->DataField))
            corre(QStringLiteral("BrwTxt_Change"), [&] { ActualizaTotales(); });
    });

    FGModelo->Click = [this] { corre(QStringLiteral("FGModelo_Click"), [&] { FGModelo_Click(); }); };
    FGModelo->DblClick = [this] { corre(QStringLiteral("FGModelo_DblClick"), [&] { FGModelo_DblClick(); }); };
    FGModelo->KeyPress = [this](int &k) { corre(QStringLiteral("FGModelo_KeyPress"), [&] { FGModelo_KeyPress(k); }); };
    FGModelo->EnterCell = [this] { corre(QStringLiteral("FGModelo_EnterCell"), [&] { FGModelo_EnterCell(); }); };
    FGModelo->LeaveCell = [this] { corre(QStringLiteral("FGModelo_LeaveCell"), [&] { FGModelo_LeaveCell(); }); };
    FGModelo->GotFocus = [this] { corre(QStringLiteral("FGModelo_GotFocus"), [&] { FGModelo_GotFocus(); }); };
    FGModelo->Scroll = [this] { corre(QStringLiteral("FGModelo_Scroll"), [&] { FGModelo_Scroll(); }); };
    FGModelo->installEventFilter(this);
    FGModelo->viewport()->installEventFilter(this);
    connect(FGModelo->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        ubicaEditor();
        ubicaTotales();
    });
}

bool FrmMa_ModeloSD::eventFilter(QObject *objeto, QEvent *evento)
{
    // The cell closed, however: what was typed there counts no more.
    if (evento->type() == QEvent::Hide && objeto == BrwTxt[0])
        corre(QStringLiteral("BrwTxt_Hide"), [&] { ActualizaTotales(); });
    // The grid's room changed: the description takes it, the totals follow.
    if (evento->type() == QEvent::Resize && objeto == FGModelo->viewport()) {
        estiraDescripcion();
        ubicaTotales();
    }
    // Every key pressed on the screen is offered to the toolbar first.
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        int codigo = Teclas::codigo(k);
        if (codigo != 0) {
            Form_KeyDown(codigo, Teclas::estadoShift(k));
            if (codigo == 0)
                return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

bool FrmMa_ModeloSD::Form_Load()
{
    if (!s_.sesion.IniciaSesion())
        return false;
    s_.sesion.ConfiguraFormulario(this, UtilVex1);
    s_.db.utilidades().PreparaVentana(this);
    Tabla = QStringLiteral("MA_MODELOS");
    Generar(Tabla);
    const QHash<QString, int> anchos = almacen_.anchos();
    Controles::PreparaControles(BrwTxt, anchos);
    Controles::PreparaControles(txtFields, anchos);
    UtilVex1->setCerrarenabled(true);
    UtilVex1->setNuevoenabled(true);
    UtilVex1->setPlanillaenabled(true);
    UtilVex1->setCancelarenabled(true);
    LimpiaPantalla();
    ajustaAlto();
    muestraBase();
    ajustaAncho();
    enfoca(campoSubdiario());
    return true;
}

void FrmMa_ModeloSD::muestraBase()
{
    const Connection &cn = s_.db.gCnn;
    const QString base = cn.dialecto().tipo() == Ado::Dialecto::Embebido
                             ? QFileInfo(s_.db.gDBName).fileName()
                             : QStringLiteral("%1 en %2").arg(s_.db.gDBName.trimmed(), s_.db.gServidor.trimmed());
    QStringList partes{Titulo};
    const QString empresa = s_.sesion.Cfg(QStringLiteral("EMPRESA")).trimmed();
    if (!empresa.isEmpty())
        partes << empresa;
    partes << base;
    QString titulo = partes.join(QStringLiteral(" - "));
    if (cn.soloLectura()) {
        titulo += QStringLiteral(" (sólo lectura)");
        informa(Connection::TextoSoloLectura());
    }
    setWindowTitle(titulo);
}

bool FrmMa_ModeloSD::rechazaSiSoloLectura()
{
    if (!s_.db.gCnn.soloLectura())
        return false;
    rechaza(Connection::TextoSoloLectura());
    return true;
}

void FrmMa_ModeloSD::ajustaAncho()
{
    // Wide enough to show every column of the grid without scrolling.
    int columnas = 0;
    for (int c = 0; c < FGModelo->Cols(); ++c)
        columnas += FGModelo->isColumnHidden(c) ? 0 : c == 3 ? anchoDescripcion_ : FGModelo->columnWidth(c);
    const QMargins m = layout()->contentsMargins();
    const int ancho = columnas + FGModelo->verticalScrollBar()->sizeHint().width() + 2 * FGModelo->frameWidth() +
                      m.left() + m.right();
    resize(qMax(ancho, UtilVex1->sizeHint().width() + m.left() + m.right()), height());
    cabeEnPantalla();
}

void FrmMa_ModeloSD::ajustaAlto()
{
    // Tall enough to show every row of the empty grid (the screen's room
    // caps it, cabeEnPantalla): the window opens on as many lines as the
    // screen holds, and never on blank space below the last row.
    const int grilla = FGModelo->horizontalHeader()->sizeHint().height() +
                       (FGModelo->Rows() - FGModelo->FixedRows()) * FGModelo->verticalHeader()->defaultSectionSize() +
                       2 * FGModelo->frameWidth();
    const int resto = layout()->sizeHint().height() - FGModelo->sizeHint().height();
    resize(width(), resto + grilla);
}

QSize FrmMa_ModeloSD::marcoDeVentana() const
{
    // The window system tells its frame once it has framed the window,
    // which may be after the window is shown. Until then a title bar and
    // borders are assumed, so the frame added later does not push the
    // bottom of the window off the screen.
    const QSize marco = frameGeometry().size() - size();
    if (marco.height() > 0)
        return marco;
    const int borde = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int titulo = qMax(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this),
                            2 * fontMetrics().height());
    return {2 * borde, titulo + 2 * borde};
}

void FrmMa_ModeloSD::cabeEnPantalla()
{
    // No wider and no taller than the screen's free area: the toolbar's
    // extension menu keeps the commands that do not fit, the grid scrolls.
    // The window system's frame is known once the window is shown; this
    // runs again then.
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla)
        return;
    const QRect disponible = pantalla->availableGeometry();
    const QSize marco = marcoDeVentana();
    const int ancho = qMin(width(), disponible.width() - marco.width());
    const int alto = qMin(height(), disponible.height() - marco.height());
    if (ancho != width() || alto != height())
        resize(ancho, alto);
    const QRect f = frameGeometry();
    const int x = qBound(disponible.left(), f.left(), disponible.right() + 1 - f.width());
    const int y = qBound(disponible.top(), f.top(), disponible.bottom() + 1 - f.height());
    if (x != f.left() || y != f.top())
        move(x, y);
}

void FrmMa_ModeloSD::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!e->spontaneous())
        cabeEnPantalla();
}

void FrmMa_ModeloSD::Form_KeyDown(int &keyCode, int shift)
{
    if (UtilVex1->TeclaPresionada(Teclas::qtDe(keyCode), Teclas::modificadores(shift)))
        keyCode = 0;
}

void FrmMa_ModeloSD::LimpiaPantalla()
{
    modo_ = Modo::Ninguno;
    Controles::LimpiaControles(this);
    Label2->clear();
    HabilitaEdicion(false);
    Lineas.reinicia({});
    firmaCargada_.clear();
    subdiarioConfirmado_.reset();
    historial_.olvida();
    lineasGrabadas_.clear();
    cuentas_.olvida();
    MsFlex_Inicializa();
    s_.sesion.CargaEstructuraCuenta();
    // The totals of the empty template read zero rather than nothing.
    ActualizaTotales();
}

void FrmMa_ModeloSD::HabilitaEdicion(bool lineas)
{
    for (TextBox *t : txtFields)
        t->setEnabled(!lineas);
    // Saving and deleting need lines; deleting, a stored template.
    UtilVex1->setGrabarenabled(lineas);
    UtilVex1->setBorrarenabled(lineas && ModoModificar());
    UtilVex1->setReporteenabled(false);
    for (const TablaTeclas::Comando &c : TablaTeclas::propios())
        UtilVex1->habilita(c.nombre, lineas || !c.conLineas);
    if (!lineas) {
        cierraEditor();
        return;
    }
    // Unsaved work and undo start from the lines as they came.
    lineasGrabadas_ = Lineas.lineas();
    historial_.olvida();
    lblEstado->clear();
    FGModelo->setRow(1);
    FGModelo->setCol(1);
    MuestraLinea(1);
    EditaCelda(FGModelo, BrwTxt[0], Teclas::Espacio);
}

void FrmMa_ModeloSD::Form_Unload(int &cancel)
{
    if (descargado_)
        return;
    // Closing is refused only when the user cancels the question or the
    // save asked for failed.
    if (grabaSiQuiere(Textos::GrabarAntesDeCerrar) == Sigue::No) {
        cancel = 1;
        return;
    }
    descargado_ = true;
    Lineas.reinicia({});
    hide();
    // Every window closes and the process ends.
    QApplication::closeAllWindows();
    QApplication::quit();
}

void FrmMa_ModeloSD::closeEvent(QCloseEvent *e)
{
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0)
        e->ignore();
    else
        e->accept();
}

void FrmMa_ModeloSD::informa(const QString &texto)
{
    lblEstado->setText(texto);
}

void FrmMa_ModeloSD::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ubicaEditor();
    ubicaTotales();
}

TextBox *FrmMa_ModeloSD::campoSubdiario() const
{
    return txtFields[Controles::BuscaIndiceCampo(QStringLiteral("TIPO_REG"), txtFields)];
}

AlmacenModelos::Clave FrmMa_ModeloSD::clave() const
{
    return {campoSubdiario()->Text(), txtFields[0]->Text()};
}

int FrmMa_ModeloSD::FGModeloRow() const
{
    return FGModelo->Row();
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::rechaza(const QString &mensaje)
{
    s_.db.dialogs().MsgBox(mensaje, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
    return Veredicto::Rechazado;
}

void FrmMa_ModeloSD::enfoca(TextBox *campo)
{
    // A reset may have left the focus on it while the grid's set-up claimed
    // the lookup: no focus event comes then, but it is the field with the
    // focus all the same.
    const bool loTenia = campo->hasFocus();
    campo->SetFocus();
    const int i = int(txtFields.indexOf(campo));
    if (loTenia && i >= 0)
        txtFields_GotFocus(i);
}

void FrmMa_ModeloSD::seleccionaTodo(TextBox *campo)
{
    enfoca(campo);
    campo->setSelStart(0);
    campo->setSelLength(int(campo->Text().trimmed().size()));
}
