// Importing templates from a CSV file: the file read and every line
// checked before anything is written, what it brings shown, then written
// in one transaction.
#include "ArchivoModelos.h"
#include "DB_Dll.h"
#include "DialogoArchivo.h"
#include "DialogoErroresImportacion.h"
#include "DialogoImportacion.h"
#include "Dialogs.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "ImportacionModelos.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QFile>

namespace {
// Builds the rows the confirmation dialog lists, in the plan's order: each template's sub-journal,
// name, number of lines and whether it already exists.
QVector<DialogoImportacion::Modelo> modelosDe(const ImportacionModelos &plan)
{
    QVector<DialogoImportacion::Modelo> r;
    r.reserve(plan.modelos().size());
    for (const ImportacionModelos::Modelo &m : plan.modelos())
        r.append({m.clave.subdiario, m.clave.nombre, int(m.lineas.size()), m.existe});
    return r;
}

// True when a template chosen for writing replaces the one with this key. Keys are matched by
// their comparable() form, so two spellings of the same key count as one.
bool reemplaza(const QVector<AlmacenModelos::ModeloImportado> &modelos, const AlmacenModelos::Clave &clave)
{
    for (const AlmacenModelos::ModeloImportado &m : modelos)
        if (m.reemplaza && m.clave.comparable() == clave.comparable())
            return true;
    return false;
}
} // namespace

