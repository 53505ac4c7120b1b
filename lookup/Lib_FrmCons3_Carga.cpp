// The list window's load: the statement's columns, its rows with their
// stock colours and check marks, and the window's width.
#include "CabeceraFiltros.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "EditorSentencia.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "Pasos.h"
#include "TablaTeclas.h"
#include "Twips.h"
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QScreen>
#include <limits>
#include <vector>

namespace {
// A stored amount or quantity read as a number; nothing when it is empty or
// not a number.
std::optional<Moneda> numeroDe(const QVariant &valor)
{
    // The value goes through ValorTexto, is trimmed, and then Moneda::deTexto decides whether it
    // is a number.
    return Moneda::deTexto(Utilidades::ValorTexto(valor).trimmed());
}

// The width of a column in letters: its defined size, or, where the
// database does not give one (numbers, dates, computed columns), the size
// the suite's database access objects report for the type.
long letrasDe(const Columna &c)
{
    // Example: an Integer column with no size counts as 4 letters; a type not listed counts as 10.
    if (c.tamano > 0)
        return c.tamano;
    switch (c.tipo) {
    case Ado::Boolean:
    case Ado::SmallInt: return 2;
    case Ado::Integer:
    case Ado::Single: return 4;
    case Ado::Double:
    case Ado::Currency:
    case Ado::BigInt: return 8;
    case Ado::DBTimeStamp:
    case Ado::DBDate:
    case Ado::Date: return 16;
    case Ado::Numeric: return 19;
    default: return 10;
    }
}
} // namespace

void Lib_FrmCons3::Form_Load()
{
    // The steps are joined by &&, so each one runs only while paso answers true for the ones
    // before it. A step's error is shown under FORM_LOAD.
    Pasos pasos = Pasos::conDialogo([this](const AppError &e) { return util_.MuestraError(e, QStringLiteral("FORM_LOAD")); });
    bool abierto = false;
    // The steps that read the result set run only when it opened: a
    // statement the database rejects was reported by AbrirRecordset and
    // leaves the list empty.
    pasos.paso([&] { esArticulos_ = EditorSentencia(Pedido.SQL).algunNombreContiene(u"articulos"); }) &&
        pasos.paso([&] {
            Resultado.Valores = QStringList();
            Resultado.Cantidades = QStringList();
        }) &&
        pasos.paso([&] {
            ListView1->modelo()->limpia();
            LblVacia->hide();
        }) && pasos.paso([&] { Pedido.SQL += u' '; }) &&
        pasos.paso([&] { tablaConsulta_ = EditorSentencia(Pedido.SQL).primerNombre(u"FROM"); }) && pasos.paso([&] {
            // The first load keeps the statement as given. Later loads and "Nueva Busqueda" start
            // again from it, with the narrowing condition added when active.
            if (sentenciaInicial_.isEmpty()) {
                sentenciaInicial_ = Pedido.SQL;
                Pedido.SQL = sentenciaBase();
            }
        }) &&
        pasos.paso([&] {
            titulos_.clear();
            // The read state is reset and the limit is set in lectura_ before the statement opens.
            empiezaLectura();
            abierto = db_.AbrirRecordset(sentenciaConUnaFilaMas(), rs_);
        }) &&
        pasos.paso([&] { ListView1->modelo()->setMarcable(Pedido.CheckBoxes); }) && pasos.paso([&] {
            // Without an open result set there are no columns to read, so the titles stay empty.
            if (abierto)
                Encolumnar();
        }) &&
        pasos.paso([&] { Leer(); }) && pasos.paso([&] { muestraLimite(); }) &&
        pasos.paso([&] { LblVacia->setVisible(abierto && ListView1->modelo()->rowCount() == 0); }) &&
        pasos.paso([&] { muestraAcotacion(); }) &&
        pasos.paso([&] {
            if (Pedido.OrdenarPorLwv)
                ordenada_ = true;
            if (ordenada_)
                ordena();
            // Rows are sorted before the first row is selected, so the selection lands on the top
            // of the sorted list.
            ListView1->seleccionaFila(0);
        }) &&
        pasos.paso([&] {
            if (!Pedido.FiltroInicial.trimmed().isEmpty())
                CmbSearch(0)->setText(Pedido.FiltroInicial);
        }) && pasos.paso([&] { posiciona(); }) &&
        pasos.paso([&] { db_.CierraRecordset(rs_); }) && pasos.paso([&] { LeeAnchos(); }) &&
        pasos.paso([&] { CalcularAncho(); }) && pasos.paso([&] { util_.PreparaVentana(this, false); });
    // Focus goes to the first box only before the window is shown; a reload keeps the focus where
    // the user left it.
    if (!isVisible())
        CmbSearch(0)->setFocus(); // the window opens on the first box
}

