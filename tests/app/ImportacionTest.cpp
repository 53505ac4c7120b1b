// Importing templates (Ctrl+I): every line checked before anything is
// written, the errors listed by the file's line, files that are no
// templates' refused, the stored templates replaced or skipped as the user
// says, all written in one transaction, and the export read back the same.
#include "ArchivosDePrueba.h"
#include "FallasInyectadas.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Every row of the table in a fixed order, so comparing a snapshot taken before with one taken
// after shows any row added, removed or changed, whatever order the import wrote them in.
const QString Todo = "SELECT * FROM MA_MODELOS ORDER BY TIPO_REG, NOMBRE, SECUENCIA";
const QByteArray Titulos = "Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle\r\n";

// A key with its modifiers, to press in the preview; with the default, {Qt::Key_Space} means plain
// Space.
struct Tecla_ {
    int tecla;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// Presses the keys in the preview, reads its summary and rows ("CJ|PAGO
// ALQUILER|2|Nuevo"), then presses `ultima`.
std::function<void(QDialog &)> enLaVista(QString &resumen, QStringList &filas, QList<Tecla_> teclas = {},
                                         int ultima = Qt::Key_Return)
{
    // The summary and row lists are captured by reference and filled when the preview opens inside
    // importa, while the caller's variables still exist; the keys and the last key are copied.
    return [&resumen, &filas, teclas, ultima](QDialog &v) {
        // The keys go first, so what is read afterwards already shows their effect; for example,
        // Alt+R turns "Existe: se omite" into "Existe: se reemplaza".
        for (const Tecla_ &k : teclas)
            Tecla(v, k.tecla, k.mods);
        auto *texto = v.findChild<QLabel *>("ResumenImportacion");
        auto *tabla = v.findChild<QTableWidget *>();
        // EXPECT and not ASSERT, so a missing widget fails the test but the function still reaches
        // the last key press that closes the dialog.
        EXPECT_NE(texto, nullptr);
        EXPECT_NE(tabla, nullptr);
        if (texto)
            resumen = texto->text();
        // Each row becomes its cells joined by '|': a template row reads "CJ|PAGO
        // ALQUILER|2|Nuevo" (subdiary, name, line count, state), and an error row reads "2|El
        // subdiario \"ZZ\" no existe." (file line, message).
        for (int f = 0; tabla && f < tabla->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < tabla->columnCount(); ++c)
                celdas << tabla->item(f, c)->text();
            // Rows are appended, never replaced, so a caller that imports twice with the same list
            // must clear it between the two imports.
            filas << celdas.join('|');
        }
        // Return accepts the preview and lets the import write; Escape cancels it, as the test
        // that expects no rows written shows.
        Tecla(v, ultima);
    };
}

// Writes the file, then Ctrl+I: the file dialog chooses it, and each
// further window gets its action.
QString importa(PantallaDePrueba &t, const QByteArray &bytes, QList<std::function<void(QDialog &)>> despues,
                int esperadas)
{
    // The same file name in the test's directory on every call, so each import overwrites the file
    // of the previous one and the path quoted in the messages stays the same.
    const QString archivo = t.dir.filePath("entrada.csv");
    escribeArchivo(archivo, bytes);
    VentanasEnOrden ventanas(QList<std::function<void(QDialog &)>>{eligeArchivo(archivo)} + despues);
    t.tecla(Qt::Key_I, Qt::ControlModifier);
    // 1 when the file is refused before any preview (only the file dialog opened), 2 when the
    // preview is shown.
    EXPECT_EQ(ventanas.abiertas(), esperadas);
    // The path is returned so the expected messages, which quote it, can be built.
    return archivo;
}

// Two stored templates of CJ and a new one.
const QByteArray Alquileres = Titulos +
                              "CJ;PAGO ALQUILER;1;5302010010001;D;500000,00;Alquiler nuevo\r\n"
                              "CJ;PAGO ALQUILER;2;1101010010001;H;500000,00;\r\n"
                              "CJ;ALQUILER DEPOSITO;1;5302010010001;D;10,00;\r\n"
                              "CJ;ALQUILER DEPOSITO;2;1101010010001;H;10,00;\r\n"
                              "cj;cobranza cliente;1;1101010010001;D;5,00;\r\n"
                              "cj;cobranza cliente;2;1103010010001;H;5,00;\r\n";
