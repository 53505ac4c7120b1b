// Saving, loading and deleting templates: what reaches MA_MODELOS, and what
// a failure at each step of a save leaves behind.
#include "PantallaDePrueba.h"
#include <gtest/gtest.h>

namespace {
const QString Alquiler = "SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS "
                         "WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";
const QStringList AlquilerGuardado = {"1|5302010010001|D|450000", "2|1101010010001|H|450000"};

// Faults planted in the database, switched on by a row of FALLAS.
const QString Fallas = R"(
CREATE TABLE FALLAS (PASO TEXT PRIMARY KEY, ACTIVA INTEGER);
INSERT INTO FALLAS VALUES ('borrado', 0), ('linea', 0), ('confirmacion', 0);
CREATE TRIGGER FALLA_BORRADO BEFORE DELETE ON MA_MODELOS
  WHEN (SELECT ACTIVA FROM FALLAS WHERE PASO = 'borrado') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada al borrar'); END;
CREATE TRIGGER FALLA_LINEA BEFORE INSERT ON MA_MODELOS
  WHEN NEW.SECUENCIA = 2 AND (SELECT ACTIVA FROM FALLAS WHERE PASO = 'linea') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada en la línea 2'); END;
CREATE TABLE PADRE (ID INTEGER PRIMARY KEY);
CREATE TABLE HIJA (PADRE INTEGER REFERENCES PADRE (ID) DEFERRABLE INITIALLY DEFERRED);
CREATE TRIGGER FALLA_CONFIRMACION AFTER INSERT ON MA_MODELOS
  WHEN (SELECT ACTIVA FROM FALLAS WHERE PASO = 'confirmacion') = 1
  BEGIN INSERT INTO HIJA VALUES (999); END;
)";
} // namespace

TEST(AlmacenTest, SidesAmountsAndSequencesAreStoredAsTheLinesSay)
{
    PantallaDePrueba t;
    t.escribe("CJ");
    t.escribe("LADOS");
    t.tecla(Qt::Key_Escape); // nothing typed in the open cell
    FrmMa_ModeloSD &p = *t.p;
    // Rows 1, 2 and 5 of the grid; the line between them left blank. Such
    // lines cannot be typed (a line holds one amount): they are put in the
    // template's lines as they are.
    p.Lineas.extiende(5);
    auto linea = [&](int i, const char *cuenta, const char *debe, const char *haber) {
        Linea l;
        l.setCuenta(cuenta);
        if (*cuenta)
            l.setDV(QString::number(Contable::CalculaDigito(cuenta)));
        l.Debe = debe;
        l.Haber = haber;
        p.Lineas.pon(i, l);
    };
    linea(1, "1101010010001", "", "");          // no amount at all: a credit of 0
    linea(2, "1101010010002", "0,00", "50,00"); // zero debit, credit: credit
    linea(3, "", "99,00", "");                   // no account: never stored
    linea(5, " 1101010010003 ", "10,00", "7,00"); // a debit wins
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'LADOS' "
                      "ORDER BY SECUENCIA"),
              QStringList({"1|1101010010001|H|0", "2|1101010010002|H|50", "5|1101010010003|D|10"}));

    // Loaded back as consecutive lines.
    t.escribe("CJ");
    t.escribe("LADOS");
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "1101010010003");
    EXPECT_EQ(t.grilla->TextMatrix(3, 4), "10,00");
    EXPECT_EQ(t.grilla->TextMatrix(2, 5), "50,00");
    EXPECT_EQ(t.grilla->TextMatrix(4, 1), "");
}

