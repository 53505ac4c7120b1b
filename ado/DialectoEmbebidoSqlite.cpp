// The embedded dialect's collations and SQL functions on a connection.
#include "AppError.h"
#include "DialectoEmbebido.h"
#include "RegistroEmbebido.h"

void DialectoEmbebido::registra(sqlite3 *db)
{
    // A null handle throws before anything is registered.
    if (!db)
        throw AppError(AppError::InvalidArgument, QStringLiteral("Sin conexión SQLite que preparar"),
                       QStringLiteral("DialectoEmbebido"));
    // Names what SQLite refused. It is read only on failure and paired with the connection's
    // latest error message.
    const char *fallida = nullptr;
    if (registraDialectoEmbebido(db, &fallida) != SQLITE_OK)
        throw AppError(AppError::ProviderFailure,
                       QStringLiteral("No se pudo registrar %1 en la base embebida: %2")
                           .arg(QString::fromUtf8(fallida), QString::fromUtf8(sqlite3_errmsg(db))),
                       QStringLiteral("DialectoEmbebido"));
}