// The last two columns compare the save and change stamps with a fixed cut-off: 1 means stamped by
// the import, 0 stamped before it, <null> never stamped.
const QString DeAlquileres =
    "SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion > '2026-03-01', "
    "fechahora_modificacion > '2026-03-01' FROM MA_MODELOS WHERE NOMBRE IN ('PAGO ALQUILER', 'ALQUILER DEPOSITO', "
    "'COBRANZA CLIENTE') ORDER BY NOMBRE, SECUENCIA";
// ALQUILER DEPOSITO is not stored before the import, so it is inserted with a save stamp and no
// change stamp; the file's empty detail field is stored as null, and 10,00 reads back as 10.
const QStringList AlquilerNuevo = {"CJ|ALQUILER DEPOSITO|1|5302010010001|D|10|<null>|1|<null>",
                                   "CJ|ALQUILER DEPOSITO|2|1101010010001|H|10|<null>|1|<null>"};
// The stored COBRANZA CLIENTE, left as it was whenever the import skips it: amount 0 and an old
// save stamp.
const QStringList CobranzaGuardada = {"CJ|COBRANZA CLIENTE|1|1101010010001|D|0|<null>|0|<null>",
                                      "CJ|COBRANZA CLIENTE|2|1103010010001|H|0|<null>|0|<null>"};
// Written in capitals, as the company writes.
const QStringList CobranzaImportada = {"CJ|COBRANZA CLIENTE|1|1101010010001|D|5|<null>|<null>|1",
                                       "CJ|COBRANZA CLIENTE|2|1103010010001|H|5|<null>|<null>|1"};
// The stored PAGO ALQUILER, with 450000 and its detail, an old change stamp and no save stamp;
// skipping keeps it exactly so.
const QStringList AlquilerGuardado = {"CJ|PAGO ALQUILER|1|5302010010001|D|450000|Alquiler del local|<null>|0",
                                      "CJ|PAGO ALQUILER|2|1101010010001|H|450000|<null>|<null>|0"};
// A replaced template takes the file's amount and detail and a change stamp from the import, while
// the save stamp stays null.
const QStringList AlquilerImportado = {"CJ|PAGO ALQUILER|1|5302010010001|D|500000|Alquiler nuevo|<null>|1",
                                       "CJ|PAGO ALQUILER|2|1101010010001|H|500000|<null>|<null>|1"};

// Faults planted in the database: a template's rows not deleted, a line
// refused, a commit refused.
const QString Fallas = fallasInyectadas({"borrado", "linea"}, R"(
CREATE TRIGGER FALLA_BORRADO BEFORE DELETE ON MA_MODELOS
  WHEN OLD.NOMBRE = 'PAGO ALQUILER' AND (SELECT ACTIVA FROM FALLAS WHERE PASO = 'borrado') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada al borrar'); END;
CREATE TRIGGER FALLA_LINEA BEFORE INSERT ON MA_MODELOS
  WHEN NEW.SECUENCIA = 2 AND (SELECT ACTIVA FROM FALLAS WHERE PASO = 'linea') = 1
  BEGIN SELECT RAISE(ABORT, 'falla inyectada en la línea 2'); END;
)", "INSERT");
} // namespace

