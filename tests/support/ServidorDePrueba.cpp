#include "ServidorDePrueba.h"
#include "BaseDemo.h"
#include "Connection.h"
#include "OdbcConfig.h"
#include "Reescritura.h"
#include "SqlLiteral.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <atomic>
#include <stdexcept>

namespace {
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
    return QStringLiteral("prueba_%1_").arg(QCoreApplication::applicationPid());
}

struct Plantilla {
    QString nombre = prefijo() + QStringLiteral("demo");
    Plantilla() { BaseDemo::CreaEnServidor(ServidorDePrueba::conexion(QStringLiteral("postgres")), nombre); }
    ~Plantilla()
    {
        try {
            ServidorDePrueba::borra(nombre);
        } catch (...) {
            // The cluster is private and thrown away after the run.
        }
    }
};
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

QString lineaDeComandos(const QString &base, const QString &usuario)
{
    return QStringLiteral("@Server=postgres:") + entorno("ASIENTOS_PG_SERVIDOR") + QStringLiteral(";@DbName=") + base +
           QStringLiteral(";@Usuario=") + usuario + QStringLiteral(";@Password=") + entorno("ASIENTOS_PG_CLAVE") +
           u';';
}

QString copiaDeLaDemo()
{
    static const Plantilla plantilla;
    static std::atomic<int> n{0};
    const QString base = prefijo() + QString::number(++n);
    ejecuta(QStringLiteral("postgres"),
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(base, plantilla.nombre));
    return base;
}

void borra(const QString &base)
{
    ejecuta(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(base));
}

QString guionParaServidor(const QString &script)
{
    static const QRegularExpression disparador(
        QStringLiteral("CREATE TRIGGER (\\w+) (BEFORE|AFTER) (INSERT|UPDATE|DELETE) ON (\\w+)\\s*"
                       "(?:WHEN (.*?))?\\s*BEGIN (.*?);\\s*END;"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression raise(QStringLiteral("SELECT RAISE\\(ABORT, ('[^']*')\\)"));
    static const QRegularExpression pragma(QStringLiteral("PRAGMA [^;]*;?"));
    QString r = script;
    r.replace(pragma, QString());
    r.replace(QRegularExpression(QStringLiteral("\\bDATETIME\\b")), QStringLiteral("TIMESTAMP"));
    QString salida;
    qsizetype desde = 0;
    for (auto it = disparador.globalMatch(r); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        salida += r.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        QString cuerpo = m.captured(6);
        cuerpo.replace(raise, QStringLiteral("RAISE EXCEPTION \\1"));
        const QString condicion = m.captured(5).trimmed().isEmpty() ? QStringLiteral("TRUE") : m.captured(5);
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
