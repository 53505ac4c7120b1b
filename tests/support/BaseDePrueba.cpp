/*
 * Builds and drops the database one test uses, choosing in each constructor between a database of
 * its own on the test server, named in base_, and an embedded file in the temporary folder, named
 * in archivo_. Later calls branch on whether base_ is empty: connString, apunta and ejecutaGuion
 * all do, and the destructor drops only a server database, leaving the file to go with the
 * temporary folder. leeArchivoDb reads scripts and schemas from the project's db folder, and filas
 * reads rows back as text.
 */
#include "BaseDePrueba.h"
#include "AppError.h"
#include "Connection.h"
#include "DB_Dll.h"
#include "Reescritura.h"
#include "Recordset.h"
#include "ServidorDePrueba.h"
#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

QString BaseDePrueba::leeArchivoDb(const QString &nombre)
{
    // ASIENTOS_DB_DIR names the folder at build time. A file that cannot be opened throws, rather
    // than returning an empty text that would build an empty schema.
    QFile f(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + nombre);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no se pudo leer " + nombre.toStdString());
    return QString::fromUtf8(f.readAll());
}

BaseDePrueba::BaseDePrueba(const QString &script, bool conEsquema)
{
    if (ServidorDePrueba::enUso()) {
        const QString esquema = conEsquema ? leeArchivoDb(QStringLiteral("schema-postgres.sql")) : QString();
        // The template is keyed on the schema and the script joined by a NUL. Tests with equal
        // texts share one template, while schema "A" with script "B" and schema "AB" with no
        // script get different keys. The lambda runs only when no template exists yet, on the name
        // copiaDePlantilla gives it. The schema is already the server's SQL; the test's script is
        // rewritten for the server.
        base_ = ServidorDePrueba::copiaDePlantilla(esquema + QChar(0) + script, [&](const QString &base) {
            ServidorDePrueba::creaVacia(base);
            Connection cn;
            cn.Open(ServidorDePrueba::conexion(base));
            long n = 0;
            if (conEsquema)
                cn.Execute(esquema, n, Reescritura{.traduccion = false});
            if (!script.isEmpty())
                cn.Execute(ServidorDePrueba::guionParaServidor(script), n);
        });
        return;
    }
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

BaseDePrueba::BaseDePrueba(Demo)
{
    if (ServidorDePrueba::enUso()) {
        base_ = ServidorDePrueba::copiaDeLaDemo();
        return;
    }
    // A function-local static, so demo.sql runs once per test program and each later Demo copies
    // that file into its own folder.
    static const BaseDePrueba demo(leeArchivoDb(QStringLiteral("demo.sql")), true);
    archivo_ = dir_.filePath(QStringLiteral("demo.db"));
    if (!QFile::copy(demo.archivo(), archivo_))
        throw std::runtime_error("no se pudo copiar la base de demostración");
}

BaseDePrueba::~BaseDePrueba()
{
    if (base_.isEmpty())
        return;
    // Reported rather than rethrown, since an exception leaving a destructor, which is noexcept by
    // default, would end the program.
    try {
        ServidorDePrueba::borra(base_);
    } catch (const AppError &e) {
        ADD_FAILURE() << "no se pudo borrar la base " << base_.toStdString() << ": " << e.Description.toStdString();
    }
}

void BaseDePrueba::ejecutaGuion(Connection &cn, const QString &script) const
{
    if (base_.isEmpty()) {
        cn.EjecutaScriptEmbebido(script);
        return;
    }
    long n = 0;
    cn.Execute(ServidorDePrueba::guionParaServidor(script), n);
}

void BaseDePrueba::ejecutaGuion(const QString &script) const
{
    Connection cn;
    cn.Open(connString());
    ejecutaGuion(cn, script);
}

QString BaseDePrueba::usuarioDeLasPruebas()
{
    return QStringLiteral("contador");
}

void BaseDePrueba::registraUsuarioDeLasPruebas(Rol rol) const
{
    const QString usuario = usuarioDeLasPruebas();
    // Deleting first lets the call repeat, for example to change the role, and still leaves one
    // row. Administrador writes '1', Usuario '0'.
    ejecutaGuion(QStringLiteral("DELETE FROM ta_usuarios WHERE nombre = '%1';"
                                "INSERT INTO ta_usuarios (nombre, Administrador, UNegocio) VALUES ('%1', '%2', '   1');")
                     .arg(usuario, rol == Rol::Administrador ? QStringLiteral("1") : QStringLiteral("0")));
}

void BaseDePrueba::apunta(DB_Dll &db) const
{
    db.gDBName = nombre();
    if (base_.isEmpty()) {
        db.gServidor = QStringLiteral("SQLITE");
        return;
    }
    db.gServidor = ServidorDePrueba::servidor();
    db.gUserPassWord = ServidorDePrueba::clave();
}

QStringList BaseDePrueba::filas(const QString &sql) const
{
    return filasDe(connString(), sql);
}

QStringList BaseDePrueba::filas(const QString &archivo, const QString &sql)
{
    return filasDe(QStringLiteral("Provider=SQLITE;Data Source=") + archivo + u';', sql);
}

QStringList BaseDePrueba::filasDe(const QString &connString, const QString &sql)
{
    Connection cn;
    cn.Open(connString);
    Recordset rs;
    rs.Open(sql, cn);
    QStringList r;
    // For example, a row holding 1 and Caja gives "1|Caja".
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
    if (!base_.isEmpty())
        return ServidorDePrueba::conexion(base_);
    return QStringLiteral("Provider=SQLITE;Data Source=") + archivo_ + u';';
}