// The export (Ctrl+E) writes every template; the table is emptied, the file imported back, and
// each value compared with its storage type, so an amount or an empty-versus-null detail that
// changes on the way fails the test.
TEST(ImportacionTest, ExportThenImportIntoAnEmptyCopyGivesTheSameRowsByteForByte)
{
    // Every column but the dates, as the database holds it: type and value
    // (SQLite's quote and typeof, the server's quote_nullable and pg_typeof).
    const auto filas = [](PantallaDePrueba &t) {
        // quote and quote_nullable tell an empty string from NULL, and the type column tells a
        // stored number from the same digits stored as text.
        const QString cita = t.enServidor() ? "quote_nullable" : "quote";
        const QString tipo = t.enServidor() ? "CAST(pg_typeof(IMPORTE) AS TEXT)" : "typeof(IMPORTE)";
        return t.filas(QString("SELECT %1(TIPO_REG), %1(NOMBRE), %1(SECUENCIA), %1(CUENTA), %1([DEBE-HABER]), "
                               "%1(IMPORTE), %2, %1(DETALLE) FROM MA_MODELOS ORDER BY TIPO_REG, NOMBRE, SECUENCIA")
                           .arg(cita, tipo));
    };
    // Names and details that need quotes, a detail empty but not null, and
    // cents. (A detail of two lines is quoted too, but no import takes it
    // back: nobody types a line break in a detail.)
    const QString Especiales = "INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, "
                               "DETALLE, fechahora_grabacion) VALUES "
                               "('CP', 'FLETE \"RÁPIDO\"; ZONA 1, NORTE', 1, '5302020010001', 'D', 1234.56, "
                               "'con ; y \"comillas\"', '2026-02-12 11:30:00'), "
                               "('CP', 'FLETE \"RÁPIDO\"; ZONA 1, NORTE', 2, '2101010010001', 'H', 1234.5, '', NULL), "
                               "('CP', 'FLETE \"RÁPIDO\"; ZONA 1, NORTE', 7, '1104010010001', 'H', 0.05, "
                               "'dos, líneas', NULL);";
    // Both locales are run because amounts are written and read with the locale's decimal
    // separator; the round trip must come back equal under either.
    for (const QLocale &local : {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale::c()}) {
        SCOPED_TRACE(local.name().toStdString());
        // Especiales runs on top of the usual test data, so its three rows of one CP template join
        // the stored ones: 44 rows in 14 templates.
        PantallaDePrueba t(Especiales);
        QLocale::setDefault(local);
        const QStringList antes = filas(t);
        // ASSERT, so a change in the test data stops here instead of making the counts 14 and 44
        // below fail in a misleading way.
        ASSERT_EQ(antes.size(), 44);
        const QString archivo = t.dir.filePath("todos.csv");
        {
            // The block ends this VentanasEnOrden before importa creates its own, so the actions
            // of the export and of the import never mix.
            VentanasEnOrden ventanas({eligeArchivo(archivo)});
            t.tecla(Qt::Key_E, Qt::ControlModifier);
            ASSERT_EQ(ventanas.abiertas(), 1);
        }
        // The export's message is read and dropped here, so the later check of the messages sees
        // only the import's summary.
        t.mensajes();
        // With the table empty every template of the file is new, hence 14 new, 0 replaced, 0
        // skipped.
        t.ejecuta("DELETE FROM MA_MODELOS");
        QString resumen;
        QStringList vista;
        importa(t, contenidoDe(archivo), {enLaVista(resumen, vista)}, 2);
        EXPECT_EQ(resumen, "El archivo trae 14 modelos (44 líneas).");
        EXPECT_EQ(vista.size(), 14);
        EXPECT_EQ(t.mensajes(),
                  QStringList{"Modelos importados: 14 nuevos, 0 reemplazados, 0 omitidos (44 líneas)."});
        // Quoted values and types must match row for row: 1234.56, 1234.5 and 0.05 keep their
        // cents, and the empty detail stays empty and not null.
        EXPECT_EQ(filas(t), antes);
        // Stamped as a save stamps a new template.
        EXPECT_EQ(t.filas("SELECT COUNT(*) FROM MA_MODELOS WHERE fechahora_grabacion > '2026-03-01' AND "
                          "fechahora_modificacion IS NULL"),
                  QStringList{"44"});
    }
}

// Comma and semicolon files are both taken, with or without the mark and with LF ends; without the
// Detalle column the detail is null. Lines given out of order, 2 before 1, still make one template
// of 2 lines.
TEST(ImportacionTest, EitherFormIsReadWithOrWithoutTheMarkAndTheDetailColumnMayBeLeftOut)
{
    const struct Caso {
        const char *que;
        QByteArray bytes;
    } casos[] = {
        {"comas, sin marca ni detalle", "Subdiario,Nombre,Secuencia,Cuenta,Debe/Haber,Importe\n"
                                        "CJ,NUEVO,1,5302010010001,D,12.50\n"
                                        "CJ,NUEVO,2,1101010010001,H,12.50\n"},
        {"punto y coma, con marca, LF", "\xEF\xBB\xBFsubdiario;NOMBRE;Secuencia;Cuenta;Debe/Haber;Importe;Detalle\n"
                                        "CJ;NUEVO;2;1101010010001;H;12,50;\n"
                                        "CJ;NUEVO;1;5302010010001;D;12,5;\n"},
    };
    // A new screen for each case, so NUEVO is new every time and the summary is 1 new.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        PantallaDePrueba t;
        QString resumen;
        QStringList vista;
        importa(t, c.bytes, {enLaVista(resumen, vista)}, 2);
        EXPECT_EQ(vista, QStringList{"CJ|NUEVO|2|Nuevo"});
        EXPECT_EQ(t.mensajes(), QStringList{"Modelos importados: 1 nuevo, 0 reemplazados, 0 omitidos (2 líneas)."});
        // The amount as stored: SQLite's number, the server's NUMERIC(19,4).
        const QString importe = t.enServidor() ? "CAST(IMPORTE AS TEXT)" : "quote(IMPORTE)";
        const QString guardado = t.enServidor() ? "12.5000" : "12.5";
        EXPECT_EQ(t.filas("SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], " + importe + ", DETALLE FROM "
                          "MA_MODELOS WHERE NOMBRE = 'NUEVO' ORDER BY SECUENCIA"),
                  (QStringList{"CJ|NUEVO|1|5302010010001|D|" + guardado + "|<null>",
                               "CJ|NUEVO|2|1101010010001|H|" + guardado + "|<null>"}));
    }
}

