#include "FallasInyectadas.h"

QString fallasInyectadas(const QStringList &pasos, const QString &disparadores, const QString &tras)
{
    QStringList filas;
    for (const QString &p : pasos + QStringList{"confirmacion"})
        filas << QString("('%1', 0)").arg(p);
    return "CREATE TABLE FALLAS (PASO TEXT PRIMARY KEY, ACTIVA INTEGER);\n"
           "INSERT INTO FALLAS VALUES " + filas.join(", ") + ";\n" + disparadores +
           "\nCREATE TABLE PADRE (ID INTEGER PRIMARY KEY);\n"
           "CREATE TABLE HIJA (PADRE INTEGER REFERENCES PADRE (ID) DEFERRABLE INITIALLY DEFERRED);\n"
           "CREATE TRIGGER FALLA_CONFIRMACION AFTER " + tras + " ON MA_MODELOS\n"
           "  WHEN (SELECT ACTIVA FROM FALLAS WHERE PASO = 'confirmacion') = 1\n"
           "  BEGIN INSERT INTO HIJA VALUES (999); END;\n";
}

PasoQueFalla::PasoQueFalla(PantallaDePrueba &t, const std::string &paso) : t_(t), paso_(paso)
{
    t.ejecutaEnPantalla("PRAGMA foreign_keys = ON");
    // On the server the screen's user fires the planted triggers and mends
    // them on its own connection: it gets that on the test's own tables
    // only, never more on the program's.
    if (t.enServidor())
        t.ejecuta("GRANT SELECT, UPDATE ON FALLAS TO asientos_administradores, asientos_usuarios;"
                  "GRANT SELECT, INSERT, DELETE ON HIJA TO asientos_administradores, asientos_usuarios");
    // A busy file is told after a second, not fifteen.
    t.db.gCnn.CommandTimeout = 1;
    if (paso_ == "comienzo") {
        otro_.Open(t.conexion());
        otro_.BeginTrans();
    } else if (paso_ != "lectura") {
        t.ejecuta(QString("UPDATE FALLAS SET ACTIVA = 1 WHERE PASO = '%1'").arg(QString::fromStdString(paso_)));
    }
}

void PasoQueFalla::aparta()
{
    t_.ejecuta("ALTER TABLE MA_MODELOS RENAME TO MA_MODELOS_APARTE");
}

void PasoQueFalla::responde(int respuesta)
{
    t_.dialogs.respuestas = {respuesta};
    t_.dialogs.antesDeReintentar = [this, respuesta] {
        if (respuesta == Msg::Retry)
            arregla();
    };
}

void PasoQueFalla::arregla()
{
    // On a server the failed statement undid the program's transaction,
    // which Retry makes again whole: the fault is mended from outside, as
    // whoever mends it would. The embedded file is locked by the writing:
    // there it is mended on the program's own connection.
    const auto arreglo = [this](const QString &sql) {
        if (t_.enServidor())
            t_.ejecuta(sql);
        else
            t_.ejecutaEnPantalla(sql);
    };
    if (paso_ == "comienzo") {
        otro_.RollbackTrans();
    } else if (paso_ == "lectura") {
        // Only the owner renames a table.
        arreglo("ALTER TABLE MA_MODELOS_APARTE RENAME TO MA_MODELOS");
    } else {
        arreglo("UPDATE FALLAS SET ACTIVA = 0");
        arreglo("DELETE FROM HIJA");
    }
}

void PasoQueFalla::restaura()
{
    if (paso_ == "comienzo")
        otro_.RollbackTrans();
    else if (paso_ == "lectura")
        t_.ejecuta("ALTER TABLE MA_MODELOS_APARTE RENAME TO MA_MODELOS");
}

bool PasoQueFalla::sePuedeProbar(const PantallaDePrueba &t, const std::string &paso, int respuesta)
{
    return !t.enServidor() || (paso != "comienzo" && !(paso == "confirmacion" && respuesta == Msg::Retry));
}
