#include "DialogoArchivo.h"
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogoArchivo {
namespace {
// The folder of the last file chosen; empty until one is.
QString &ultimaCarpeta()
{
    static QString carpeta;
    return carpeta;
}

// The folder the next dialog opens in. A folder removed meanwhile is
// passed over.
QString carpetaInicial()
{
    for (const QString &carpeta : {ultimaCarpeta(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)})
        if (!carpeta.isEmpty() && QFileInfo(carpeta).isDir())
            return carpeta;
    return QDir::homePath();
}

QString elige(QFileDialog &dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's dialog opens in the process's folder unless told otherwise.
    dialogo.setDirectory(carpetaInicial());
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    const QString archivo = dialogo.selectedFiles().first();
    ultimaCarpeta() = QFileInfo(archivo).absolutePath();
    return archivo;
}
} // namespace

QString paraGrabar(QWidget *padre, const QString &titulo, const QString &filtro, const QString &sufijo)
{
    QFileDialog dialogo(padre, titulo, QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The dialog adds the extension itself, and asks before replacing the
    // file of that name.
    dialogo.setDefaultSuffix(sufijo);
    return elige(dialogo);
}

QString paraLeer(QWidget *padre, const QString &titulo, const QString &filtro)
{
    QFileDialog dialogo(padre, titulo, QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    return elige(dialogo);
}
} // namespace DialogoArchivo