TEST(AlmacenTest, StoredRowsOddOrBlankLoadAsThePartOfATemplateTheyAre)
{
    PantallaDePrueba t(R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) VALUES
  ('  VT ', ' RAROS  ', 1, '1101010010002', 'd', 5),
  ('VT', 'RAROS', 2, NULL, 'D', 1),
  ('VT', 'RAROS', 3, '   ', 'D', 1),
  ('VT', 'RAROS', 4, '2104010010001', 'X', 7);
)");
    t.escribe("VT");
    t.escribe("raros");
    EXPECT_TRUE(t.p->ModoModificar());
    EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
    EXPECT_EQ(t.grilla->TextMatrix(1, 4), "5,00"); // "d" is a debit
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "2104010010001");
    EXPECT_EQ(t.grilla->TextMatrix(2, 4), "");      // neither side
    EXPECT_EQ(t.grilla->TextMatrix(2, 5), "");
    EXPECT_EQ(t.grilla->TextMatrix(3, 1), "");
}

TEST(AlmacenTest, ANameStoredOnlyUnderAnotherSubJournalIsANewTemplateHere)
{
    PantallaDePrueba t;
    t.escribe("BC");
    t.escribe("PAGO ALQUILER"); // stored under CJ only
    EXPECT_TRUE(t.p->ModoNuevo());
    EXPECT_FALSE(t.p->ModoModificar());
    t.escribe("1101020010001");
    t.escribe("5");
    t.escribe("10");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT TIPO_REG, fechahora_grabacion IS NOT NULL, fechahora_modificacion IS NULL "
                      "FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY TIPO_REG, SECUENCIA"),
              QStringList({"BC|1|1", "CJ|0|0", "CJ|0|0"}));
}

TEST(AlmacenTest, AFailedStepLeavesTheStoredTemplateAndTheScreenAsTheyWere)
{
    struct Caso {
        const char *paso;
        int respuesta;
        bool arregla;
    } casos[] = {
        {"borrado", Msg::Ignore, false},     {"borrado", Msg::Abort, false},     {"borrado", Msg::Retry, true},
        {"linea", Msg::Ignore, false},       {"linea", Msg::Abort, false},       {"linea", Msg::Retry, true},
        {"confirmacion", Msg::Ignore, false}, {"confirmacion", Msg::Retry, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.paso) + " " + std::to_string(c.respuesta));
        PantallaDePrueba t(Fallas);
        t.ejecutaEnPantalla("PRAGMA foreign_keys = ON");
        // On the server the screen's user fires the planted triggers and
        // mends them: that on the test's own tables only.
        if (t.enServidor())
            t.ejecuta("GRANT SELECT, UPDATE ON FALLAS TO asientos_administradores, asientos_usuarios;"
                      "GRANT SELECT, INSERT, DELETE ON HIJA TO asientos_administradores, asientos_usuarios");
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
        t.tecla(Qt::Key_Return);
        t.escribe("1000");
        t.ejecuta(QString("UPDATE FALLAS SET ACTIVA = 1 WHERE PASO = '%1'").arg(c.paso));
        t.dialogs.respuestas = {c.respuesta};
        t.dialogs.antesDeReintentar = [&] {
            // On a server from outside: the failure undid the save's
            // transaction, which Retry makes again whole.
            if (c.arregla && t.enServidor()) {
                t.ejecuta("UPDATE FALLAS SET ACTIVA = 0");
                t.ejecuta("DELETE FROM HIJA");
            } else if (c.arregla) {
                t.ejecutaEnPantalla("UPDATE FALLAS SET ACTIVA = 0");
                t.ejecutaEnPantalla("DELETE FROM HIJA");
            }
        };
        t.tecla(Qt::Key_F5);
        const QStringList preguntas = t.mensajes();
        // A commit that failed is retried whole on a server too: the save is
        // written again from the start, not from a transaction the server
        // already ended.
        ASSERT_EQ(preguntas.size(), c.arregla ? 1 : 2) << preguntas.join("\n---\n").toStdString();
        EXPECT_TRUE(preguntas[0].contains("Rutina: ActualizaDatos")) << preguntas[0].toStdString();
        EXPECT_TRUE(preguntas[0].contains("(modelo \"PAGO ALQUILER\" del subdiario \"CJ\")"));
        // Every failure of a save is in the error log, naming the template.
        const QStringList log = t.lineasDelLog();
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains("Rutina: - ActualizaDatos Mensaje Ha ocurrido el Siguiente Error")) << log[0].toStdString();
        EXPECT_TRUE(log[0].contains("(modelo \"PAGO ALQUILER\" del subdiario \"CJ\") Respondió : " +
                                    QString(c.respuesta == Msg::Retry ? "Reintentar"
                                            : c.respuesta == Msg::Ignore ? "Ignorar" : "Abortar")))
            << log[0].toStdString();
        if (c.arregla) {
            EXPECT_EQ(t.filas(Alquiler), QStringList({"1|5302010010001|D|1000", "2|1101010010001|H|450000"}));
            EXPECT_TRUE(t.nombre->isEnabled()); // saved: the screen is reset
            continue;
        }
        // An abandoned save says that nothing was saved.
        EXPECT_EQ(preguntas[1], "El modelo no se grabó: sus líneas siguen en pantalla.");
        EXPECT_EQ(t.filas(Alquiler), AlquilerGuardado);
        EXPECT_TRUE(t.p->HayError());
        EXPECT_TRUE(t.p->ModoModificar());
        EXPECT_FALSE(t.nombre->isEnabled()); // still entering lines
        EXPECT_EQ(t.grilla->TextMatrix(1, 4), "1000,00");
        EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010001");
        // The next save, with the fault gone, stores what the user typed.
        t.ejecuta("UPDATE FALLAS SET ACTIVA = 0");
        t.tecla(Qt::Key_F5);
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.filas(Alquiler), QStringList({"1|5302010010001|D|1000", "2|1101010010001|H|450000"}));
    }
}

