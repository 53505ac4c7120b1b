#include "BaseDePrueba.h"
#include "Connection.h"
#include "Recordset.h"
#include <QFile>
#include <stdexcept>

QString BaseDePrueba::leeArchivoDb(const QString &nombre)
{
    QFile f(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no se pudo leer " + nombre.toStdString());
    return QString::fromUtf8(f.readAll());
}

BaseDePrueba::BaseDePrueba(const QString &script, bool conEsquema)
{
    archivo_ = dir_.filePath(QStringLiteral("prueba.db"));
    Connection::CreaArchivoEmbebido(archivo_);
    Connection cn;
    cn.Open(connString());
    // A throw-away file: no need to wait for the disk after each statement.
    cn.EjecutaScriptEmbebido(QStringLiteral("PRAGMA synchronous = OFF"));
    if (conEsquema)
        cn.EjecutaScriptEmbebido(leeArchivoDb(QStringLiteral("schema.sql")));
    if (!script.isEmpty())
        cn.EjecutaScriptEmbebido(script);
}

QStringList BaseDePrueba::filas(const QString &archivo, const QString &sql)
{
    Connection cn;
    cn.Open(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + u';');
    Recordset rs;
    rs.Open(sql, cn);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i)
            campos << rs.Fields(i).Value().toString();
        r << campos.join(u'|');
    }
    return r;
}

QString BaseDePrueba::connString() const
{
    return QStringLiteral("Provider=SQLITE;Data Source=") + archivo_ + u';';
}