TEST(ImportacionTest, EveryLineIsCheckedFirstAndTheErrorsAreListedByTheFilesLine)
{
    PantallaDePrueba t;
    const QStringList antes = t.filas(Todo);
    const QByteArray archivo = Titulos +
                               "ZZ;X;1;1101010010001;D;1,00;\r\n"
                               "CJ;X;1;9999;D;1,00;\r\n"
                               "CP;X;1;1101010010001;D;1,00;\r\n"
                               "CJ;Y;0;1101010010001;D;1,00;\r\n"
                               "CJ;Y;2;1101010010001;X;1,00;\r\n"
                               "CJ;Y;3;1101010010001;D;1,234;\r\n"
                               "CJ;Y;4;1101010010001;D;12.34,5;\r\n"
                               "CJ;Y;5;1101010010001;d;-3;\r\n"
                               "CJ;Y;6;1101010010001;D;100000000000;\r\n"
                               "CJ;" + QByteArray(51, 'N') + ";1;1101010010001;D;1;\r\n"
                               "CJ;Y;7;1101010010001;D\r\n"
                               "CJ;Y;8;1101010010001;H;2,00;\"dos\r\nlíneas\"\r\n"
                               "CJ;Y;8;1103010010001;H;2,00;\r\n"
                               ";Y;9;;H;1;" + QByteArray(101, 'd') + "\r\n"
                               "CJ;Y;10;1101010010001;H;2,00;\r\n";
    QString resumen;
    QStringList errores;
    // On errors the preview lists them instead of the templates, each row being the file's line
    // and its message.
    const QString ruta = importa(t, archivo, {enLaVista(resumen, errores)}, 2);
    EXPECT_EQ(resumen, QString("El archivo \"%1\" tiene 16 errores: no se importa nada. Corríjalo y vuelva a "
                               "importarlo.").arg(ruta));
    EXPECT_EQ(errores, (QStringList{
                           "2|El subdiario \"ZZ\" no existe.",
                           "3|La cuenta 9999 no existe.",
                           "4|La cuenta 1101010010001 no pertenece a un rango válido del subdiario \"CP\".",
                           "5|La secuencia \"0\" no es un número entero de 1 a 32767.",
                           "6|Debe/Haber es \"X\": debe ser D (Debe) o H (Haber).",
                           "7|Importe \"1,234\": El importe admite hasta dos decimales.",
                           "8|Importe \"12.34,5\": El importe ingresado no es válido.",
                           "9|Importe \"-3\": El importe no puede ser negativo.",
                           "10|Importe \"100000000000\": El importe no puede superar 9999999999,99.",
                           "11|El nombre tiene más de 50 caracteres.",
                           "12|Tiene 5 campos y se esperan 7.",
                           "13|El detalle tiene un salto de línea en el carácter 4: escríbalo sin tabulaciones, "
                           "saltos de línea ni otros caracteres de control.",
                           "15|La secuencia 8 del modelo \"Y\" del subdiario \"CJ\" ya está en la línea 13.",
                           "16|Falta el subdiario.",
                           "16|Falta la cuenta.",
                           "16|El detalle tiene más de 100 caracteres.",
                       }));
    // Nothing written: no summary message, and the table is the same as before.
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Todo), antes);
}

