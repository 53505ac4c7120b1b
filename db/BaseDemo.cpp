#include "BaseDemo.h"
#include "AppError.h"
#include "Connection.h"
#include "Recordset.h"
#include "SqlLiteral.h"
#include "Transaccion.h"
#include <QFile>

namespace {

QString guion(const QString &nombre)
{
    QFile f(QStringLiteral(":/asientos/") + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(AppError::ProviderFailure, QStringLiteral("No se encontró el guion \"%1\".").arg(nombre));
    return QString::fromUtf8(f.readAll());
}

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
QString administradorDe(const QString &usuario)
{
    const QString u = u'\'' + SqlLiteral::escapa(usuario) + u'\'';
    return QStringLiteral("INSERT OR IGNORE INTO ta_usuarios (nombre, NombreCompleto, Administrador, UNegocio) "
                          "SELECT %1, %1, 1, UNegocio FROM ta_usuarios WHERE nombre = 'admin';\n"
                          "UPDATE ta_usuarios SET Administrador = 1 WHERE nombre = %1;\n"
                          "INSERT OR IGNORE INTO TA_TAREAS (USUARIO, TAREA) "
                          "SELECT %1, TAREA FROM TA_TAREAS WHERE USUARIO = 'admin';\n")
        .arg(u);
}

} // namespace

BaseDemo::Contenido BaseDemo::Crea(const QString &archivo, const QString &administrador)
{
    Connection::CreaArchivoEmbebido(archivo);
    Contenido c;
    try {
        Connection cn;
        cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + u';');
        {
            Transaccion t(cn);
            cn.EjecutaScriptEmbebido(guion(QStringLiteral("schema.sql")));
            cn.EjecutaScriptEmbebido(guion(QStringLiteral("demo.sql")));
            if (!administrador.trimmed().isEmpty())
                cn.EjecutaScriptEmbebido(administradorDe(administrador.trimmed()));
            t.confirma();
        }
        c.cuentas = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_CUENTAS"));
        c.subdiarios = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM MA_SUBDIARIOS"));
        c.modelos = cuenta(cn, QStringLiteral("SELECT COUNT(*) AS N FROM "
                                              "(SELECT DISTINCT TIPO_REG, NOMBRE FROM MA_MODELOS) M"));
        cn.Close();
    } catch (const AppError &) {
        // Half a demo is no demo: the next try starts from nothing.
        QFile::remove(archivo);
        throw;
    }
    return c;
}