TEST(AlmacenTest, ATemplateSomeoneElseSavedMeanwhileIsNeverOverwrittenUnasked)
{
    const QString Compartido = "SELECT CUENTA FROM MA_MODELOS WHERE NOMBRE = 'COMPARTIDO' ORDER BY SECUENCIA";
    const QString Contado =
        "SELECT SECUENCIA, CUENTA FROM MA_MODELOS WHERE NOMBRE = 'VENTA CONTADO' ORDER BY SECUENCIA";
    const QString Ajeno = "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, "
                          "fechahora_modificacion) VALUES ('VT', '%1', 4, '1103010010001', 'D', 9, "
                          "'2026-12-01 09:30:00')";
    const int YesNoCancel = Msg::YesNoCancel | Msg::Exclamation | Msg::DefaultButton3;
    // A new template that someone else stores while this user types it.
    {
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("COMPARTIDO");
        t.escribe("1101010010002");
        t.escribe("6");
        t.escribe("10");
        t.ejecuta("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, "
                  "fechahora_grabacion) VALUES ('VT', 'COMPARTIDO', 1, '2104010010001', 'H', 3, "
                  "'2026-12-01 09:30:00')");
        t.dialogs.respuestas = {Msg::Cancel};
        t.tecla(Qt::Key_F5);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt,
                  "Otro usuario grabó un modelo con el nombre \"COMPARTIDO\" en el subdiario \"VT\" el 01/12/2026 a "
                  "las 09:30 mientras usted cargaba este.\r\n\r\n¿Desea reemplazarlo por el suyo?\r\n\r\n"
                  "Sí: graba el que tiene en pantalla en su lugar.\r\nNo: muestra el modelo grabado y descarta el "
                  "suyo.\r\nCancelar: no graba nada.");
        EXPECT_EQ(t.dialogs.preguntas[0].botones, YesNoCancel);
        EXPECT_EQ(t.filas(Compartido), QStringList{"2104010010001"});
        EXPECT_EQ(t.grilla->TextMatrix(1, 1), "1101010010002");
        EXPECT_FALSE(t.nombre->isEnabled());
        // Asked again, the user keeps their own.
        t.mensajes();
        t.dialogs.respuestas = {Msg::Yes};
        t.tecla(Qt::Key_F5);
        EXPECT_EQ(t.mensajes().size(), 1);
        EXPECT_EQ(t.filas(Compartido), QStringList{"1101010010002"});
        EXPECT_TRUE(t.nombre->isEnabled());
    }
    // An edited template that someone else changes meanwhile: replaced on
    // Yes, shown as stored on No, untouched on Cancel.
    for (int respuesta : {Msg::Yes, Msg::No, Msg::Cancel}) {
        SCOPED_TRACE(respuesta);
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("VENTA CONTADO");
        t.ejecuta(Ajeno.arg("VENTA CONTADO"));
        const QStringList ajeno = t.filas(Contado);
        t.dialogs.respuestas = {respuesta};
        t.tecla(Qt::Key_F5);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_TRUE(t.dialogs.preguntas[0].prompt.startsWith(
            "Otro usuario grabó el modelo \"VENTA CONTADO\" del subdiario \"VT\" el 01/12/2026 a las 09:30, después "
            "de que usted lo cargó."));
        if (respuesta == Msg::Yes) {
            EXPECT_EQ(t.filas(Contado), QStringList({"1|1101010010002", "2|4101010010001", "3|2104010010001"}));
            EXPECT_TRUE(t.nombre->isEnabled());
            continue;
        }
        EXPECT_EQ(t.filas(Contado), ajeno);
        EXPECT_FALSE(t.nombre->isEnabled());
        // No shows the stored template, its fourth row too; Cancel leaves the screen.
        EXPECT_EQ(t.grilla->TextMatrix(4, 1), respuesta == Msg::No ? "1103010010001" : "");
        if (respuesta == Msg::No) {
            // Now the screen holds what is stored: the next save asks nothing.
            t.mensajes();
            t.tecla(Qt::Key_F5);
            EXPECT_TRUE(t.mensajes().isEmpty());
            EXPECT_EQ(t.filas(Contado).size(), 4);
        }
    }
    // A template deleted meanwhile.
    {
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("VENTA CONTADO");
        t.ejecuta("DELETE FROM MA_MODELOS WHERE NOMBRE = 'VENTA CONTADO'");
        t.dialogs.respuestas = {Msg::Yes};
        t.tecla(Qt::Key_F5);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_TRUE(t.dialogs.preguntas[0].prompt.startsWith(
            "Otro usuario borró el modelo \"VENTA CONTADO\" del subdiario \"VT\" después de que usted lo cargó."));
        EXPECT_EQ(t.filas(Contado).size(), 3);
    }
}

