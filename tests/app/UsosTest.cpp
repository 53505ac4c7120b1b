// Where an account is used (F10): the templates that use the account of the
// current line, and the one chosen loaded as if typed in the header.
#include "AlAbrirse.h"
#include "CabeceraFiltros.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "PantallaDePrueba.h"
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {
// The list's rows, each its cells joined by "|", and its captions.
QStringList filasDe(QDialog &v)
{
    QStringList r;
    auto *lista = v.findChild<ListaFiltrable *>();
    EXPECT_NE(lista, nullptr);
    if (!lista)
        return r;
    const ModeloFilas &m = *lista->modelo();
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c)
        titulos << m.titulo(c);
    r << titulos.join('|');
    for (int f = 0; f < m.rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < m.columnCount(); ++c)
            celdas << m.texto(f, c).trimmed();
        r << celdas.join('|');
    }
    return r;
}

// The column captions of the list that its columns are too narrow to show.
QStringList titulosCortados(QDialog &v)
{
    QStringList r;
    auto *lista = v.findChild<ListaFiltrable *>();
    if (!lista)
        return {"sin lista"};
    const QHeaderView *cabecera = lista->cabecera();
    const int margen = 2 * cabecera->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    for (int c = 0; c < cabecera->count(); ++c) {
        const QString texto = lista->modelo()->titulo(c);
        if (cabecera->sectionSize(c) < cabecera->fontMetrics().horizontalAdvance(texto) + margen)
            r << texto;
    }
    return r;
}
} // namespace

TEST(UsosTest, F10ListsTheTemplatesThatUseTheAccountAndEnterLoadsTheOneChosen)
{
    const struct Caso {
        const char *subdiario, *modelo;
        int linea; // the line whose account is asked about
        const char *titulo;
        QStringList lista;
        const char *busca; // typed in the name's search box
        const char *cargadoSubdiario, *cargado, *descripcion;
        int fila;
        const char *cuenta; // the loaded template's account in that row
    } casos[] = {
        {"CJ", "PAGO ALQUILER", 2, "Modelos que usan la cuenta 1101010010001 (Caja Administración)",
         {"Nombre|Subdiario|Línea", "COBRANZA CLIENTE|CJ|1", "PAGO ALQUILER|CJ|2", "REPOSICION FONDO FIJO|CJ|4"},
         "REPO", "CJ", "REPOSICION FONDO FIJO", "Caja - Ingresos y Egresos", 4, "1101010010001"},
        // A template of another sub-journal brings its sub-journal with it.
        {"CJ", "COBRANZA CLIENTE", 2, "Modelos que usan la cuenta 1103010010001 (Deudores por Ventas)",
         {"Nombre|Subdiario|Línea", "COBRANZA CLIENTE|CJ|2", "NOTA DE CREDITO|VT|3", "VENTA CUENTA CORRIENTE|VT|1"},
         "NOTA", "VT", "NOTA DE CREDITO", "Ventas", 3, "1103010010001"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cargado);
        PantallaDePrueba t;
        t.escribe(c.subdiario);
        t.escribe(c.modelo);
        for (int i = 1; i < c.linea; ++i)
            t.tecla(Qt::Key_Down);
        ASSERT_EQ(t.grilla->Row(), c.linea);
        ASSERT_EQ(t.grilla->Col(), 1);
        QStringList lista;
        QString titulo;
        QStringList cortados;
        AlAbrirse al([&](QDialog &v) {
            lista = filasDe(v);
            titulo = v.windowTitle();
            cortados = titulosCortados(v);
            Teclea(v, c.busca); // in the name's search box, the first
            Tecla(v, Qt::Key_Return);
        });
        t.tecla(Qt::Key_F10);
        ASSERT_TRUE(al.seAbrio());
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(cortados, QStringList());
        EXPECT_TRUE(t.mensajes().isEmpty());
        EXPECT_EQ(t.subdiario->Text(), c.cargadoSubdiario);
        EXPECT_EQ(t.p->Label2->text(), c.descripcion);
        EXPECT_EQ(t.nombre->Text(), c.cargado);
        EXPECT_TRUE(t.p->ModoModificar());
        EXPECT_EQ(t.grilla->TextMatrix(c.fila, 1), c.cuenta);
        // As after typing the name: the cursor on the first line's account.
        EXPECT_EQ(PantallaDePrueba::foco(), t.editor);
        EXPECT_EQ(t.grilla->Row(), 1);
        EXPECT_EQ(t.grilla->Col(), 1);
    }
}