void FrmMa_ModeloSD::ImportaModelos()
{
    const QString archivo = DialogoArchivo::paraLeer(this, Textos::TituloImportar, Textos::FiltroCsv);
    vuelveDeVentana();
    if (archivo.isEmpty())
        return;
    // leeArchivo has already shown why it failed; an empty answer only stops here.
    const std::optional<QByteArray> bytes = leeArchivo(archivo);
    if (!bytes)
        return;
    Dialogs &d = s_.db.dialogs();
    ArchivoModelos::Lectura lectura;
    std::optional<ImportacionModelos> plan;
    {
        const Utilidades::Espera espera(s_.db.utilidades());
        // Reading and planning share one wait indicator. A plan is prepared only when the file
        // read without a fault, so a plan never rests on a half-read file.
        lectura = ArchivoModelos::lee(*bytes, almacen_.anchos(), s_.sesion.SoloMayusculas);
        if (lectura.falla.isEmpty())
            plan = ImportacionModelos::prepara(lectura, almacen_, s_.db, s_.contable);
    }
    if (!lectura.falla.isEmpty()) {
        // The fault is a message pattern. If it holds %2, it also takes the failing line number:
        // with lineaFallida 12 it names the file and 12. Otherwise it takes only the file.
        const QString motivo = lectura.falla.contains(QLatin1String("%2"))
                                   ? lectura.falla.arg(archivo, QString::number(lectura.lineaFallida))
                                   : lectura.falla.arg(archivo);
        d.MsgBox(Textos::NadaImportado(motivo), Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
        return;
    }
    if (!plan)
        return; // reported where it failed
    // A single bad line stops the whole import: the errors are listed and nothing is written.
    if (!plan->errores().isEmpty()) {
        DialogoErroresImportacion::muestra(plan->errores(),
                                           Textos::ErroresDelArchivo(int(plan->errores().size()), archivo), this);
        vuelveDeVentana();
        return;
    }
    const std::optional<QVector<bool>> elegidos = DialogoImportacion::confirma(
        modelosDe(*plan),
        Textos::ResumenImportacion(int(plan->modelos().size()), plan->lineas(), plan->existentes()), this);
    vuelveDeVentana();
    // Any answer other than cancel holds one choice per listed template; aEscribir keeps only what
    // was chosen.
    if (!elegidos)
        return; // cancelled: nothing is written
    const QVector<AlmacenModelos::ModeloImportado> modelos = plan->aEscribir(*elegidos);
    // Every template was left out, so there is nothing to write.
    if (modelos.isEmpty()) {
        d.MsgBox(Textos::TodoOmitido, Msg::OkOnly | Msg::Information, Titulo);
        return;
    }
    // The template on the screen is loaded again once replaced: its unsaved
    // work is saved first if the user wants, else dropped; the question
    // cancelled (or the save failed) imports nothing.
    const AlmacenModelos::Clave enPantalla = clave();
    // The template on the screen is reloaded only in modify mode and only when one of the written
    // templates replaces it. Its key is taken before anything is written.
    const bool recarga = ModoModificar() && reemplaza(modelos, enPantalla);
    if (recarga && grabaSiQuiere(Textos::GrabarAntesDeImportar) == Sigue::No)
        return;
    // Omitted templates are those planned but not written: 5 in the plan and 3 chosen gives 2.
    if (!escribeImportacion(modelos, int(plan->modelos().size() - modelos.size()), archivo))
        return;
    if (recarga)
        cargaSinPreguntar(enPantalla.subdiario, enPantalla.nombre);
}

std::optional<QByteArray> FrmMa_ModeloSD::leeArchivo(const QString &archivo)
{
    Dialogs &d = s_.db.dialogs();
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly)) {
        d.MsgBox(Textos::NadaImportado(Textos::ArchivoNoLeido.arg(archivo, f.errorString())),
                 Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
        return std::nullopt;
    }
    // The file is refused before it is read into memory. The limit is shown in whole megabytes
    // (MaximoArchivo / 1048576, rounded down).
    if (f.size() > ArchivoModelos::MaximoArchivo) {
        d.MsgBox(Textos::NadaImportado(
                     Textos::ArchivoGrande.arg(archivo).arg(ArchivoModelos::MaximoArchivo / (1024 * 1024))),
                 Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
        return std::nullopt;
    }
    return f.readAll();
}

bool FrmMa_ModeloSD::escribeImportacion(const QVector<AlmacenModelos::ModeloImportado> &modelos, int omitidos,
                                        const QString &archivo)
{
    // The write sets enCurso to the template it is working on, so that a refusal can name that
    // template.
    std::optional<AlmacenModelos::Clave> enCurso;
    Pasos pasos = pasosDeEscritura(QStringLiteral("ImportaModelos"), enCurso);
    AlmacenModelos::ResultadoImportacion r;
    {
        const Utilidades::Espera espera(s_.db.utilidades());
        r = almacen_.importa(modelos, pasos, enCurso);
    }
    Dialogs &d = s_.db.dialogs();
    // On Existe, the message names the template held in enCurso by its name and sub-journal.
    if (r == AlmacenModelos::ResultadoImportacion::Existe) {
        d.MsgBox(Textos::ImportacionAjena.arg(enCurso->nombre, enCurso->subdiario), Msg::OkOnly | Msg::Exclamation,
                 Textos::AvisoOperador);
        return false;
    }
    if (r == AlmacenModelos::ResultadoImportacion::Fallido) {
        d.MsgBox(Textos::ModelosNoImportados, Msg::OkOnly | Msg::Exclamation, Textos::AvisoOperador);
        return false;
    }
    // New templates are those written minus those replaced: 4 written with 1 replacing gives 3 new
    // and 1 replaced. Lines are summed over all written templates.
    int reemplazados = 0, lineas = 0;
    for (const AlmacenModelos::ModeloImportado &m : modelos) {
        reemplazados += m.reemplaza ? 1 : 0;
        lineas += int(m.lineas.size());
    }
    const QString hecho =
        Textos::ModelosImportados(int(modelos.size()) - reemplazados, reemplazados, omitidos, lineas);
    // As a replacement of an account, a change to many templates at once
    // leaves a trace in the error log, once it is committed.
    s_.db.AnotaError(QStringLiteral("ImportaModelos"), Textos::ImportadoDe.arg(archivo, hecho), 0);
    d.MsgBox(hecho, Msg::OkOnly | Msg::Information, Titulo);
    informa(hecho);
    return true;
}