TEST(ImportacionTest, EveryErrorOfALineIsListedSummaryAccountsAndControlCharactersAmongThem)
{
    PantallaDePrueba t;
    const QStringList antes = t.filas(Todo);
    // The ending shared by every control-character message.
    const QString Resto = ": escríbalo sin tabulaciones, saltos de línea ni otros caracteres de control.";
    const QByteArray archivo = Titulos +
                               // A summary account, in CJ's ranges and out of CP's.
                               "CJ;A;1;110101001;D;1,00;\r\n"
                               "CP;A;1;110101001;D;1,00;\r\n"
                               // An error of the line's own and the database's.
                               "CJ;B;1;110101001;D;1,234;\r\n"
                               "ZZ;B;2;9999;X;1,00;\r\n"
                               // Control characters in the name and the detail (the
                               // other C0 controls make a binary file, refused whole).
                               "CJ;C\tD;1;1101010010001;D;1,00;\"uno\tdos\"\r\n"
                               "CJ;E\xE2\x80\xA8" "F;1;1101010010001;D;1,00;\"\x7F\"\r\n"
                               // A refused line still holds its line number.
                               "CJ;F;1;9999;D;-1;\r\n"
                               "CJ;F;1;1101010010001;D;1,00;\r\n"
                               // Blanks, tabs and line breaks around the name are trimmed.
                               "CJ;\"\tG\r\n\";1;1101010010001;D;1,00;\r\n";
    QString resumen;
    QStringList errores;
    // The file's last record is a quoted name over two lines that, once trimmed to G, has no
    // error, so the count stays at 15.
    const QString ruta = importa(t, archivo, {enLaVista(resumen, errores)}, 2);
    EXPECT_EQ(resumen, QString("El archivo \"%1\" tiene 15 errores: no se importa nada. Corríjalo y vuelva a "
                               "importarlo.").arg(ruta));
    EXPECT_EQ(errores, (QStringList{
                           "2|La cuenta 110101001 no es imputable.",
                           "3|La cuenta 110101001 no es imputable.",
                           "3|La cuenta 110101001 no pertenece a un rango válido del subdiario \"CP\".",
                           "4|Importe \"1,234\": El importe admite hasta dos decimales.",
                           "4|La cuenta 110101001 no es imputable.",
                           "5|Debe/Haber es \"X\": debe ser D (Debe) o H (Haber).",
                           "5|El subdiario \"ZZ\" no existe.",
                           "5|La cuenta 9999 no existe.",
                           "6|El nombre tiene una tabulación en el carácter 2" + Resto,
                           "6|El detalle tiene una tabulación en el carácter 4" + Resto,
                           "7|El nombre tiene un salto de línea en el carácter 2" + Resto,
                           "7|El detalle tiene un carácter de control (U+007F) en el carácter 1" + Resto,
                           "8|Importe \"-1\": El importe no puede ser negativo.",
                           "8|La cuenta 9999 no existe.",
                           "9|La secuencia 1 del modelo \"F\" del subdiario \"CJ\" ya está en la línea 8.",
                       }));
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Todo), antes);
}

// A file that is no templates' CSV is refused before any preview, with one notice that quotes the
// file. When the header is wrong, the expected header is shown with the file's own separator: a
// comma file is told the header with commas.
TEST(ImportacionTest, AFileThatIsNoTemplatesCsvIsRefusedWithAClearMessageAndWritesNothing)
{
    const struct Caso {
        const char *que;
        QByteArray bytes;
        // %1 is replaced by the file's path, as the test builds it from the path importa returns.
        const char *mensaje; // %1: the file
    } casos[] = {
        {"binario", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20),
         "El archivo \"%1\" no es un archivo CSV: su línea 2 tiene caracteres que no son texto."},
        {"vacío", "", "El archivo \"%1\" está vacío."},
        {"sólo la marca", "\xEF\xBB\xBF\r\n", "El archivo \"%1\" está vacío."},
        {"otras columnas", "Cuenta;Importe\r\n1101010010001;1,00\r\n",
         "La primera línea del archivo \"%1\" no tiene las columnas de los modelos. Debe ser:\r\n"
         "Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle"},
        {"una columna de más", "Subdiario,Nombre,Secuencia,Cuenta,Debe/Haber,Importe,Detalle,Otra\r\n",
         "La primera línea del archivo \"%1\" no tiene las columnas de los modelos. Debe ser:\r\n"
         "Subdiario,Nombre,Secuencia,Cuenta,Debe/Haber,Importe,Detalle"},
        {"Latin-1", Titulos + "CJ;INFORMACI\xD3N;1;1101010010001;D;1,00;\r\n",
         "El archivo \"%1\" no está escrito en UTF-8 (línea 2). Guárdelo como CSV en UTF-8 y vuelva a importarlo."},
        {"UTF-16", QByteArray("\xFF\xFES\0u\0b\0", 8),
         "El archivo \"%1\" no está escrito en UTF-8 (línea 1). Guárdelo como CSV en UTF-8 y vuelva a importarlo."},
        {"una línea de un megabyte", Titulos + "CJ;" + QByteArray(1024 * 1024, 'A') + ";1;1101010010001;D;1;\r\n",
         "La línea 2 del archivo \"%1\" tiene un megabyte o más: no es un archivo de modelos."},
        {"sólo los títulos", Titulos,
         "El archivo \"%1\" no tiene líneas de modelos: sólo los títulos de las columnas."},
        {"comillas sin cerrar", Titulos + "CJ;\"SIN CERRAR;1;1101010010001;D;1,00;\r\n",
         "Las comillas que se abren en la línea 2 del archivo \"%1\" no se cierran."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        PantallaDePrueba t;
        const QStringList antes = t.filas(Todo);
        // Only the file dialog opens: no preview.
        const QString ruta = importa(t, c.bytes, {}, 1);
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        // Each refusal ends with two CRLF and "No se importó nada." after the specific message.
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, QString(c.mensaje).arg(ruta) + "\r\n\r\nNo se importó nada.");
        EXPECT_EQ(t.dialogs.preguntas[0].title, "Aviso al Operador");
        EXPECT_EQ(t.filas(Todo), antes);
    }
}