TEST(UsosTest, OnlyALinesAccountIsAskedAboutAndEscapeChangesNothing)
{
    const QString UsosSinCuenta = "Ubíquese en la cuenta de una línea para ver los modelos que la usan.";
    // The cells reached by keys from the first line's account.
    const struct Caso {
        const char *donde;
        std::function<void(PantallaDePrueba &)> llega;
    } casos[] = {
        {"debe", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Return); t.tecla(Qt::Key_Return); }},
        {"línea vacía", [](PantallaDePrueba &t) { t.tecla(Qt::Key_Down); t.tecla(Qt::Key_Down); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.donde);
        PantallaDePrueba t;
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        c.llega(t);
        AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
        t.tecla(Qt::Key_F10);
        EXPECT_FALSE(al.seAbrio());
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, UsosSinCuenta);
        EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Exclamation);
    }
    // An account no stored template uses is said so, with no empty list.
    {
        PantallaDePrueba t;
        t.escribe("VT");
        t.escribe("SIN USO");
        t.escribe("1101010010003", Qt::Key_Up); // confirmed, the cursor stays on it
        ASSERT_EQ(t.grilla->TextMatrix(1, 1), "1101010010003");
        ASSERT_EQ(t.grilla->Col(), 1);
        AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
        t.tecla(Qt::Key_F10);
        EXPECT_FALSE(al.seAbrio());
        ASSERT_EQ(t.dialogs.preguntas.size(), 1);
        EXPECT_EQ(t.dialogs.preguntas[0].prompt, "La cuenta 1101010010003 no se usa en ningún modelo grabado.");
        EXPECT_EQ(t.dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Information);
    }
    // Escape in the list: the template and the cursor stay.
    PantallaDePrueba t;
    EXPECT_EQ(t.p->UtilVex1->boton("Usos")->toolTip(), "Modelos que usan la cuenta de la línea (F10)");
    t.escribe("CJ");
    t.escribe("PAGO ALQUILER");
    t.tecla(Qt::Key_Down);
    AlAbrirse al([](QDialog &v) { Tecla(v, Qt::Key_Escape); });
    t.tecla(Qt::Key_F10);
    ASSERT_TRUE(al.seAbrio());
    EXPECT_TRUE(t.mensajes().isEmpty());
    EXPECT_EQ(t.nombre->Text(), "PAGO ALQUILER");
    EXPECT_EQ(t.grilla->TextMatrix(2, 1), "1101010010001");
    EXPECT_EQ(t.grilla->Row(), 2);
    EXPECT_EQ(t.grilla->Col(), 1);
}

TEST(UsosTest, ATemplateWithChangesNotSavedIsOfferedASaveBeforeTheChosenOneLoads)
{
    const QString primera = "SELECT IMPORTE FROM MA_MODELOS WHERE NOMBRE = 'PAGO ALQUILER' AND SECUENCIA = 1";
    const struct {
        int respuesta;
        QString guardado; // the changed template's first amount afterwards
    } casos[] = {{Msg::Yes, "300"}, {Msg::No, "450000"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        PantallaDePrueba t;
        t.escribe("CJ");
        t.escribe("PAGO ALQUILER");
        t.tecla(Qt::Key_Escape);
        t.grilla->setCol(4);
        t.tecla(Qt::Key_Space);
        t.tecla(Qt::Key_A, Qt::ControlModifier);
        t.escribe("300");
        t.grilla->setRow(2);
        t.grilla->setCol(1);
        ASSERT_TRUE(t.p->HayCambios());
        t.mensajes();
        t.dialogs.respuestas = {c.respuesta};
        AlAbrirse al([&](QDialog &v) {
            Teclea(v, "REPO");
            Tecla(v, Qt::Key_Return);
        });
        t.tecla(Qt::Key_F10);
        ASSERT_TRUE(al.seAbrio());
        EXPECT_EQ(t.mensajes().value(0),
                  "El modelo en pantalla tiene cambios sin grabar.\r\n\r\n¿Desea grabarlos antes de empezar otro?");
        EXPECT_EQ(t.filas(primera), QStringList{c.guardado});
        EXPECT_EQ(t.nombre->Text(), "REPOSICION FONDO FIJO");
        EXPECT_FALSE(t.p->HayCambios());
    }
}
