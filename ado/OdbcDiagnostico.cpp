/*
 * Talks to the ODBC driver manager directly to get what Qt's driver discards. It can try a
 * connection once and report its first diagnostic record, tell whether a driver is registered or
 * its library file exists, and read the SQLSTATE from a statement or connection handle that Qt
 * hands out inside a QVariant. Each function that allocates an environment handle frees it, and
 * any connection handle, before it returns. primerRegistro is the shared reader of a handle's
 * first diagnostic record.
 */
#include "OdbcDiagnostico.h"
#include <QFileInfo>
#include <sql.h>
#include <sqlext.h>

namespace OdbcDiagnostico {
namespace {
// Record 1 is the first diagnostic. The state buffer holds five characters plus the terminator.
// Any failure to read, including no record at all, gives nothing; the state is decoded as Latin-1
// and the message in the local 8-bit encoding.
std::optional<Registro> primerRegistro(SQLSMALLINT tipo, SQLHANDLE h)
{
    SQLCHAR estado[6] = {};
    SQLINTEGER nativo = 0;
    SQLCHAR mensaje[SQL_MAX_MESSAGE_LENGTH] = {};
    SQLSMALLINT largo = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(tipo, h, 1, estado, &nativo, mensaje, sizeof mensaje, &largo)))
        return std::nullopt;
    return Registro{QString::fromLatin1(reinterpret_cast<const char *>(estado)), long(nativo),
                    QString::fromLocal8Bit(reinterpret_cast<const char *>(mensaje)).trimmed()};
}
} // namespace

std::optional<Registro> conecta(const QString &textoOdbc, int segundosEspera)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return Registro{QStringLiteral("IM004"), 0, QStringLiteral("No se pudo iniciar el administrador ODBC.")};
    // ODBC 3 behaviour must be declared on the environment before a connection handle is allocated
    // from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    std::optional<Registro> r;
    if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        // The login timeout is passed by value in the pointer argument, as ODBC does for integer
        // attributes.
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                          reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(segundosEspera)), 0);
        QByteArray texto = textoOdbc.toLocal8Bit();
        // The byte length is passed explicitly. NOPROMPT means no dialog is ever shown, so a text
        // the driver cannot use simply fails.
        const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR *>(texto.data()),
                                              SQLSMALLINT(texto.size()), nullptr, 0, nullptr,
                                              SQL_DRIVER_NOPROMPT);
        // On success the connection is closed at once, since this only probes. On failure, a
        // driver that left no record still yields a generic 08001.
        if (SQL_SUCCEEDED(rc))
            SQLDisconnect(dbc);
        else
            r = primerRegistro(SQL_HANDLE_DBC, dbc).value_or(
                Registro{QStringLiteral("08001"), 0, QStringLiteral("No se pudo conectar con el servidor.")});
        texto.fill('\0'); // it holds the password
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return r;
}

// A name containing '/' is taken as a library path and only checked to be an existing file.
// Otherwise the registered driver descriptions are walked, first then next, until one equals the
// trimmed name in any case or the list ends.
bool controladorInstalado(const QString &nombre)
{
    if (nombre.contains(u'/'))
        return QFileInfo(nombre).isFile();
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return true; // nothing known: the attempt itself will tell
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool hay = false;
    SQLCHAR descripcion[512];
    SQLCHAR atributos[2048];
    SQLSMALLINT largoDescripcion = 0, largoAtributos = 0;
    for (SQLUSMALLINT direccion = SQL_FETCH_FIRST;
         !hay && SQL_SUCCEEDED(SQLDrivers(env, direccion, descripcion, sizeof descripcion, &largoDescripcion,
                                          atributos, sizeof atributos, &largoAtributos));
         direccion = SQL_FETCH_NEXT)
        hay = QString::fromLocal8Bit(reinterpret_cast<const char *>(descripcion)).compare(nombre.trimmed(),
                                                                                          Qt::CaseInsensitive) == 0;
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return hay;
}

namespace {
// The QVariant's type name is checked before its bytes are read as a handle. A null handle, or one
// with no diagnostic record, gives nothing.
std::optional<QString> sqlStateDe(SQLSMALLINT tipo, const QVariant &handle)
{
    // Qt names the handle's type SQLHANDLE, or void* in some versions.
    if (!handle.isValid()
        || (qstrcmp(handle.typeName(), "SQLHANDLE") != 0 && qstrcmp(handle.typeName(), "void*") != 0))
        return std::nullopt;
    SQLHANDLE h = *static_cast<const SQLHANDLE *>(handle.constData());
    if (!h)
        return std::nullopt;
    const auto r = primerRegistro(tipo, h);
    if (!r)
        return std::nullopt;
    return r->sqlState;
}
} // namespace

std::optional<QString> sqlStateDeSentencia(const QVariant &handle)
{
    return sqlStateDe(SQL_HANDLE_STMT, handle);
}

std::optional<QString> sqlStateDeConexion(const QVariant &handle)
{
    return sqlStateDe(SQL_HANDLE_DBC, handle);
}
} // namespace OdbcDiagnostico
