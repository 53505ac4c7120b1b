/*
 * Builds the demo company's database, either as a new embedded SQLite file or as a PostgreSQL
 * database, by running SQL scripts read from the :/asientos/ resources. In both paths the scripts
 * run inside one Transaccion that is confirmed only after the last of them. The result is three
 * counts taken from the finished data. On a server, a first connection drops and creates the
 * database, and a second connection, pointed at it by conBase, loads it. For a file, the file is
 * created first and is removed again if any later step throws.
 */
#include "BaseDemo.h"
#include "AppError.h"
#include "Connection.h"
#include "OdbcConfig.h"
#include "Recordset.h"
#include "Reescritura.h"
#include "SqlLiteral.h"
#include "Transaccion.h"
#include <QFile>

namespace {

// A missing resource throws AppError; the script is read as UTF-8.
QString guion(const QString &nombre)
{
    QFile f(QStringLiteral(":/asientos/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::ProviderFailure, QStringLiteral("No se encontró el guion \"%1\".").arg(nombre));
    return QString::fromUtf8(f.readAll());
}

// Takes the first column of the first row, or 0 when there is no row.
long cuenta(Connection &cn, const QString &sql)
{
    Recordset rs;
    rs.Open(sql, cn);
    const long n = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
    rs.Close();
    return n;
}

// The user as one more administrator of the demo, with admin's tasks and
// business unit; a demo user of the same name becomes an administrator.
// Written so that both the embedded file and a server run it as it stands.
QString administradorDe(const QString &usuario)
{
    // The name is quoted and escaped once and reused at every %1. If there is no 'admin' row, the
    // first INSERT adds nobody, though an existing user is still made administrator. Tasks already
    // held are not copied twice.
    const QString u = u'\'' + SqlLiteral::escapa(usuario) + u'\'';
    return QStringLiteral("INSERT INTO ta_usuarios (nombre, NombreCompleto, Administrador, UNegocio) "
                          "SELECT %1, %1, 1, UNegocio FROM ta_usuarios WHERE nombre = 'admin' "
                          "AND NOT EXISTS (SELECT 1 FROM ta_usuarios WHERE nombre = %1);\n"
                          "UPDATE ta_usuarios SET Administrador = 1 WHERE nombre = %1;\n"
                          "INSERT INTO TA_TAREAS (USUARIO, TAREA) "
                          "SELECT %1, T.TAREA FROM TA_TAREAS T WHERE T.USUARIO = 'admin' AND NOT EXISTS "
                          "(SELECT 1 FROM TA_TAREAS X WHERE X.USUARIO = %1 AND X.TAREA = T.TAREA);\n")
        .arg(u);
}

} // namespace

namespace {
BaseDemo::Contenido cuentaContenido(Connection &cn)
{
    BaseDemo::Contenido c;
    c.cuentas = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_CUENTAS"));
    c.subdiarios = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_SUBDIARIOS"));
    // Models are counted as distinct (TIPO_REG, NOMBRE) pairs, so a model stored over several rows
    // counts once.
    c.modelos = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM "
                                          "(SELECT DISTINCT TIPO_REG, NOMBRE FROM MA_MODELOS) M"));
    return c;
}

// Drops every pair whose key starts with "Database", in any case, keeps the rest in order and
// appends Database=<base>. For example, "Server=h;Database=postgres;UId=u" gives
// "Server=h;UId=u;Database=..." with base as valorConexion writes it.
QString conBase(const QString &connString, const QString &base)
{
    QString r;
    for (const QString &par : connString.split(u';', Qt::SkipEmptyParts))
        if (!par.section(u'=', 0, 0).trimmed().startsWith(QLatin1String("Database"), Qt::CaseInsensitive))
            r += par + u';';
    return r + QStringLiteral("Database=") + OdbcConfig::valorConexion(base) + u';';
}
} // namespace

BaseDemo::Contenido BaseDemo::CreaEnServidor(const QString &connServidor, const QString &base)
{
    // Translation is off, so the PostgreSQL-only statements and schema reach the server unchanged.
    const Reescritura comoEsta{.traduccion = false};
    {
        Connection cn;
        cn.Open(connServidor);
        const QString nombre = cn.dialecto().nombreCitado(base);
        long n = 0;
        cn.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + nombre, n, comoEsta);
        // PostgreSQL accepts an encoding that differs from template1's only when the database is
        // copied from template0.
        cn.Execute(QStringLiteral("CREATE DATABASE ") + nombre + QStringLiteral(" ENCODING 'UTF8' TEMPLATE template0"),
                   n, comoEsta);
        // Dates typed as the users write them are read day first.
        cn.Execute(QStringLiteral("ALTER DATABASE ") + nombre + QStringLiteral(" SET datestyle = 'ISO, DMY'"), n,
                   comoEsta);
        // This first connection ends before the second one opens the new database.
        cn.Close();
    }
    Connection cn;
    cn.Open(conBase(connServidor, base));
    {
        Transaccion t(cn);
        long n = 0;
        // Only the schema is sent untranslated. demo.sql and the administrator script use the
        // default Reescritura.
        cn.Execute(guion(QStringLiteral("schema-postgres.sql")), n, comoEsta);
        cn.Execute(guion(QStringLiteral("demo.sql")), n);
        // The server's login is the suite's user: it runs the program.
        cn.Execute(administradorDe(OdbcConfig::valorDe(connServidor, QStringLiteral("UId")).trimmed()), n);
        // The contents are counted only after the confirmation.
        t.confirma();
    }
    const Contenido c = cuentaContenido(cn);
    cn.Close();
    return c;
}

BaseDemo::Contenido BaseDemo::Crea(const QString &archivo, const QString &administrador)
{
    // This call is outside the try, so a failure here leaves the removal of the file to no one.
    Connection::CreaArchivoEmbebido(archivo);
    Contenido c;
    try {
        Connection cn;
        cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + u';');
        {
            Transaccion t(cn);
            cn.EjecutaScriptEmbebido(guion(QStringLiteral("schema.sql")));
            cn.EjecutaScriptEmbebido(guion(QStringLiteral("demo.sql")));
            // A blank name skips the administrator script.
            if (!administrador.trimmed().isEmpty())
                cn.EjecutaScriptEmbebido(administradorDe(administrador.trimmed()));
            t.confirma();
        }
        c = cuentaContenido(cn);
        cn.Close();
    } catch (const AppError &) {
        // Half a demo is no demo: the next try starts from nothing.
        QFile::remove(archivo);
        throw;
    }
    return c;
}
