// The password is never put into a text that is shown or logged: whatever
// it is, every message, error-log line and statements' log line is the
// same, word for word, so none of them carries it and none loses a letter
// of anything else.
#include "BaseDePrueba.h"
#include "BitacoraCapturada.h"
#include "DB_Dll.h"
#include "OdbcConfig.h"
#include "ScriptedDialogs.h"
#include "ServidorDePrueba.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const char *kTablas = R"(
CREATE TABLE ta_usuarios (nombre VARCHAR(30), Administrador VARCHAR(5));
INSERT INTO ta_usuarios VALUES ('admin', '1');
CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(15), DESCRIPCION VARCHAR(60));
INSERT INTO MA_CUENTAS VALUES ('1110', 'x password MA_CUENTAS CJ');
)";

// Texts that hold every password tried below.
const QString kDescripcion = "x password MA_CUENTAS CJ";

struct Textos {
    QStringList mensajes;
    QStringList errores; // the error log's lines, without their date and time
    QStringList sentencias;
    QString todo() const { return (mensajes + errores + sentencias).join("\n"); }
};

// A session whose user's password is `clave`: a connection that fails, one
// that opens, a statement that reads, one that fails and is told, and an
// error of the utility library's dialog. On the server the password opens
// nothing: there it is the refused one, and the session opens with the
// server's own.
Textos sesionCon(const BaseDePrueba &base, const QString &clave, const QTemporaryDir &carpeta)
{
    QFile::remove(carpeta.filePath("ZQERR.LOG"));
    BitacoraCapturada bitacora;
    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    db.gLogErr = carpeta.filePath("ZQERR.LOG");
    db.gUsuario = "admin";
    db.gUserPassWord = clave;
    if (base.enServidor()) {
        db.gServidor = ServidorDePrueba::servidor();
        db.gDBName = base.nombre();
    } else {
        db.gServidor = "SQLITE";
        db.gDBName = carpeta.filePath("falta " + kDescripcion + ".db");
    }
    dialogs.respuestas = {Msg::No};
    db.OpenServerADODB();

    QString conexion = base.connString();
    if (!base.enServidor())
        conexion += "UId=admin;Pwd=" + OdbcConfig::valorConexion(clave) + ";";
    db.OpenServerADODB(false, 3, conexion, true);
    EXPECT_EQ(db.gCnn.State(), Ado::StateOpen);
    Recordset rs;
    EXPECT_TRUE(db.AbrirRecordset("SELECT CODIGO FROM MA_CUENTAS WHERE DESCRIPCION = '" + kDescripcion + "'", rs));
    db.CierraRecordset(rs);
    dialogs.respuestas = {Msg::Abort};
    EXPECT_FALSE(db.AbrirRecordset("SELECT CODIGO FROM NO_HAY_" + QString(kDescripcion).replace(' ', '_'), rs));
    db.Anotador()("Importa", "el subdiario \"CJ\" de x password.csv no existe", Msg::Ok);

    Textos t;
    for (const auto &p : dialogs.preguntas)
        t.mensajes << p.title + " | " + p.prompt;
    QFile log(db.gLogErr);
    if (log.open(QIODevice::ReadOnly))
        for (const QString &l : QString::fromLocal8Bit(log.readAll()).split("\r\n", Qt::SkipEmptyParts))
            t.errores << l.mid(20); // "MM-dd-yyyy HH:mm:ss "
    t.sentencias = bitacora.sinTiempos();
    return t;
}
} // namespace

TEST(ClaveTest, NingunTextoLaLlevaYNingunoPierdeNada)
{
    BaseDePrueba base{QString::fromUtf8(kTablas)};
    QTemporaryDir carpeta;
    const QString unica = "Qz7-única";
    const Textos referencia = sesionCon(base, unica, carpeta);

    ASSERT_EQ(referencia.mensajes.size(), 2) << referencia.todo().toStdString();
    EXPECT_TRUE(referencia.mensajes[0].startsWith(" Error de Conexion a Base de Datos |  Estado de Sql: "));
    EXPECT_TRUE(referencia.mensajes[0].contains(base.enServidor() ? "password authentication failed for user \"admin\""
                                                                   : "falta " + kDescripcion + ".db"))
        << referencia.mensajes[0].toStdString();
    EXPECT_TRUE(referencia.mensajes[1].contains("NO_HAY_x_password_MA_CUENTAS_CJ", Qt::CaseInsensitive));
    ASSERT_EQ(referencia.errores.size(), 2) << referencia.todo().toStdString();
    EXPECT_TRUE(referencia.errores[1].endsWith("Mensaje Ha ocurrido el Siguiente Error el subdiario \"CJ\" de x "
                                               "password.csv no existe Respondió : "))
        << referencia.errores[1].toStdString();
    ASSERT_GE(referencia.sentencias.size(), 3) << referencia.todo().toStdString();
    EXPECT_TRUE(referencia.sentencias.join("\n").contains("DESCRIPCION = '" + kDescripcion + "'"));
    const QString abre = referencia.sentencias.filter("abre: ").join("\n");
    EXPECT_FALSE(abre.isEmpty());
    EXPECT_FALSE(abre.contains(";Pwd=", Qt::CaseInsensitive)) << abre.toStdString();
    EXPECT_FALSE(referencia.todo().contains(unica)) << referencia.todo().toStdString();
    if (base.enServidor())
        EXPECT_FALSE(referencia.todo().contains(ServidorDePrueba::clave()));

    // One letter, a common word, a table's name, a sub-journal's code.
    for (const char *clave : {"x", "password", "MA_CUENTAS", "CJ"}) {
        SCOPED_TRACE(clave);
        const Textos t = sesionCon(base, clave, carpeta);
        EXPECT_EQ(t.mensajes, referencia.mensajes);
        EXPECT_EQ(t.errores, referencia.errores);
        EXPECT_EQ(t.sentencias, referencia.sentencias);
    }
}
