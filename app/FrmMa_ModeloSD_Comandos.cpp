// The toolbar's commands and the lookups of the screen's fields.
#include "Controles.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Lib_ClsCons3.h"
#include "Planilla.h"
#include "QLStuffContable.h"
#include "SqlLiteral.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include "UtilVex.h"
#include "Utilidades.h"
#include "Contable.h"
#include "Pasos.h"
#include <QLabel>

namespace {
// The accounts a sub-journal's ranges allow, as a condition on the account
// lookup: nothing when they allow every account. The bounds are values and
// enter only as quoted literals.
std::optional<AcotacionConsulta> acotacionDeRangos(const QList<Contable::Rango> &rangos, const QString &subdiario)
{
    QStringList partes;
    for (const Contable::Rango &r : rangos) {
        QStringList limites;
        if (!r.desde.isEmpty())
            limites << QStringLiteral("CODIGO >= '") + SqlLiteral::escapa(r.desde) + u'\'';
        if (!r.hasta.isEmpty())
            limites << QStringLiteral("CODIGO <= '") + SqlLiteral::escapa(r.hasta) + u'\'';
        if (limites.isEmpty())
            return std::nullopt; // a range open on both sides
        partes << u'(' + limites.join(QStringLiteral(" and ")) + u')';
    }
    if (partes.isEmpty())
        return std::nullopt;
    return AcotacionConsulta{u'(' + partes.join(QStringLiteral(" or ")) + u')', Textos::CuentasDelSubdiario.arg(subdiario),
                             Textos::TodasLasCuentas};
}
} // namespace

