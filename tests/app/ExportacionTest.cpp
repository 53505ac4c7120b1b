// Exporting the templates (Ctrl+E): of the sub-journal on the screen or of
// all, to the file the user names, in the user's conventions.
#include "ArchivosDePrueba.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// The file's lines, its byte-order mark apart (false when it has none).
QStringList lineasDe(const QByteArray &bytes, bool &conMarca)
{
    // Skipping the three marker bytes before decoding keeps the mark out of the first line.
    // SkipEmptyParts drops the empty piece after the final CRLF, so only real lines are counted.
    conMarca = bytes.startsWith("\xEF\xBB\xBF");
    return QString::fromUtf8(conMarca ? bytes.mid(3) : bytes).split("\r\n", Qt::SkipEmptyParts);
}

// A template whose name and detail need quotes, and an amount with cents.
const QString Especial = R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion)
VALUES ('CP', 'FLETE "RÁPIDO"; ZONA 1', 1, '5302020010001', 'D', 1234.56, 'con ; y "comillas"', '2026-02-12 11:30:00'),
       ('CP', 'FLETE "RÁPIDO"; ZONA 1', 2, '2101010010001', 'H', 1234.56, '', '2026-02-12 11:30:00');
)";
} // namespace

TEST(ExportacionTest, CtrlEWritesTheSubJournalsTemplatesOrAllOfThemAsTheUserSays)
{
    // What is on the screen: nothing, a sub-journal confirmed, or a template
    // of it just saved (the sub-journal stays, its description beside it).
    enum class Pantalla { Nada, Subdiario, Grabado };
    // One case per screen state and answer. The lineas field counts the data rows, and the header
    // is the one extra line checked below.
    const struct Caso {
        int respuesta; // to "only the sub-journal's?"
        Pantalla pantalla;
        int lineas;
        // Fields holding the separator or quotes are quoted, with inner quotes doubled: FLETE
        // "RÁPIDO"; ZONA 1 becomes "FLETE ""RÁPIDO""; ZONA 1". An empty detail is written as "",
        // while the other templates' rows end bare after the separator, and 1234.56 is written
        // 1234,56.
        QStringList primeras; // the header and the first rows
        const char *mensaje;
    } casos[] = {
        {Msg::Yes, Pantalla::Subdiario, 8,
         {"Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle",
          "CP;COMPRA MERCADERIA;1;1105010010001;D;0,00;", "CP;COMPRA MERCADERIA;2;1104010010001;D;0,00;",
          "CP;COMPRA MERCADERIA;3;2101010010001;H;0,00;",
          "CP;\"FLETE \"\"RÁPIDO\"\"; ZONA 1\";1;5302020010001;D;1234,56;\"con ; y \"\"comillas\"\"\"",
          "CP;\"FLETE \"\"RÁPIDO\"\"; ZONA 1\";2;2101010010001;H;1234,56;\"\"",
          "CP;SERVICIO DE ENERGIA;1;5302020010001;D;85000,00;Consumo bimestral"},
         "Se exportaron 8 líneas de 3 modelos a \"%1\"."},
        {Msg::Yes, Pantalla::Grabado, 8,
         {"Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle",
          "CP;COMPRA MERCADERIA;1;1105010010001;D;0,00;"},
         "Se exportaron 8 líneas de 3 modelos a \"%1\"."},
        {Msg::No, Pantalla::Subdiario, 43, {"Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle",
                             "AM;AMORTIZACION MENSUAL;1;"},
         "Se exportaron 43 líneas de 14 modelos a \"%1\"."},
        // Nothing on the screen: every template, without a question.
        {0, Pantalla::Nada, 43, {"Subdiario;Nombre;Secuencia;Cuenta;Debe/Haber;Importe;Detalle"},
         "Se exportaron 43 líneas de 14 modelos a \"%1\"."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::to_string(c.respuesta) + " " + std::to_string(int(c.pantalla)));
        // Built with Especial's rows added, so the CP sub-journal holds three templates, exported
        // in the order COMPRA MERCADERIA, the FLETE one, then SERVICIO DE ENERGIA.
        PantallaDePrueba t(Especial);
        if (c.pantalla != Pantalla::Nada)
            t.escribe("cp");
        if (c.pantalla == Pantalla::Grabado) {
            t.escribe("SERVICIO DE ENERGIA");
            t.tecla(Qt::Key_F5);
            ASSERT_EQ(t.p->lblEstado->text(), "Modelo grabado: 3 líneas");
        }
        // Read and discarded, so that the list compared below holds only the export's messages.
        t.mensajes();
        // Taken before the export and compared after it: exporting must leave MA_MODELOS
        // unchanged.
        const QStringList antes = t.filas("SELECT * FROM MA_MODELOS");
        // In the Nada case no question is asked, and the expected messages hold only the final
        // notice.
        t.dialogs.respuestas = {c.respuesta};
        // Typed without its extension, the file gets it.
        VentanasEnOrden ventanas({eligeArchivo(t.dir.filePath("modelos"))});
        t.tecla(Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(ventanas.abiertas(), 1);
        const QString archivo = t.dir.filePath("modelos.csv");
        const QString hecho = QString(c.mensaje).arg(archivo);
        QStringList esperados = {hecho};
        // The question comes only when a sub-journal is on the screen. With none, every template
        // is exported straight away.
        if (c.pantalla != Pantalla::Nada)
            esperados.prepend("¿Exporta sólo los modelos del subdiario \"CP\"?\r\n\r\nSí: sólo los del subdiario "
                              "\"CP\".\r\nNo: los de todos los subdiarios.\r\nCancelar: no exporta nada.");
        EXPECT_EQ(t.mensajes(), esperados);
        EXPECT_EQ(t.p->lblEstado->text(), hecho);
        bool conMarca = false;
        const QStringList lineas = lineasDe(contenidoDe(archivo), conMarca);
        EXPECT_TRUE(conMarca);
        ASSERT_EQ(lineas.size(), c.lineas + 1);
        // Only prefixes are compared, and only for the first rows each case lists.
        for (int i = 0; i < c.primeras.size(); ++i)
            EXPECT_TRUE(lineas[i].startsWith(c.primeras[i])) << lineas[i].toStdString();
        EXPECT_EQ(t.filas("SELECT * FROM MA_MODELOS"), antes);
    }
}

TEST(ExportacionTest, OutsideASpanishLocaleTheFileHasCommasAndDecimalPoints)
{
    PantallaDePrueba t(Especial);
    // Set after the screen exists, so the export uses the locale in force when it runs: a comma
    // separator and a decimal point, with amounts still carrying two decimals (17850.00).
    QLocale::setDefault(QLocale::c());
    t.escribe("CP");
    t.dialogs.respuestas = {Msg::Yes};
    VentanasEnOrden ventanas({eligeArchivo(t.dir.filePath("c.csv"))});
    t.tecla(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ventanas.abiertas(), 1);
    bool conMarca = false;
    const QStringList lineas = lineasDe(contenidoDe(t.dir.filePath("c.csv")), conMarca);
    // The header plus the eight CP lines, as in the Spanish case.
    ASSERT_EQ(lineas.size(), 9);
    EXPECT_EQ(lineas[0], "Subdiario,Nombre,Secuencia,Cuenta,Debe/Haber,Importe,Detalle");
    EXPECT_EQ(lineas[4], "CP,\"FLETE \"\"RÁPIDO\"\"; ZONA 1\",1,5302020010001,D,1234.56,\"con ; y \"\"comillas\"\"\"");
    EXPECT_EQ(lineas[7], "CP,SERVICIO DE ENERGIA,2,1104010010001,D,17850.00,IVA 21 %");
}

TEST(ExportacionTest, NothingIsWrittenWhenCancelledOrWhenThereIsNothingToExport)
{
    // The AM templates are deleted first, so the sub-journal typed below has none to export.
    PantallaDePrueba t("DELETE FROM MA_MODELOS WHERE TIPO_REG = 'AM';");
    EXPECT_EQ(t.p->UtilVex1->boton("Exportar")->toolTip(), "Exportar los modelos a un archivo CSV (Ctrl+E)");
    t.escribe("AM");
    {
        // The question cancelled: no file is asked for.
        t.dialogs.respuestas = {Msg::Cancel};
        VentanasEnOrden ninguna({});
        // Cancel at the question ends the export: no file dialog opens, and the question is the
        // only message.
        t.tecla(Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(ninguna.abiertas(), 0);
        EXPECT_EQ(t.mensajes().size(), 1);
    }
    {
        t.dialogs.respuestas = {Msg::Yes};
        VentanasEnOrden ninguna({});
        // Yes with nothing stored gives the question and then the notice, still without asking for
        // a file.
        t.tecla(Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(ninguna.abiertas(), 0);
        const QStringList m = t.mensajes();
        ASSERT_EQ(m.size(), 2);
        EXPECT_EQ(m[1], "El subdiario \"AM\" no tiene modelos grabados: no se exportó nada.");
    }
    // The file dialog cancelled.
    t.dialogs.respuestas = {Msg::No};
    // No chooses every template, so the file dialog does open. Escape there writes nothing, adds
    // no message and leaves no CSV in the folder.
    VentanasEnOrden ventanas({[](QDialog &v) { Tecla(v, Qt::Key_Escape); }});
    t.tecla(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ventanas.abiertas(), 1);
    EXPECT_EQ(t.mensajes().size(), 1);
    EXPECT_TRUE(QDir(t.dir.path()).entryList({"*.csv"}).isEmpty());
}
