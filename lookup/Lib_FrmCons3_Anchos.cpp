// Column widths remembered per table in "CONSULTASLEN.ZQT".
#include "AnchosConsulta.h"
#include "ArchivoPrivado.h"
#include "CabeceraFiltros.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "Twips.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {
// The widths file is read from the save folder when a copy exists there. Otherwise it is read from
// the program folder, which holds the defaults.
const QString ArchivoAnchos = QStringLiteral("CONSULTASLEN.ZQT");
// The temporary file is written in the save folder and then renamed over the widths file. It is
// removed before opening, so nothing left from an earlier save can mix into it.
const QString ArchivoTemporal = QStringLiteral("CONSULTASLEN.AUX");

// Every failure in GrabaAnchos leaves through here as AppError 75, naming the path and the reason.
// Because the rename is the last step, a failure before it leaves the widths file as it was.
[[noreturn]] void noSeGraba(const QString &ruta, const QString &motivo)
{
    throw AppError(75, QStringLiteral("No se pudo grabar el archivo %1: %2").arg(ruta, motivo));
}
} // namespace

// The program folder is Pedido.CarpetaPrograma, or the executable's folder when that is empty.
// CarpetaConBarra joins the folder to the name.
QString Lib_FrmCons3::rutaArchivo(const QString &nombre) const
{
    const QString &programa = Pedido.CarpetaPrograma;
    const QString carpeta = programa.isEmpty() ? QCoreApplication::applicationDirPath() : programa;
    return Utilidades::CarpetaConBarra(carpeta) + nombre;
}

// With no CarpetaGrabacion, the save path is the same as the program path, so reading and saving
// use one file.
QString Lib_FrmCons3::rutaGrabacion(const QString &nombre) const
{
    if (Pedido.CarpetaGrabacion.isEmpty())
        return rutaArchivo(nombre);
    return Utilidades::CarpetaConBarra(Pedido.CarpetaGrabacion) + nombre;
}

// Example: with CarpetaGrabacion set but nothing saved there yet, the widths come from the program
// folder's file.
QString Lib_FrmCons3::rutaAnchos() const
{
    const QString grabado = rutaGrabacion(ArchivoAnchos);
    return QFile::exists(grabado) ? grabado : rutaArchivo(ArchivoAnchos);
}

void Lib_FrmCons3::LeeAnchos()
{
    QFile archivo(rutaAnchos());
    if (!archivo.exists())
        return;
    // Only when a file exists is the table name turned into the key the file's lines use. Later
    // saves use that same key.
    tablaConsulta_ = AnchosConsulta::tablaDeAnchos(tablaConsulta_);
    // An unreadable file leaves the widths as they are.
    if (!archivo.open(QIODevice::ReadOnly))
        return;
    const auto texto = AnchosConsulta::anchosDe(archivo.readAll(), tablaConsulta_);
    if (!texto)
        return;
    CabeceraFiltros *cabecera = ListView1->cabecera();
    const QList<double> anchos = AnchosConsulta::anchos(*texto);
    // Stored widths are in twips. Each is capped at the header's largest section, converted to
    // twips, before it is turned back into pixels. Stored widths beyond the column count are
    // ignored, and columns with no stored width keep their size.
    const double maximo = Twips::dePixeles(cabecera->maximumSectionSize());
    for (int i = 0; i < anchos.size() && i < cabecera->count(); ++i)
        cabecera->resizeSection(i, Twips::aPixeles(qMin(anchos[i], maximo)));
}

void Lib_FrmCons3::GrabaAnchos()
{
    // Nothing is written unless the request asks for the configuration to be saved.
    if (!Pedido.GrabarCfg)
        return;
    const QString ruta = rutaGrabacion(ArchivoAnchos);
    const QString temporal = rutaGrabacion(ArchivoTemporal);
    // The other tables' lines come from the file read: the defaults until
    // the first save into a folder of their own.
    QByteArray anterior;
    const QString leida = rutaAnchos();
    QFile archivo(leida);
    if (archivo.exists()) {
        if (!archivo.open(QIODevice::ReadOnly))
            noSeGraba(leida, archivo.errorString());
        anterior = archivo.readAll();
        archivo.close();
    }
    // The save folder may not exist yet on the first save.
    if (!ArchivoPrivado::CreaCarpeta(QFileInfo(ruta).path()))
        noSeGraba(ruta, QStringLiteral("no se pudo crear su carpeta"));
    const CabeceraFiltros *cabecera = ListView1->cabecera();
    QList<int> anchos;
    for (int i = 0; i < cabecera->count(); ++i)
        anchos.append(Twips::dePixeles(cabecera->sectionSize(i)));
    // New, the file is the user's alone; replacing one, it keeps what its
    // owner allowed.
    QFile aux(temporal);
    QFile::remove(temporal);
    if (!ArchivoPrivado::Abre(aux, QIODevice::WriteOnly | QIODevice::Truncate))
        noSeGraba(temporal, aux.errorString());
    // The temporary file takes the existing file's permissions, so the rename does not change who
    // may read it.
    if (QFileInfo::exists(ruta))
        aux.setPermissions(ArchivoPrivado::PermisosDe(ruta));
    // reescribe keeps the other tables' lines from the file that was read and puts in this table's
    // widths, in twips.
    const QByteArray nuevo = AnchosConsulta::reescribe(anterior, AnchosConsulta::tablaDeAnchos(tablaConsulta_), anchos);
    if (aux.write(nuevo) != nuevo.size() || !aux.flush())
        noSeGraba(temporal, aux.errorString());
    aux.close();
    // One rename replaces the file: it is never missing or half written.
    std::error_code error;
    // The error_code form of rename reports a failure in error instead of throwing. In that case
    // the temporary file stays and the old file is unchanged.
    std::filesystem::rename(QFile::encodeName(temporal).toStdString(), QFile::encodeName(ruta).toStdString(), error);
    if (error)
        noSeGraba(ruta, QString::fromStdString(error.message()));
}