// What another user wrote is told also when only a line's time stamps
// changed, to the millisecond, or a date alone: the rows read before the
// save are compared whole.
TEST(AlmacenTest, AnotherSaveIsToldEvenWhenOnlyATimeStampChanged)
{
    struct Caso {
        const char *antes; // the first line's stamp when the template is loaded
        const char *despues;
    };
    const Caso casos[] = {
        {"NULL", "'2026-12-01 09:30:00'"},
        {"'2026-12-01 09:30:00.000'", "'2026-12-01 09:30:00.001'"},
        {"'2026-12-01 09:30:00'", "'2026-12-02 09:30:00'"},
        {"'2026-12-01 09:30:00'", "NULL"},
    };
    const QString Estampa =
        "UPDATE MA_MODELOS SET fechahora_modificacion = %1 WHERE NOMBRE = 'VENTA CONTADO' AND SECUENCIA = 1";
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.antes) + " -> " + c.despues);
        PantallaDePrueba t;
        t.ejecuta(Estampa.arg(c.antes));
        t.escribe("VT");
        t.escribe("VENTA CONTADO");
        t.ejecuta(Estampa.arg(c.despues));
        t.dialogs.respuestas = {Msg::Cancel};
        t.tecla(Qt::Key_F5);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_TRUE(t.dialogs.preguntas[0].prompt.startsWith(
            "Otro usuario grabó el modelo \"VENTA CONTADO\" del subdiario \"VT\""));
    }
    // Nobody wrote: nothing is asked.
    PantallaDePrueba t;
    t.ejecuta(Estampa.arg("'2026-12-01 09:30:00.250'"));
    t.escribe("VT");
    t.escribe("VENTA CONTADO");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.dialogs.preguntas.isEmpty());
}

