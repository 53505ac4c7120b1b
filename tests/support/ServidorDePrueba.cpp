/*
 * Manages the tests' databases on a PostgreSQL server named by environment variables: the
 * connection texts, empty databases, copies from shared templates, dropping, and rewriting SQLite
 * test scripts for the server. Administrative statements run through ejecuta, each on a fresh
 * connection to the maintenance database postgres. New names come from nuevoNombre, which joins
 * the process id and a counter, so programs running side by side pick different names.
 */
#include "ServidorDePrueba.h"
#include "AppError.h"
#include "BaseDePrueba.h"
#include "BaseDemo.h"
#include "Connection.h"
#include "OdbcConfig.h"
#include "Recordset.h"
#include "Reescritura.h"
#include "SqlLiteral.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRegularExpression>
#include <atomic>
#include <stdexcept>

namespace {
// An unset or empty variable throws with a hint naming the script that starts the server, instead
// of yielding a connection text with empty fields.
QString entorno(const char *nombre)
{
    const QString v = qEnvironmentVariable(nombre);
    if (v.isEmpty())
        throw std::runtime_error(std::string("falta la variable ") + nombre + " (scripts/servidor-pg.sh iniciar)");
    return v;
}

void ejecuta(const QString &base, const QString &sql)
{
    Connection cn;
    cn.Open(ServidorDePrueba::conexion(base));
    long n = 0;
    cn.Execute(sql, n, Reescritura{.traduccion = false});
}

QString prefijo()
{
    // For example, process 4321 gives prueba_4321_, to which nuevoNombre appends 1, 2 and so on.
    return QStringLiteral("prueba_%1_").arg(QCoreApplication::applicationPid());
}

bool existe(const QString &base)
{
    Connection cn;
    cn.Open(ServidorDePrueba::conexion(QStringLiteral("postgres")));
    Recordset rs;
    rs.Open(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(SqlLiteral::escapa(base)), cn);
    return !rs.Eof();
}

// Dates typed as the users write them are read day first, as on the
// program's server databases (BaseDemo).
void leeFechasComoElPrograma(const QString &base)
{
    // A database-level setting applies to sessions opened afterwards, so it is set before the
    // database is handed out.
    ejecuta(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE %1 SET datestyle = 'ISO, DMY'").arg(base));
}

QString nuevoNombre()
{
    // The counter is atomic, so threads of one program calling at once still get distinct numbers.
    static std::atomic<int> n{0};
    return prefijo() + QString::number(++n);
}
} // namespace

namespace ServidorDePrueba {

bool enUso()
{
    return qEnvironmentVariable("ASIENTOS_PRUEBA_BASE") == QLatin1String("postgres");
}

QString conexion(const QString &base, const QString &usuario)
{
    using OdbcConfig::valorConexion;
    return QStringLiteral("Provider=POSTGRES;Server=") + valorConexion(entorno("ASIENTOS_PG_SERVIDOR")) +
           QStringLiteral(";Database=") + valorConexion(base) + QStringLiteral(";UId=") + valorConexion(usuario) +
           QStringLiteral(";Pwd=") + valorConexion(entorno("ASIENTOS_PG_CLAVE")) + u';';
}

QString servidor()
{
    return QStringLiteral("postgres:") + entorno("ASIENTOS_PG_SERVIDOR");
}

QString clave()
{
    return entorno("ASIENTOS_PG_CLAVE");
}

QString lineaDeComandos(const QString &base, const QString &usuario)
{
    return QStringLiteral("@Server=") + servidor() + QStringLiteral(";@DbName=") + base +
           QStringLiteral(";@Usuario=") + usuario + QStringLiteral(";@Password=") + clave() + u';';
}

QString copiaDeLaDemo()
{
    // The leading "demo\n" keeps this key apart from a BaseDePrueba template built from the same
    // two files, whose key is the schema, a NUL and the script. The files only name the template;
    // BaseDemo builds its contents.
    const QString contenido = QStringLiteral("demo\n") + BaseDePrueba::leeArchivoDb(QStringLiteral("schema-postgres.sql")) +
                              BaseDePrueba::leeArchivoDb(QStringLiteral("demo.sql"));
    return copiaDePlantilla(contenido, [](const QString &base) {
        BaseDemo::CreaEnServidor(conexion(QStringLiteral("postgres")), base);
    });
}

QString copiaDePlantilla(const QString &contenido, const std::function<void(const QString &base)> &llena)
{
    // Each test runs in a program of its own: a template built once per
    // program would be built once per test.
    const QString plantilla =
        QStringLiteral("prueba_plantilla_") +
        QString::fromLatin1(QCryptographicHash::hash(contenido.toUtf8(), QCryptographicHash::Sha1).toHex().left(32));
    // The name holds the first 32 hex digits of the SHA-1 of contenido. Equal contents therefore
    // find the same template, and any change to the text builds a new one.
    if (!existe(plantilla)) {
        // Built under a name of its own and renamed whole, so that no
        // program copies a template half made.
        const QString enObra = nuevoNombre();
        try {
            llena(enObra);
        } catch (...) {
            borra(enObra);
            throw;
        }
        try {
            // The rename fails if another program has meanwhile renamed its own build to the same
            // name. The existence check that follows tells that lost race from a real failure.
            ejecuta(QStringLiteral("postgres"), QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(enObra, plantilla));
        } catch (const AppError &) {
            borra(enObra);
            if (!existe(plantilla))
                throw;
            // Another test program built it first: its copy serves.
        }
    }
    const QString base = nuevoNombre();
    ejecuta(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(base, plantilla));
    // A copy takes the template's contents, not its settings.
    leeFechasComoElPrograma(base);
    return base;
}

void creaVacia(const QString &base)
{
    ejecuta(QStringLiteral("postgres"),
            QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(base));
    leeFechasComoElPrograma(base);
    static const QRegularExpression colacion(QStringLiteral("CREATE COLLATION [^;]*;"));
    // The first CREATE COLLATION statement of the server schema runs on its own, so the collation
    // exists before any test table uses it.
    ejecuta(base, colacion.match(BaseDePrueba::leeArchivoDb(QStringLiteral("schema-postgres.sql"))).captured());
}

void borra(const QString &base)
{
    // IF EXISTS turns dropping a name that was never created into a no-op, and FORCE ends sessions
    // still connected to the database, such as a connection a test left open.
    ejecuta(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
}

QString guionParaServidor(const QString &script)
{
    // Captures 1 name, 2 timing, 3 event, 4 table, 5 optional WHEN condition, and 6 the body up to
    // the first ";" followed by END.
    static const QRegularExpression disparador(
        QStringLiteral("CREATE TRIGGER (\\w+) (BEFORE|AFTER) (INSERT|UPDATE|DELETE) ON (\\w+)\\s*"
                       "(?:WHEN (.*?))?\\s*BEGIN (.*?);\\s*END;"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression raise(QStringLiteral("SELECT RAISE\\(ABORT, ('[^']*')\\)"));
    static const QRegularExpression pragma(QStringLiteral("PRAGMA [^;]*;?"));
    QString r = script;
    r.replace(pragma, QString());
    // Case-sensitive, unlike the replacements below. Word boundaries leave a name such as
    // FECHA_DATETIME alone, since "_" is a word character.
    r.replace(QRegularExpression(QStringLiteral("\\bDATETIME\\b")), QStringLiteral("TIMESTAMP"));
    // SQLite's row id is the server's serial; its date collation is the
    // server's own comparison of TIMESTAMP; MONEY is exact there as in the
    // server's schema.
    r.replace(QRegularExpression(QStringLiteral("\\bINTEGER PRIMARY KEY( AUTOINCREMENT)?\\b"),
                                 QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("SERIAL PRIMARY KEY"));
    r.replace(QRegularExpression(QStringLiteral("\\s+COLLATE FECHA\\b"), QRegularExpression::CaseInsensitiveOption),
              QString());
    r.replace(QRegularExpression(QStringLiteral("\\bMONEY\\b"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("NUMERIC(19,4)"));
    // Text between triggers is copied unchanged, and each trigger becomes a function plus a
    // trigger. For example, "CREATE TRIGGER t BEFORE DELETE ON x BEGIN SELECT RAISE(ABORT, 'no');
    // END;" becomes function t_f, with the escaped body "BEGIN IF TRUE THEN RAISE EXCEPTION 'no';
    // END IF; RETURN OLD; END;", and trigger t executing it for each row.
    QString salida;
    qsizetype desde = 0;
    for (auto it = disparador.globalMatch(r); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        salida += r.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        QString cuerpo = m.captured(6);
        cuerpo.replace(raise, QStringLiteral("RAISE EXCEPTION \\1"));
        const QString condicion = m.captured(5).trimmed().isEmpty() ? QStringLiteral("TRUE") : m.captured(5);
        // A delete has no new row, so its function returns OLD; a BEFORE row trigger whose
        // function returns null would skip the row.
        const QString devuelve = m.captured(3) == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        // The body as a quoted literal: a statement splitter reads it whole.
        const QString funcion = QStringLiteral("BEGIN IF %1 THEN %2; END IF; RETURN %3; END;")
                                    .arg(condicion, cuerpo, devuelve);
        salida += QStringLiteral("CREATE FUNCTION %1_f() RETURNS trigger LANGUAGE plpgsql AS '%2';\n"
                                 "CREATE TRIGGER %1 %3 %4 ON %5 FOR EACH ROW EXECUTE FUNCTION %1_f();")
                      .arg(m.captured(1), SqlLiteral::escapa(funcion), m.captured(2), m.captured(3), m.captured(4));
    }
    salida += r.mid(desde);
    return salida;
}

} // namespace ServidorDePrueba
