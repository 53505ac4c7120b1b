#include "DialogoArchivo.h"
#include <QFileDialog>

namespace DialogoArchivo {
namespace {
QString elige(QFileDialog &dialogo)
{
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().first();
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