void FrmMa_ModeloSD::UtilVex1_Comando(const QString &comando)
{
    const QString c = comando.toUpper();
    if (comandoPropio(c))
        return;
    // What writes into the database (the save: grabaPantalla).
    static const QStringList escriben{QStringLiteral("BORRAR"), QStringLiteral("COPIAR"),
                                      QStringLiteral("REEMPLAZAR"), QStringLiteral("IMPORTAR")};
    if (escriben.contains(c) && rechazaSiSoloLectura())
        return;
    if (c == QLatin1String("NUEVO")) {
        if (grabaSiQuiere(Textos::GrabarAntesDeNuevo) == Sigue::No)
            return;
        LimpiaPantalla();
        modo_ = Modo::Nuevo;
        HabilitaEdicion(false);
        enfoca(txtFields[0]);
    } else if (c == QLatin1String("BORRAR")) {
        const int r = s_.db.dialogs().MsgBox(Textos::ConfirmaBaja, Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation,
                                             Textos::TituloBaja);
        if (r != Msg::Yes)
            return;
        modo_ = Modo::Borrar;
        if (ActualizaDatos() == Veredicto::Rechazado) {
            // The delete failed and was reported: the template stays on screen.
            modo_ = Modo::Modificar;
            return;
        }
        DatosCargados = false;
        LimpiaPantalla();
        seleccionaTodo(txtFields[0]);
        actualizaConsulta(!txtFields[0]->Tag.trimmed().isEmpty());
    } else if (c == QLatin1String("GRABAR")) {
        grabaPantalla();
    } else if (c == QLatin1String("PLANILLA")) {
        const QString s = campoSubdiario()->Text().trimmed();
        if (s.isEmpty())
            return;
        AlmacenModelos::Listado l;
        try {
            l = almacen_.listado(s);
        } catch (const AppError &e) {
            // A listing that cannot be read is said, and shows no window.
            s_.db.dialogs().MsgBox(e.Description, Msg::OkOnly | Msg::Critical, Textos::TituloPlanilla);
            return;
        }
        // The title names the sub-journal as stored, with its description when confirmed.
        const QString codigo = l.filas.isEmpty() ? s : Utilidades::ValorTexto(l.filas.first().value(0)).trimmed();
        Planilla::MuestraPlanilla(l.columnas, l.filas, Textos::TituloPlanillaDe(codigo, Label2->text().trimmed()),
                                  s_.sesion.Cfg(QStringLiteral("EMPRESA")), s_.db.dialogs(), this);
        vuelveDeVentana();
    } else if (c == QLatin1String("CONSULTAR")) {
        ConsultaCampo();
    } else if (c == QLatin1String("COPIAR")) {
        CopiaModelo();
    } else if (c == QLatin1String("USOS")) {
        UsosDeCuenta();
    } else if (c == QLatin1String("REEMPLAZAR")) {
        ReemplazaCuenta();
    } else if (c == QLatin1String("EXPORTAR")) {
        ExportaModelos();
    } else if (c == QLatin1String("IMPORTAR")) {
        ImportaModelos();
    } else if (c == QLatin1String("CERRAR")) {
        int cancel = 0;
        Form_Unload(cancel);
    } else if (c == QLatin1String("CANCELAR")) {
        if (DatosCargados) {
            const int r = s_.db.dialogs().MsgBox(Textos::AbandonaCarga,
                                                 Msg::YesNo | Msg::DefaultButton2 | Msg::Exclamation,
                                                 Textos::TituloAbandona);
            if (r != Msg::Yes)
                return;
            DatosCargados = false;
        }
        LimpiaPantalla();
        Generar(Tabla);
        seleccionaTodo(campoSubdiario());
    }
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::grabaPantalla()
{
    if (rechazaSiSoloLectura())
        return Veredicto::Rechazado;
    Grabando = true;
    Veredicto v = confirmaCeldaAbierta();
    // What the status line will say was stored.
    int lineas = 0;
    for (const Linea &l : Lineas.lineas())
        lineas += l.vacia() ? 0 : 1;
    const bool borra = ModoModificar() && lineas == 0;
    if (v == Veredicto::Aceptado)
        v = ActualizaDatos();
    if (v == Veredicto::Aceptado) {
        DatosCargados = false;
        // The sub-journal stays for the next template, its description
        // beside it: still the one on the screen (the export offers it).
        const QString descripcion = Label2->text();
        const std::optional<QString> confirmado = subdiarioConfirmado_;
        LimpiaPantalla();
        Label2->setText(descripcion);
        subdiarioConfirmado_ = confirmado;
        modo_ = Modo::Nuevo;
        Generar(Tabla);
        seleccionaTodo(campoSubdiario());
        informa(borra ? Textos::ModeloBorrado : Textos::ModeloGrabado(lineas));
    }
    Grabando = false;
    return v;
}

bool FrmMa_ModeloSD::enEdicion() const
{
    // Line entry is the state that offers the save (HabilitaEdicion).
    return modo_ != Modo::Ninguno && UtilVex1->grabarenabled();
}

bool FrmMa_ModeloSD::HayCambios() const
{
    return enEdicion() &&
           (escrituraPendiente() || !HistorialLineas::mismasLineas(Lineas.lineas(), lineasGrabadas_));
}

FrmMa_ModeloSD::Sigue FrmMa_ModeloSD::grabaSiQuiere(const QString &pregunta)
{
    if (!HayCambios())
        return Sigue::Si;
    switch (preguntaPorCambios(pregunta)) {
    case Cambios::Grabar: return grabaPantalla() == Veredicto::Aceptado ? Sigue::Si : Sigue::No;
    case Cambios::Descartar: return Sigue::Si;
    case Cambios::Cancelar: break;
    }
    return Sigue::No;
}

FrmMa_ModeloSD::Cambios FrmMa_ModeloSD::preguntaPorCambios(const QString &pregunta)
{
    // Sí is the default: Enter keeps the work. Escape, or the box closed,
    // answers Cancelar, which loses nothing.
    const int r = s_.db.dialogs().MsgBox(pregunta, Msg::YesNoCancel | Msg::Question, Textos::AvisoOperador);
    if (r == Msg::Yes)
        return Cambios::Grabar;
    if (r == Msg::No)
        return Cambios::Descartar;
    return Cambios::Cancelar;
}

bool FrmMa_ModeloSD::comandoPropio(const QString &c)
{
    if (c == QLatin1String("SALDAR"))
        Saldar();
    else if (c == QLatin1String("DESHACER"))
        Deshacer();
    else if (c == QLatin1String("REHACER"))
        Rehacer();
    else if (c == QLatin1String("INSERTAR"))
        InsertaLinea();
    else if (c == QLatin1String("ELIMINAR"))
        EliminaLinea();
    else if (c == QLatin1String("SUBIR"))
        MueveLinea(-1);
    else if (c == QLatin1String("BAJAR"))
        MueveLinea(+1);
    else
        return false;
    return true;
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::confirmaCeldaAbierta()
{
    // What is typed in the open cell is part of the template, and a value
    // refused there is refused again. Anything else the user left behind (a
    // refusal abandoned with Escape, a failed save) stops nothing.
    Veredicto v = Veredicto::Aceptado;
    if (BrwTxt[0]->Visible() && (HayError() || BrwTxt[0]->Text().trimmed() != FGModelo->Text().trimmed()))
        v = ValidaCampo(BrwTxt[0], 0);
    if (v == Veredicto::Aceptado)
        cierraEditor();
    return v;
}

void FrmMa_ModeloSD::UsosDeCuenta()
{
    const int fila = FGModelo->Row();
    if (FGModelo->Col() != 1 || fila < 1 || fila >= Lineas.size() || Lineas[fila].vacia()) {
        rechaza(Textos::UsosSinCuenta);
        return;
    }
    // An empty list says nothing: the user is told so instead.
    const QString cuenta = Lineas[fila].Cuenta.trimmed();
    const std::optional<bool> usada = almacen_.usada(cuenta);
    if (!usada)
        return; // reported where it failed
    if (!*usada) {
        s_.db.dialogs().MsgBox(Textos::CuentaSinUso.arg(cuenta), Msg::OkOnly | Msg::Information, Titulo);
        return;
    }
    Lib_ClsCons3 &consulta = s_.sesion.Consulta();
    QString clave, campoBusqueda, where, opcional, valoresDefault;
    bool arbol = false;
    std::optional<QStringList> devueltos = QStringList{QStringLiteral("Subdiario"), QStringLiteral("Nombre")};
    consulta.CampoDevuelto = QStringLiteral("Nombre");
    consulta.Titulo = Textos::TituloUsos(cuenta, Lineas[fila].Descripcion.trimmed());
    consulta.ConsultaSearch(AlmacenModelos::sentenciaDeUsos(cuenta), devueltos, clave, campoBusqueda,
                            where, opcional, arbol, valoresDefault);
    vuelveDeVentana();
    // A lookup cancelled chose nothing: the screen stays as it was.
    const std::optional<QStringList> elegido = consulta.Valores;
    if (Utilidades::ValorTexto(consulta.ValorDevuelto).trimmed().isEmpty() || !elegido || elegido->size() < 2)
        return;
    cargaElegido(elegido->at(0), elegido->at(1));
}

void FrmMa_ModeloSD::cargaElegido(const QString &subdiario, const QString &nombre)
{
    // As the user loads a template: what is on screen saved if the user
    // wants, the screen reset, the sub-journal confirmed, then the name,
    // which brings its lines.
    if (grabaSiQuiere(Textos::GrabarAntesDeNuevo) == Sigue::No)
        return;
    cargaSinPreguntar(subdiario, nombre);
}

void FrmMa_ModeloSD::cargaSinPreguntar(const QString &subdiario, const QString &nombre)
{
    DatosCargados = false;
    LimpiaPantalla();
    campoSubdiario()->setText(subdiario.trimmed());
    if (ValidaCampo(campoSubdiario(), 1) == Veredicto::Rechazado) {
        seleccionaTodo(campoSubdiario());
        return;
    }
    txtFields[0]->setText(nombre.trimmed());
    if (ValidaCampo(txtFields[0], 0) == Veredicto::Rechazado)
        seleccionaTodo(txtFields[0]);
}

void FrmMa_ModeloSD::ConsultaCampo()
{
    Lib_ClsCons3 &consulta = s_.sesion.Consulta();
    QString clave, campoBusqueda, where, opcional, valoresDefault;
    bool arbol = false;
    std::optional<QStringList> devueltos;
    if (CampoActivo < 0) {
        if (EditorActivo < 0)
            return;
        TextBox *editor = BrwTxt[EditorActivo];
        if (!Texto::iguales(editor->Tag.trimmed(), QStringLiteral("MA_CUENTAS")))
            return;
        if (!acotaConsultaDeCuentas(consulta, editor))
            return;
        consulta.CampoDevuelto = QStringLiteral("Codigo");
        consulta.ConsultaSearch(QStringLiteral("MA_CUENTAS"), devueltos, clave, campoBusqueda, where, opcional, arbol,
                                valoresDefault);
        vuelveDeVentana();
        const QString elegido = Utilidades::ValorTexto(consulta.ValorDevuelto).trimmed();
        // A lookup cancelled chose nothing: the cell and its line stay as
        // they were.
        if (elegido.isEmpty())
            return;
        QString valor = editor->Text();
        if (Texto::iguales(editor->DataField, QStringLiteral("CUENTA")))
            valor = elegido;
        else if (Texto::iguales(editor->DataField, QStringLiteral("DV")))
            valor = Utilidades::ValorTexto(s_.db.DatosTabla(QStringLiteral("MA_CUENTAS"), elegido, QStringLiteral("DV"),
                                                            QStringLiteral("CODIGO"), 8, QString(), true));
        // The lookup confirms the cell it was asked from, as if typed there.
        if (!editor->Visible())
            EditaCelda(FGModelo, editor, Teclas::Espacio);
        editor->setText(valor);
        BrwTxt_KeyDown(EditorActivo, Teclas::Enter, 0);
        return;
    }
    TextBox *campo = txtFields[CampoActivo];
    const QString tabla = campo->Tag.trimmed();
    if (tabla.isEmpty())
        return;
    if (Texto::iguales(tabla, QStringLiteral("ma_modelos"))) {
        consulta.CampoDevuelto = QStringLiteral("NOMBRE");
        consulta.ConsultaSearch(QStringLiteral("SELECT NOMBRE FROM MA_MODELOS where tipo_reg='") +
                                    SqlLiteral::escapa(campoSubdiario()->Text().trimmed()) +
                                    QStringLiteral("' GROUP BY NOMBRE"),
                                devueltos, clave, campoBusqueda, where, opcional, arbol, valoresDefault);
    } else if (Texto::iguales(tabla, QStringLiteral("MA_SUBDIARIOS"))) {
        consulta.CampoDevuelto = QStringLiteral("Codigo");
        consulta.ConsultaSearch(QStringLiteral("SELECT distinct codigo,descripcion FROM ") + tabla, devueltos, clave,
                                campoBusqueda, where, opcional, arbol, valoresDefault);
    } else {
        return;
    }
    vuelveDeVentana();
    enfoca(campo);
    // A lookup cancelled chose nothing: what was typed stays.
    const QString elegido = Utilidades::ValorTexto(consulta.ValorDevuelto);
    if (elegido.trimmed().isEmpty())
        return;
    campo->setText(elegido);
    txtFields_KeyDown(int(txtFields.indexOf(campo)), Teclas::Enter, 0);
}

bool FrmMa_ModeloSD::acotaConsultaDeCuentas(Lib_ClsCons3 &consulta, const TextBox *editor)
{
    // It opens on the account typed in the cell, or else on the line's.
    const bool escrita = editor->Visible() && Texto::iguales(editor->DataField, QStringLiteral("CUENTA"));
    consulta.Posicion = (escrita ? editor->Text() : FGModelo->TextMatrix(FGModelo->Row(), 1)).trimmed();
    const QString subdiario = campoSubdiario()->Text().trimmed();
    QList<Contable::Rango> rangos;
    Pasos pasos = Pasos::conDialogo(
        [this](const AppError &e) { return s_.db.utilidades().MuestraError(e, QStringLiteral("ConsultaCampo")); });
    if (!pasos.paso([&] { rangos = s_.contable.RangosDe(subdiario); })) {
        consulta.Posicion.clear();
        return false;
    }
    consulta.Acotacion = acotacionDeRangos(rangos, subdiario);
    return true;
}

void FrmMa_ModeloSD::vuelveDeVentana()
{
    // The keys come back to this screen when a window it opened closes.
    activateWindow();
    raise();
}
