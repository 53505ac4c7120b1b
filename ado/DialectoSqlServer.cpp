#include "DialectoSqlServer.h"
#include "OdbcConfig.h"

std::optional<QString> DialectoSqlServer::textoOdbc(const QString &connString) const
{
    return OdbcConfig::aTextoOdbc(connString);
}

QStringList DialectoSqlServer::consulta(const QString &sql, bool) const
{
    return {sql};
}

QList<PasoDeLote> DialectoSqlServer::lote(const QString &sql, bool) const
{
    // The server runs a script whole, its own transaction words included.
    return {PasoDeLote{PasoDeLote::Sentencia, sql}};
}

Dialecto::Aislamiento DialectoSqlServer::aislamientoDeGrabacion() const
{
    // The level belongs to the session, not to the transaction: set before
    // it begins, and set back afterwards.
    return {QStringLiteral("SET TRANSACTION ISOLATION LEVEL SERIALIZABLE"), QString(),
            QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED")};
}

QString DialectoSqlServer::literalDeFecha(const QDateTime &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    // The unseparated form is read the same under every language setting.
    const bool conHora = fecha.time() != QTime(0, 0);
    return u'\'' + fecha.toString(conHora ? QStringLiteral("yyyyMMdd hh:mm:ss") : QStringLiteral("yyyyMMdd")) + u'\'';
}

QString DialectoSqlServer::nombreCitado(const QString &nombre) const
{
    return u'[' + QString(nombre).replace(u']', QLatin1String("]]")) + u']';
}

QString DialectoSqlServer::identidadInsertada() const
{
    return QStringLiteral("SELECT @@IDENTITY");
}

QString DialectoSqlServer::usaBaseDeDatos(const QString &nombre) const
{
    return QStringLiteral("USE ") + nombreCitado(nombre.trimmed());
}