TEST(AlmacenTest, SavingKeepsEachLinesDetailWithItsLine)
{
    PantallaDePrueba t("UPDATE MA_MODELOS SET DETALLE = 'Contrapartida' WHERE NOMBRE = 'PAGO ALQUILER' "
                       "AND SECUENCIA = 2;");
    const QString Detalles =
        "SELECT SECUENCIA, CUENTA, DETALLE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' ORDER BY SECUENCIA";
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    // A new first line pushes nothing: lines are added at the end. The
    // second line's amount changes; a third line is added.
    t.tecla(Qt::Key_Escape);
    t.tecla(Qt::Key_Down);
    t.tecla(Qt::Key_Down);
    t.escribe("1101010010003");
    t.escribe("4");
    t.escribe("5");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Detalles), QStringList({"1|5302010010001|Alquiler del local", "2|1101010010001|Contrapartida",
                                              "3|1101010010003|<null>"}));
    // The first line removed: the second moves up with its detail.
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_A, Qt::ControlModifier);
    t.tecla(Qt::Key_Backspace);
    t.tecla(Qt::Key_Return);
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Detalles), QStringList({"1|1101010010001|Contrapartida", "2|1101010010003|<null>"}));
}

TEST(AlmacenTest, AValueOfTheWrongTypeNamesItsLineAndColumn)
{
    // A company whose table keeps the account in a date column.
    PantallaDePrueba t(R"(
DROP TABLE MA_MODELOS;
CREATE TABLE MA_MODELOS (TIPO_REG VARCHAR(10), NOMBRE VARCHAR(50), SECUENCIA SMALLINT, CUENTA DATETIME,
  [DEBE-HABER] CHAR(1), IMPORTE MONEY, DETALLE VARCHAR(100), fechahora_grabacion DATETIME,
  fechahora_modificacion DATETIME);
)");
    t.escribe("VT");
    t.escribe("FECHAS");
    t.escribe("1101010010002");
    t.escribe("6");
    t.escribe("10");
    t.tecla(Qt::Key_F5);
    ASSERT_EQ(t.dialogs.preguntas.size(), 2);
    EXPECT_EQ(t.dialogs.preguntas[0].title, "Error en conversion de datos");
    EXPECT_EQ(t.dialogs.preguntas[0].prompt,
              "Verifique las siguientes opciones: \r\n\r\n1) Ha ingresado letras donde debe ingresar numeros\r\n\r\n"
              "2) Debe ingresar una fecha y el formato es incorrecto\r\n\r\nEn el campo: Línea 1/CUENTA");
    EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Critical);
    EXPECT_TRUE(t.filas("SELECT * FROM MA_MODELOS").isEmpty());
    EXPECT_TRUE(t.p->HayError());
}

TEST(AlmacenTest, AThousandLinesAreSavedAndLoadedWhole)
{
    // Stored by another program, loaded here, saved again.
    QString filas;
    for (int i = 1; i <= 1000; ++i)
        filas += QString("%1('CJ', 'MIL LINEAS', %2, '1101010010001', 'D', %2.25)").arg(i == 1 ? "" : ",").arg(i);
    PantallaDePrueba t("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE) VALUES " +
                       filas + ";");
    t.escribe("CJ");
    t.escribe("MIL LINEAS");
    EXPECT_EQ(t.grilla->TextMatrix(1000, 4), "1000,25");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "500750,00");
    t.tecla(Qt::Key_F5);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas("SELECT COUNT(*), MIN(SECUENCIA), MAX(SECUENCIA), SUM(IMPORTE) FROM MA_MODELOS "
                      "WHERE NOMBRE = 'MIL LINEAS'"),
              QStringList{"1000|1|1000|500750"});
    t.escribe("CJ");
    t.escribe("MIL LINEAS");
    EXPECT_EQ(t.grilla->TextMatrix(1000, 4), "1000,25");
    EXPECT_EQ(t.p->txtTotal[0]->text(), "500750,00");
}
