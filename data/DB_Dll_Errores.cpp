// The error dialog of the data-access operations and its log.
#include "DB_Dll.h"
#include "ArchivoPrivado.h"
#include "Dialogs.h"
#include "OdbcConfig.h"
#include "Utilidades.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

namespace {
// One failure, one line of the log: a driver's message may take several.
QString enUnaLinea(const QString &texto)
{
    static const QRegularExpression saltos(QStringLiteral("\\s*[\\r\\n]+\\s*"));
    return texto.trimmed().replace(saltos, QStringLiteral(" "));
}

QString palabraDe(int respuesta)
{
    switch (respuesta) {
    case Msg::Retry: return QStringLiteral("Reintentar");
    case Msg::Ignore: return QStringLiteral("Ignorar");
    case Msg::Abort: return QStringLiteral("Abortar");
    case Msg::Cancel: return QStringLiteral("Cancelar");
    case Msg::Yes: return QStringLiteral("Sí");
    case Msg::No: return QStringLiteral("No");
    default: return {};
    }
}
} // namespace

QString DB_Dll::RutaLogErrores() const
{
    if (!gLogErr.isEmpty())
        return gLogErr;
    return Utilidades::CarpetaConBarra(QCoreApplication::applicationDirPath()) + QStringLiteral("ZQERR.LOG");
}

// A log is read by anyone at the machine. The program never puts the
// password into a text it shows or logs; a driver's message that quotes a
// connection text loses its password entry here, found by its form.
QString DB_Dll::sinSecretos(const QString &texto) const
{
    return OdbcConfig::sinSecretos(texto);
}

int DB_Dll::TratamientoErrores(const AppError &CodErr, std::optional<int> Botones, const std::optional<QString> &Rutina)
{
    if (CodErr.Number == 0)
        return 0;
    const QString mensaje = sinSecretos(QStringLiteral("Ha ocurrido el Siguiente Error (") +
                                        QString::number(CodErr.Number) + QStringLiteral(") ") +
                                        CodErr.Description.trimmed());
    const QString rutina = Rutina ? QStringLiteral(" - ") + *Rutina : QString();
    const QString titulo = CodErr.Source + rutina + QStringLiteral(" Aviso al operador!!! ");
    const int respuesta = dialogs_.MsgBox(mensaje, Botones.value_or(Msg::AbortRetryIgnore | Msg::Critical), titulo);
    AnotaError(Rutina.value_or(QString()), mensaje, respuesta);
    return respuesta;
}

void DB_Dll::AnotaError(const QString &rutina, const QString &mensaje, int respuesta)
{
    const QString parte = rutina.isEmpty() ? QString() : QStringLiteral("- ") + rutina;
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString linea = ahora.toString(QStringLiteral("MM-dd-yyyy")) + u' ' + ahora.toString(QStringLiteral("HH:mm:ss")) +
                          QStringLiteral(" Rutina: ") + parte + QStringLiteral(" Mensaje ") +
                          enUnaLinea(sinSecretos(mensaje)) + QStringLiteral(" Respondió : ") + palabraDe(respuesta) +
                          QStringLiteral("\r\n");
    // A log that cannot be written loses the line; the answer still counts.
    // A new log is the user's alone (ArchivoPrivado).
    QFile log(RutaLogErrores());
    if (ArchivoPrivado::Abre(log, QIODevice::WriteOnly | QIODevice::Append))
        log.write(linea.toLocal8Bit());
}