void Lib_FrmCons3::Encolumnar()
{
    // PRECIO1 to PRECIO8 are retitled from the NOM_PCLASE settings when the statement names an
    // article table. An error is shown in a message box, and the lists keep what was built up to
    // that point.
    try {
        titulos_.clear();
        camposCajas_.clear();
        anchosIniciales_.clear();
        const EditorSentencia sentencia(Pedido.SQL);
        const bool conPrecios = sentencia.nombra(u"V_MA_ARTICULOS") || sentencia.nombra(u"STK_MA_ARTICULOS");
        const QList<Columna> &columnas = rs_.columnas();
        preparaCajas(int(columnas.size()));
        for (const Columna &c : columnas) {
            QString titulo = c.nombre;
            for (int k = 1; conPrecios && k <= 8; ++k)
                if (c.nombre.compare(QStringLiteral("PRECIO%1").arg(k), Qt::CaseInsensitive) == 0)
                    titulo = cfg_(QStringLiteral("NOM_PCLASE%1").arg(k));
            titulos_.append(titulo);
            camposCajas_.append(c.nombre);
            anchosIniciales_.append(anchoInicial(c));
        }
    } catch (const AppError &e) {
        dialogs_.MsgBox(e.Description, Msg::OkOnly);
    }
}

int Lib_FrmCons3::anchoInicial(const Columna &c) const
{
    // Columns are capped at 60 letters and measured as that many X's in the window's font.
    // Example: a column of size 200 gets the width of 60 X's.
    const long letras = qMin(letrasDe(c), 60L);
    return fontMetrics().horizontalAdvance(QString(int(letras), u'X'));
}