// With the range table renamed at setup, reading the ranges fails during the checks; the import
// ends with one error message naming the routine, and no rows change.
TEST(ImportacionTest, ARangeThatCannotBeReadEndsTheImportSaidAndWithoutTheWaitCursor)
{
    PantallaDePrueba t("ALTER TABLE MA_SUBDIARIOS_RANGOS RENAME TO RANGOS_APARTE;");
    const QStringList antes = t.filas(Todo);
    importa(t, Alquileres, {}, 1);
    const QStringList m = t.mensajes();
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].contains("Rutina: UtilVex1_Comando")) << m[0].toStdString();
    // No override cursor left: the wait cursor set for the import is taken down on this path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(t.filas(Todo), antes);
}

// The preview starts on its first row. Space toggles replace/skip on the row at hand, Alt+R sets
// all stored ones to replace, Alt+O to skip. Line counts follow: the new template's 2 lines, plus
// 2 for each replaced one, so 6, 4 or 2.
TEST(ImportacionTest, EachStoredTemplateIsReplacedOrSkippedAsTheUserSaysFromTheKeyboard)
{
    const struct Caso {
        const char *que;
        QList<Tecla_> teclas;
        QStringList vista;
        const char *mensaje;
        QStringList filas; // of the three templates, by name
    } casos[] = {
        {"Enter: skipped", {},
         {"CJ|PAGO ALQUILER|2|Existe: se omite", "CJ|ALQUILER DEPOSITO|2|Nuevo", "CJ|COBRANZA CLIENTE|2|Existe: se omite"},
         "Modelos importados: 1 nuevo, 0 reemplazados, 2 omitidos (2 líneas).",
         AlquilerNuevo + CobranzaGuardada + AlquilerGuardado},
        {"Alt+R: all replaced", {{Qt::Key_R, Qt::AltModifier}},
         {"CJ|PAGO ALQUILER|2|Existe: se reemplaza", "CJ|ALQUILER DEPOSITO|2|Nuevo",
          "CJ|COBRANZA CLIENTE|2|Existe: se reemplaza"},
         "Modelos importados: 1 nuevo, 2 reemplazados, 0 omitidos (6 líneas).",
         AlquilerNuevo + CobranzaImportada + AlquilerImportado},
        {"Space: the first replaced", {{Qt::Key_Space}},
         {"CJ|PAGO ALQUILER|2|Existe: se reemplaza", "CJ|ALQUILER DEPOSITO|2|Nuevo",
          "CJ|COBRANZA CLIENTE|2|Existe: se omite"},
         "Modelos importados: 1 nuevo, 1 reemplazado, 1 omitido (4 líneas).",
         AlquilerNuevo + CobranzaGuardada + AlquilerImportado},
        // All replaced, then the last switched back; Space on a new one changes nothing.
        {"Alt+R, then Space on the last", {{Qt::Key_R, Qt::AltModifier}, {Qt::Key_Down}, {Qt::Key_Space},
                                           {Qt::Key_Down}, {Qt::Key_Space}},
         {"CJ|PAGO ALQUILER|2|Existe: se reemplaza", "CJ|ALQUILER DEPOSITO|2|Nuevo",
          "CJ|COBRANZA CLIENTE|2|Existe: se omite"},
         "Modelos importados: 1 nuevo, 1 reemplazado, 1 omitido (4 líneas).",
         AlquilerNuevo + CobranzaGuardada + AlquilerImportado},
        {"Alt+R, Alt+O: all skipped", {{Qt::Key_R, Qt::AltModifier}, {Qt::Key_O, Qt::AltModifier}},
         {"CJ|PAGO ALQUILER|2|Existe: se omite", "CJ|ALQUILER DEPOSITO|2|Nuevo", "CJ|COBRANZA CLIENTE|2|Existe: se omite"},
         "Modelos importados: 1 nuevo, 0 reemplazados, 2 omitidos (2 líneas).",
         AlquilerNuevo + CobranzaGuardada + AlquilerGuardado},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        PantallaDePrueba t;
        QString resumen;
        QStringList vista;
        importa(t, Alquileres, {enLaVista(resumen, vista, c.teclas)}, 2);
        EXPECT_EQ(resumen, "El archivo trae 3 modelos (6 líneas). 2 modelos ya existen: Espacio cambia si se "
                           "reemplaza o se omite; Alt+R los reemplaza todos, Alt+O los omite todos.");
        EXPECT_EQ(vista, c.vista);
        EXPECT_EQ(t.mensajes(), QStringList{c.mensaje});
        // The status bar shows the same summary as the message.
        EXPECT_EQ(t.p->lblEstado->text(), c.mensaje);
        EXPECT_EQ(t.filas(DeAlquileres), c.filas);
    }
}

