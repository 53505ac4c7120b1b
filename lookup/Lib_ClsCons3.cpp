/*
 * Carries out one lookup. The stock and LIKE settings are read once, at construction. Each call
 * turns the lookup text into a statement, packs it with the caller's set-up into a PedidoConsulta,
 * and runs a modal list or tree window on it. The statement comes from SentenciaConsulta, using
 * either the stored mask read through MascarasConsulta or the table's own columns read from the
 * database. When the window closes, its ResultadoConsulta is copied into ValorDevuelto, Valores
 * and Cantidades. The per-lookup fields are then cleared, so the next call starts from its
 * defaults.
 */
#include "Lib_ClsCons3.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "Lib_FrmCons3.h"
#include "Lib_FrmCons3Tree.h"
#include "MascarasConsulta.h"
#include "Pasos.h"
#include "SentenciaConsulta.h"
#include <QApplication>
#include <QFile>

namespace {
// An unset level becomes the number 0, so the window always gets a value; any other text is passed
// on as text, unconverted. For example, "" gives 0 and "15" gives the text "15".
QVariant nivelDeStock(const QString &valor)
{
    if (valor.isEmpty())
        return 0;
    return valor;
}
} // namespace

Lib_ClsCons3::Lib_ClsCons3(DB_Dll &db, Dialogs &dialogs, LectorCfg cfg)
    : db_(db), dialogs_(dialogs), cfg_(std::move(cfg))
{
    MuestraStock = cfg_(QStringLiteral("MostrarStockenConsultas"));
    StkNivel1 = nivelDeStock(cfg_(QStringLiteral("Stk_Nivel1")));
    StkNivel2 = nivelDeStock(cfg_(QStringLiteral("Stk_Nivel2")));
    StkNivel3 = nivelDeStock(cfg_(QStringLiteral("Stk_Nivel3")));
    StkNivel4 = nivelDeStock(cfg_(QStringLiteral("Stk_Nivel4")));
    // Only "SI", in any letter case, turns LIKE searching on; an empty or missing setting leaves
    // it off.
    usaConsultaLike_ = cfg_(QStringLiteral("UsaConsultaLIKE")).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

Lib_ClsCons3::~Lib_ClsCons3() = default;

void Lib_ClsCons3::ConsultaSearch(QString SQL, std::optional<QStringList> &CmpsDevueltos, QString &Clave,
                                  QString &CampoBusqueda, QString &Where, QString &SentenciaOpcional,
                                  bool &TreeView, QString &ValoresDefault)
{
    // Where goes through ParentesisWhere before any statement is built, so the table path reads it
    // as that call leaves it.
    SentenciaConsulta::ParentesisWhere(Where);
    // The row cap from TopConsArt is used only for statements built from a table name; a complete
    // statement goes through Completa without it.
    const qint64 filas = SentenciaConsulta::FilasMaximas(cfg_(QStringLiteral("TopConsArt")));
    // The request tells no failure itself: a step that fails is skipped. A
    // lookup text it cannot read goes to the window as it came, whose load
    // tells what the database makes of it.
    std::optional<QString> sentencia = SQL;
    Pasos::Silencioso().paso([&] {
        // A text that EsCompleta accepts goes through Completa; anything else is taken as a table
        // or view name.
        sentencia = SentenciaConsulta::EsCompleta(SQL)
                        ? SentenciaConsulta::Completa(SQL)
                        : sentenciaDeTabla(SQL, CampoBusqueda, Where, SentenciaOpcional, filas);
    });
    // Empty only when a stored mask gave no statement and the user was already told. No window
    // opens, and the position, narrowing and title are still cleared, but CampoDevuelto and the
    // caller's CmpsDevueltos are kept.
    if (!sentencia) {
        Posicion.clear();
        Acotacion.reset();
        Titulo.clear();
        return;
    }
    PedidoConsulta pedido = pedidoDe(*sentencia, CmpsDevueltos, Clave, ValoresDefault);
    if (TreeView)
        muestraArbol(std::move(pedido));
    else
        muestraLista(std::move(pedido));
    // Cleared once the window has closed, so a later lookup never reuses this call's column,
    // position, narrowing or title.
    CampoDevuelto.clear();
    Posicion.clear();
    Acotacion.reset();
    Titulo.clear();
    CmpsDevueltos.reset();
}

std::optional<QString> Lib_ClsCons3::sentenciaDeTabla(const QString &tabla, QString &CampoBusqueda,
                                                      const QString &Where, const QString &SentenciaOpcional,
                                                      qint64 filas)
{
    // Without the mask file a bare name could not run: the table's own
    // columns make the statement, as for a table without a mask.
    QFile archivo(gRutaMascaraConsultas);
    // The mask file is passed over when masks are off, or the file is missing or cannot be opened.
    if (!gUsarMascarasConsultas || !archivo.exists() || !archivo.open(QIODevice::ReadOnly))
        return sentenciaPorDefecto(tabla, CampoBusqueda, SentenciaOpcional, filas);
    const auto mascara = MascarasConsulta::busca(archivo.readAll(), tabla);
    archivo.close();
    // A table with no entry in the mask file is handled the same way as having no mask file.
    if (!mascara)
        return sentenciaPorDefecto(tabla, CampoBusqueda, SentenciaOpcional, filas);
    const auto sql = SentenciaConsulta::DesdeMascara(*mascara, filas, CampoBusqueda, Where);
    // A mask that DesdeMascara cannot turn into a statement ends the lookup: the notice is shown
    // and nothing is returned.
    if (!sql)
        dialogs_.MsgBox(QStringLiteral("Debe configurar la consulta para esta tabla"), Msg::OkOnly | Msg::Information,
                        QStringLiteral("Aviso al operador"));
    return sql;
}

QString Lib_ClsCons3::sentenciaPorDefecto(const QString &tabla, QString &CampoBusqueda,
                                          const QString &SentenciaOpcional, qint64 filas)
{
    // A statement given by the caller takes precedence over the table's columns; CampoBusqueda is
    // then left as it was.
    if (!SentenciaOpcional.isEmpty())
        return SentenciaOpcional;
    return SentenciaConsulta::PorDefecto(tabla, columnasDe(tabla), filas, CampoBusqueda);
}

QStringList Lib_ClsCons3::columnasDe(const QString &tabla)
{
    // A table that cannot be read was reported by AbrirRecordset; the
    // statement then lists every column and its window reports again.
    QStringList nombres;
    Recordset rs;
    // Only one row is asked for, since only the column names are wanted. The result set is closed
    // whether or not it opened.
    if (db_.AbrirRecordset(QStringLiteral("select top 1 * from ") + tabla, rs)) {
        for (const Columna &c : rs.columnas())
            nombres.append(c.nombre);
    }
    db_.CierraRecordset(rs);
    return nombres;
}

PedidoConsulta Lib_ClsCons3::pedidoDe(const QString &SQL, const std::optional<QStringList> &CmpsDevueltos,
                                      const QString &Clave, const QString &ValoresDefault) const
{
    // The window gets the settings as they stand at this call, including Checks, UsaCantidades and
    // both folders.
    PedidoConsulta pedido{
        .StkNivel1 = StkNivel1,
        .StkNivel2 = StkNivel2,
        .StkNivel3 = StkNivel3,
        .StkNivel4 = StkNivel4,
        .MuestraStock = MuestraStock,
        .SQL = SQL,
        .CampoDevuelto = CampoDevuelto,
        .CmpsDevueltos = CmpsDevueltos,
        .CheckBoxes = Checks,
        .FiltroInicial = Clave,
        .Posicion = Posicion,
        .Acotacion = Acotacion,
        .Titulo = Titulo,
        .UsaCantidades = UsaCantidades,
        .ValoresDefault = ValoresDefault,
        .CfgUsaConsultaLIKE = usaConsultaLike_,
        .CarpetaPrograma = CarpetaPrograma,
        .CarpetaGrabacion = CarpetaGrabacion,
    };
    // Skipped as above when the statement cannot be read: the list sorts.
    Pasos::Silencioso().paso([&] { pedido.OrdenarPorLwv = !SentenciaConsulta::Ordenada(SQL); });
    return pedido;
}

void Lib_ClsCons3::muestraLista(PedidoConsulta pedido)
{
    // The window is parented to the active window, so it is modal over it.
    Lib_FrmCons3 ventana(db_, dialogs_, cfg_, std::move(pedido), QApplication::activeWindow());
    // Valores and Cantidades are reset first, so a load that fails leaves them as no collection
    // rather than an earlier result.
    Valores.reset();
    Cantidades.reset();
    ventana.Form_Load();
    ventana.exec();
    // Checks is turned off after every list lookup, so choosing several rows must be asked for
    // each time.
    Checks = false;
    const ResultadoConsulta &resultado = ventana.Resultado;
    // Copied whatever way the window closed. A cancelled window gives an empty ValorDevuelto and
    // Valores as no collection.
    Valores = resultado.Valores;
    Cantidades = resultado.Cantidades;
    ValorDevuelto = resultado.ValorDevuelto;
    // Unloading comes after the results are read; it saves the column widths and empties the list.
    ventana.Form_Unload();
}

void Lib_ClsCons3::muestraArbol(PedidoConsulta pedido)
{
    // The tree window takes no configuration reader, only the same request.
    Lib_FrmCons3Tree ventana(db_, dialogs_, std::move(pedido), QApplication::activeWindow());
    Valores.reset();
    ventana.Form_Load();
    ventana.exec();
    // The tree gives no quantities: Cantidades keeps what it held.
    const ResultadoConsulta &resultado = ventana.Resultado;
    ValorDevuelto = resultado.ValorDevuelto;
    Valores = resultado.Valores;
    Checks = false;
    ventana.Form_Unload();
}