bool Lib_FrmCons3::marcadaPorDefecto(const QString &valor) const
{
    // Values match without regard to case, against the list built from ValoresDefault.
    for (const QString &v : lectura_.valoresDefault)
        if (v.compare(valor, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<QColor> Lib_FrmCons3::colorDeNivel(int nivel) const
{
    const std::array<const QVariant *, 4> niveles{&Pedido.StkNivel1, &Pedido.StkNivel2, &Pedido.StkNivel3,
                                                   &Pedido.StkNivel4};
    // nivel must be between 1 and 4, for StkNivel1 to StkNivel4. An empty setting gives no colour.
    const QString texto = Utilidades::ValorTexto(*niveles[size_t(nivel - 1)]);
    if (texto.trimmed().isEmpty())
        return std::nullopt;
    try {
        // Only the whole part of the number is used. Example: 12.5 is 125000 ten-thousandths, and
        // dividing by 10000 gives 12.
        return ColorDeNumero(Utilidades::ValorNumero(texto).diezmilesimos() / 10000);
    } catch (const AppError &) {
        return std::nullopt; // no colour number at all
    }
}

std::optional<int> Lib_FrmCons3::nivelDeFila(const QVector<QVariant> &fila) const
{
    // A statement without PUNTOPEDIDO or Stock columns leaves these indices at -1, and no row is
    // coloured.
    if (lectura_.puntoPedido < 0 || lectura_.stock < 0)
        return std::nullopt;
    const auto p = numeroDe(fila.value(lectura_.puntoPedido));
    const auto s = numeroDe(fila.value(lectura_.stock));
    if (!p || !s)
        return std::nullopt; // an empty or unreadable stock gets no colour
    return NivelStock(*p, *s);
}

void Lib_FrmCons3::empiezaLectura()
{
    carga_.reset();
    lectura_ = Lectura();
    // Colouring needs an article statement and MuestraStock set to "SI", in any case.
    lectura_.colorea = esArticulos_ && Pedido.MuestraStock.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    for (int n = 1; n <= 4; ++n)
        lectura_.colores[size_t(n - 1)] = colorDeNivel(n);
    // A row is checked when its value is one of these (";" between them).
    for (const QString &v : Pedido.ValoresDefault.split(u';'))
        if (!v.trimmed().isEmpty())
            lectura_.valoresDefault.append(v.trimmed());
}

// The first row starts a new load and finds the column indices once. Later rows reuse them and the
// shared cell buffer.
void Lib_FrmCons3::agregaFila(const QList<Columna> &columnas, const QVector<QVariant> &fila, bool primera)
{
    if (primera) {
        // Also when a failed reading is repeated: it starts again.
        carga_.emplace();
        auto indice = [&](const QString &nombre) {
            for (int i = 0; i < columnas.size(); ++i)
                if (columnas[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        lectura_.puntoPedido = indice(QStringLiteral("PUNTOPEDIDO"));
        lectura_.stock = indice(QStringLiteral("Stock"));
        const QString devuelto = Pedido.CampoDevuelto.trimmed();
        // When CampoDevuelto is empty or not a column, the index is -1 and no row starts checked.
        lectura_.devuelto = devuelto.isEmpty() ? -1 : indice(devuelto);
        lectura_.celdas.assign(size_t(columnas.size()), QString());
        lectura_.leidas = 0;
        lectura_.sobran = false;
    }
    // Rows that arrive without a first row that started the load are dropped.
    if (!carga_)
        return;
    // The count rises before the comparison. Example: with a limit of 50, rows 1 to 50 are added
    // and row 51 only sets sobran.
    if (lectura_.tope && lectura_.leidas++ >= *lectura_.tope) {
        lectura_.sobran = true; // the row read beyond the limit only tells that more exist
        return;
    }
    std::vector<QString> &celdas = lectura_.celdas;
    for (qsizetype i = 0; i < fila.size(); ++i)
        celdas[size_t(i)] = Utilidades::ValorTexto(fila[i]);
    // Only the first cell is trimmed; the other cells keep their spaces.
    if (!celdas.empty())
        celdas[0] = celdas[0].trimmed();
    const bool marcada = Pedido.CheckBoxes && lectura_.devuelto >= 0 &&
                         marcadaPorDefecto(Utilidades::ValorTexto(fila.value(lectura_.devuelto)).trimmed());
    std::optional<QColor> color;
    if (lectura_.colorea)
        if (const auto nivel = nivelDeFila(fila))
            color = lectura_.colores[size_t(*nivel - 1)];
    // When a row has no colour, an invalid QColor is passed with false.
    carga_->agregaFila(celdas, marcada, color.value_or(QColor()), color.has_value());
}

void Lib_FrmCons3::Leer()
{
    // The collected rows move into the model, and carga_ is emptied. A second call without a new
    // read loads no rows.
    ModeloFilas::Carga filas = carga_ ? std::move(*carga_) : ModeloFilas::Carga();
    carga_.reset();
    ListView1->modelo()->carga(std::move(filas), titulos_);
    CabeceraFiltros *cabecera = ListView1->cabecera();
    cabecera->setSortIndicatorShown(ordenada_);
    // No narrower than its caption: a number's few digits would cut it.
    for (int i = 0; i < anchosIniciales_.size() && i < cabecera->count(); ++i)
        cabecera->resizeSection(i, qMax(anchosIniciales_[i], cabecera->anchoDelTitulo(i)));
}

// Example: a limit of 50 asks for 51 rows. With no limit, zero, or the largest qint64, the limit
// is cleared and the statement keeps its own.
QString Lib_FrmCons3::sentenciaConUnaFilaMas()
{
    // One row beyond the statement's limit tells whether it leaves rows
    // out, without counting the whole table on every load.
    EditorSentencia editor(Pedido.SQL);
    lectura_.tope = editor.tope();
    if (lectura_.tope && *lectura_.tope > 0 && *lectura_.tope < std::numeric_limits<qint64>::max())
        editor.cambiaTope(*lectura_.tope + 1);
    else
        lectura_.tope.reset();
    return editor.texto();
}

void Lib_FrmCons3::muestraLimite()
{
    // The label text is set only when rows were left out; otherwise the label is just hidden.
    if (lectura_.sobran)
        LblLimite->setText(QStringLiteral("Se muestran las primeras %1 filas. %2 busca en la base de datos.")
                               .arg(QLocale().toString(ListView1->modelo()->rowCount()),
                                    TablaTeclas::nuevaBusqueda().toString(QKeySequence::NativeText)));
    LblLimite->setVisible(lectura_.sobran);
}

QString Lib_FrmCons3::sentenciaBase() const
{
    // Without a narrowing in the request, or with it turned off, the statement is the first one
    // unchanged.
    if (!Pedido.Acotacion || !acotada_)
        return sentenciaInicial_;
    EditorSentencia editor(sentenciaInicial_);
    editor.agregaCondicion(Pedido.Acotacion->condicion);
    return editor.texto();
}

void Lib_FrmCons3::muestraAcotacion()
{
    if (Pedido.Acotacion) {
        const AcotacionConsulta &a = *Pedido.Acotacion;
        // The label names what is shown now, the key that switches, and what that key would show.
        LblAcotacion->setText(QStringLiteral("Se muestran %1. %2 muestra %3.")
                                  .arg(acotada_ ? a.acotada : a.completa,
                                       TablaTeclas::alternaAcotacion().toString(QKeySequence::NativeText),
                                       acotada_ ? a.completa : a.acotada));
    }
    LblAcotacion->setVisible(Pedido.Acotacion.has_value());
}

void Lib_FrmCons3::posiciona()
{
    // Only on the list's first statement: a search shows what it found.
    if (!posicionPendiente_)
        return;
    posicionPendiente_ = false;
    if (Pedido.Posicion.trimmed().isEmpty())
        return;
    // Busqueda counts rows from 1, with 0 meaning not found, hence the minus one.
    const int fila = Busqueda(0, Pedido.Posicion);
    if (fila != 0)
        ListView1->seleccionaFila(fila - 1);
}

// Examples: reorder point 0 and stock 5 give 1; point 10 and stock 12 give 2; point 10 and stock 4
// give 3. A stock equal to the point, or a zero point with no stock, gives 4.
int Lib_FrmCons3::NivelStock(const Moneda &puntoPedido, const Moneda &stock)
{
    const Moneda cero;
    if (puntoPedido == cero && stock > cero)
        return 1;
    if (puntoPedido > cero && stock > puntoPedido)
        return 2;
    if (puntoPedido > cero && stock < puntoPedido)
        return 3;
    return 4;
}

QColor Lib_FrmCons3::ColorDeNumero(qint64 numero)
{
    // The lowest byte is red, the next green, the third blue. Example: 65280 gives (0, 255, 0).
    return QColor(int(numero & 0xFF), int((numero >> 8) & 0xFF), int((numero >> 16) & 0xFF));
}

int Lib_FrmCons3::AnchoVentana(double anchoColumnas, double anchoPantalla)
{
    // Sizes are in twips. Example: columns of 6000 on a screen of 19200 give 6640. Columns of
    // 18600 give a list of 18960, and 18960 + 360 reaches the screen, so the result is 19200 - 480
    // = 18720.
    const double lista = anchoColumnas + 360;
    return int(lista + 360 >= anchoPantalla ? anchoPantalla - 480 : lista + 280);
}

void Lib_FrmCons3::CalcularAncho()
{
    const CabeceraFiltros *cabecera = ListView1->cabecera();
    double columnas = 0;
    for (int i = 0; i < cabecera->count(); ++i)
        columnas += Twips::dePixeles(cabecera->sectionSize(i));
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen found, the width is taken from 1024 pixels. Only the width changes; the
    // height stays as it was.
    const double anchoPantalla = Twips::dePixeles(pantalla ? pantalla->availableGeometry().width() : 1024);
    resize(Twips::aPixeles(AnchoVentana(columnas, anchoPantalla)), height());
}