// Escape after Alt+R writes nothing and gives no message; a file whose templates all exist and are
// all skipped gives its own message and writes nothing either.
TEST(ImportacionTest, EscapeOrEveryTemplateSkippedWritesNothing)
{
    PantallaDePrueba t;
    EXPECT_EQ(t.p->UtilVex1->boton("Importar")->toolTip(), "Importar modelos de un archivo CSV (Ctrl+I)");
    const QStringList antes = t.filas(Todo);
    QString resumen;
    QStringList vista;
    importa(t, Alquileres, {enLaVista(resumen, vista, {{Qt::Key_R, Qt::AltModifier}}, Qt::Key_Escape)}, 2);
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.filas(Todo), antes);
    // A file of stored templates only, all skipped.
    const QByteArray soloGuardados = Titulos + "CJ;PAGO ALQUILER;1;5302010010001;D;1,00;\r\n";
    // Cleared because enLaVista appends its rows; the summary is simply overwritten.
    vista.clear();
    importa(t, soloGuardados, {enLaVista(resumen, vista)}, 2);
    EXPECT_EQ(vista, QStringList{"CJ|PAGO ALQUILER|1|Existe: se omite"});
    EXPECT_EQ(t.mensajes(),
              QStringList{"Todos los modelos del archivo ya existen y se omitieron: no se importó nada."});
    EXPECT_EQ(t.filas(Todo), antes);
}

TEST(ImportacionTest, TheTemplateOnTheScreenIsLoadedAgainOnceReplacedItsUnsavedWorkSavedIfTheUserSaysSo)
{
    const struct Caso {
        const char *que;
        QList<Tecla_> teclas;
        // Used only when the case asks the question; it is queued as the dialog's answer.
        int respuesta; // to "save first?", when asked
        bool pregunta;
        const char *debe; // line 1's debit on the screen afterwards
        bool cambios;     // unsaved work on the screen afterwards
    } casos[] = {
        {"replaced, saved first", {{Qt::Key_R, Qt::AltModifier}}, Msg::Yes, true, "500000,00", false},
        {"replaced, dropped", {{Qt::Key_R, Qt::AltModifier}}, Msg::No, true, "500000,00", false},
        {"skipped", {}, 0, false, "1000,00", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.que);
        PantallaDePrueba t;
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        ASSERT_TRUE(t.p->ModoModificar());
        t.tecla(Qt::Key_Return); // the account and its check digit, as loaded
        t.tecla(Qt::Key_Return);
        t.escribe("1000", Qt::Key_Down); // a change not saved
        ASSERT_TRUE(t.p->HayCambios());
        if (c.pregunta)
            t.dialogs.respuestas = {c.respuesta};
        QString resumen;
        QStringList vista;
        importa(t, Alquileres, {enLaVista(resumen, vista, c.teclas)}, 2);
        const QStringList preguntas = t.mensajes();
        // When asked, the question comes before the import's summary; otherwise only the summary.
        ASSERT_EQ(preguntas.size(), c.pregunta ? 2 : 1);
        if (c.pregunta)
            EXPECT_TRUE(preguntas[0].startsWith("La importación reemplaza el modelo en pantalla"));
        EXPECT_TRUE(preguntas.last().startsWith("Modelos importados"));
        EXPECT_TRUE(t.p->ModoModificar());
        EXPECT_EQ(t.nombre->Text(), "PAGO ALQUILER");
        EXPECT_EQ(t.grilla->TextMatrix(1, 4), c.debe);
        EXPECT_EQ(t.p->HayCambios(), c.cambios);
    }
}

