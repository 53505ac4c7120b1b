/*
 * Drives a helper process over its standard input and output: one command line goes in and one
 * reply line comes back, and "sal" ends the process.
 */
#include "OtroUsuario.h"

OtroUsuario::OtroUsuario(const QString &connString)
{
    proceso_.start(QStringLiteral(ASIENTOS_AYUDANTE), {});
    proceso_.waitForStarted();
    ordena(QStringLiteral("espera 1"));
    ordena(QStringLiteral("abre ") + connString);
}

OtroUsuario::~OtroUsuario()
{
    proceso_.write("sal\n");
    proceso_.waitForFinished(5000);
}

QString OtroUsuario::ordena(const QString &orden)
{
    proceso_.write((orden + u'\n').toUtf8());
    proceso_.waitForBytesWritten();
    // Each wait lasts up to ten seconds; a wait with no data answers "sin respuesta" instead of
    // blocking.
    while (!proceso_.canReadLine())
        if (!proceso_.waitForReadyRead(10000))
            return QStringLiteral("sin respuesta");
    return QString::fromUtf8(proceso_.readLine()).trimmed();
}
