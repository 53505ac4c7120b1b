// Exporting the stored templates to a CSV file: those of the sub-journal on
// the screen, or of all.
#include "ArchivoModelos.h"
#include "Csv.h"
#include "DB_Dll.h"
#include "DialogoArchivo.h"
#include "Dialogs.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "TextBox.h"
#include "Texto.h"
#include "Utilidades.h"
#include <QSaveFile>

void FrmMa_ModeloSD::ExportaModelos()
{
    const std::optional<QString> subdiario = subdiarioAExportar();
    if (!subdiario)
        return; // cancelled: nothing is written
    QVector<AlmacenModelos::LineaArchivo> lineas;
    {
        const Utilidades::Espera espera(s_.db.utilidades());
        lineas = almacen_.lineasDe(*subdiario);
    }
    Dialogs &d = s_.db.dialogs();
    if (lineas.isEmpty()) {
        d.MsgBox(subdiario->isEmpty() ? Textos::SinModelos : Textos::SinModelosDelSubdiario.arg(*subdiario),
                 Msg::OkOnly | Msg::Information, Titulo);
        return;
    }
    const QString archivo =
        DialogoArchivo::paraGrabar(this, Textos::TituloExportar, Textos::FiltroCsv, QStringLiteral("csv"));
    vuelveDeVentana();
    if (archivo.isEmpty() || !grabaArchivo(archivo, ArchivoModelos::escribe(lineas, Csv::delLocale())))
        return;
    QSet<QString> modelos;
    for (const AlmacenModelos::LineaArchivo &l : lineas)
        modelos.insert(AlmacenModelos::Clave(l.subdiario, l.nombre).comparable());
    const QString hecho = Textos::ModelosExportados(int(lineas.size()), int(modelos.size()), archivo);
    d.MsgBox(hecho, Msg::OkOnly | Msg::Information, Titulo);
    informa(hecho);
}

std::optional<QString> FrmMa_ModeloSD::subdiarioAExportar()
{
    // Only a sub-journal confirmed on the screen is offered; without one,
    // every template is exported.
    const QString subdiario = campoSubdiario()->Text().trimmed();
    if (!subdiarioConfirmado_ || subdiario.isEmpty() || !Texto::iguales(subdiario, *subdiarioConfirmado_))
        return QString();
    const int r = s_.db.dialogs().MsgBox(Textos::ExportarSoloSubdiario.arg(subdiario),
                                         Msg::YesNoCancel | Msg::Question, Textos::TituloExportar);
    if (r == Msg::Yes)
        return subdiario;
    if (r == Msg::No)
        return QString();
    return std::nullopt;
}

bool FrmMa_ModeloSD::grabaArchivo(const QString &archivo, const QByteArray &bytes)
{
    // Written aside and put in place whole: a failure leaves no half file.
    QSaveFile f(archivo);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    s_.db.dialogs().MsgBox(Textos::ArchivoNoGrabado.arg(archivo, f.errorString()), Msg::OkOnly | Msg::Critical,
                           Textos::TituloExportar);
    return false;
}
