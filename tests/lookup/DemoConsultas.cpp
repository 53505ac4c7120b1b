/*
 * Sets up each test's demo-company fixture. The constructor copies the two lookup files into the
 * test's temporary folder, registers the tests' login as administrator, points the connection at
 * the base and opens it, then runs the optional script. Filas and Cfg query over that connection,
 * and Consulta builds a lookup object that reads configuration through Cfg.
 */
#include "DemoConsultas.h"
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

DemoConsultas::DemoConsultas(const QString &script)
{
    for (const char *nombre : {"consultas.zqt", "CONSULTASLEN.ZQT"})
        QFile::copy(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + QLatin1String(nombre), dir_.filePath(nombre));
    base_.registraUsuarioDeLasPruebas(BaseDePrueba::Rol::Administrador);
    base_.apunta(db);
    db.gUsuario = BaseDePrueba::usuarioDeLasPruebas();
    db.OpenServerADODB();
    if (!script.isEmpty())
        Ejecuta(script);
}

void DemoConsultas::Ejecuta(const QString &script)
{
    base_.ejecutaGuion(db.gCnn, script);
}

int DemoConsultas::Filas(const QString &sql)
{
    Recordset rs;
    rs.Open(sql, db.gCnn);
    return int(rs.RecordCount());
}

QString DemoConsultas::Cfg(const QString &clave)
{
    // The session's reader: an absent key reads as one blank.
    Recordset rs;
    rs.Open("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'", db.gCnn);
    return rs.Eof() ? QStringLiteral(" ") : rs.Fields(0).Value().toString();
}

std::unique_ptr<Lib_ClsCons3> DemoConsultas::Consulta()
{
    // The lambda captures this, so the returned object must not outlive the DemoConsultas that
    // made it.
    auto c = std::make_unique<Lib_ClsCons3>(db, dialogs, [this](const QString &k) { return Cfg(k); });
    c->gConnString = db.gConnString;
    c->gUsarMascarasConsultas = true;
    c->gRutaMascaraConsultas = dir_.filePath("consultas.zqt");
    c->CarpetaPrograma = dir_.path();
    return c;
}