// A failure is planted at each of the five steps, and each is answered Abort and Retry. Retry must
// end in the full import; Abort must write nothing and leave the table as it was.
TEST(ImportacionTest, AFailureAtEachStepOfTheImportLeavesTheDatabaseAsItWas)
{
    const char *pasos[] = {"comienzo", "lectura", "borrado", "linea", "confirmacion"};
    for (const char *paso : pasos) {
        for (int respuesta : {Msg::Abort, Msg::Retry}) {
            SCOPED_TRACE(std::string(paso) + " " + std::to_string(respuesta));
            // Fallas adds triggers, switched on by the FALLAS table, that refuse deleting PAGO
            // ALQUILER's rows or inserting any sequence 2.
            PantallaDePrueba t(Fallas);
            // Combinations that cannot be tested on this database are skipped.
            if (!PasoQueFalla::sePuedeProbar(t, paso, respuesta))
                continue;
            const QStringList antes = t.filas(Todo);
            const std::string p(paso);
            // Another user in the middle of a write; the table moved away
            // once the preview was shown; a template's rows not deleted; a
            // line refused; a commit refused.
            PasoQueFalla falla(t, paso);
            falla.responde(respuesta);
            QString resumen;
            QStringList vista;
            // Alt+R, so both stored templates are replaced and the delete step runs.
            const auto mira = enLaVista(resumen, vista, {{Qt::Key_R, Qt::AltModifier}});
            importa(t, Alquileres, {[&](QDialog &v) {
                        // The table is moved away only once the preview is shown, so the checks
                        // have passed and the failure comes when the import reads again before
                        // writing.
                        if (p == "lectura")
                            falla.aparta();
                        mira(v);
                    }},
                    2);
            const QStringList preguntas = t.mensajes();
            ASSERT_EQ(preguntas.size(), 2) << preguntas.join("\n---\n").toStdString();
            EXPECT_TRUE(preguntas[0].contains("Rutina: ImportaModelos")) << preguntas[0].toStdString();
            // Failures tied to one template name it in the error message.
            if (p == "borrado" || p == "linea")
                EXPECT_TRUE(preguntas[0].contains("(modelo \"PAGO ALQUILER\" del subdiario \"CJ\")"));
            const QStringList log = t.lineasDelLog();
            ASSERT_FALSE(log.isEmpty());
            // The log's first line records the user's answer to the error.
            EXPECT_TRUE(log[0].contains(QString("Respondió : ") + (respuesta == Msg::Retry ? "Reintentar" : "Abortar")))
                << log[0].toStdString();
            // After Retry the import runs again and completes: 1 new and 2 replaced make 6 lines,
            // and the log holds the failure and then the import.
            if (respuesta == Msg::Retry) {
                EXPECT_EQ(preguntas[1], "Modelos importados: 1 nuevo, 2 reemplazados, 0 omitidos (6 líneas).");
                EXPECT_EQ(t.filas(DeAlquileres), AlquilerNuevo + CobranzaImportada + AlquilerImportado);
                ASSERT_EQ(log.size(), 2); // the failure, then the import
                EXPECT_TRUE(log[1].contains("ImportaModelos")) << log[1].toStdString();
                continue;
            }
            EXPECT_EQ(preguntas[1], "Los modelos no se importaron: no se grabó nada.");
            EXPECT_EQ(log.size(), 1);
            // The planted failure is undone before reading the table again, since under "lectura"
            // the table itself is moved away.
            falla.restaura();
            EXPECT_EQ(t.filas(Todo), antes);
        }
    }
}
