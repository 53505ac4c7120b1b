// Every command of the screen, run by a user who is no administrator: the
// restricted synonyms change which accounts the user sees, never whether a
// statement runs. Each command runs once as `admin` and once as `operador`,
// each on a fresh copy of the demo company; the second sees what the first
// saw, less the reserved accounts, and no failure is reported to either.
#include "AlAbrirse.h"
#include "ArchivosDePrueba.h"
#include "FrmPlanilla.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "PantallaDePrueba.h"
#include "VentanasEnOrden.h"
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Templates that use reserved accounts (only an administrator finds them in
// the chart), beside accounts everybody sees.
const QString ConReservadas = R"(
INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, fechahora_grabacion) VALUES
    ('SU', 'HONORARIOS DIRECTORIO', 1, '5301010010004', 'D', 1000, 'Honorarios', '2026-02-14 11:30:00'),
    ('SU', 'HONORARIOS DIRECTORIO', 2, '2103010010001', 'H', 400, NULL, '2026-02-14 11:30:00'),
    ('SU', 'HONORARIOS DIRECTORIO', 3, '2105010010002', 'H', 600, NULL, '2026-02-14 11:30:00'),
    ('CJ', 'RETIRO CAJA FUERTE', 1, '1101010010004', 'H', 250, NULL, '2026-02-14 11:30:00'),
    ('CJ', 'RETIRO CAJA FUERTE', 2, '1101010010001', 'D', 250, NULL, '2026-02-14 11:30:00');
)";

// Every stored line, its stamps as whether they are there (a run stamps
// its own time).
const QString Modelos = "SELECT TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE, DETALLE, "
                        "CASE WHEN fechahora_grabacion IS NULL THEN 0 ELSE 1 END, "
                        "CASE WHEN fechahora_modificacion IS NULL THEN 0 ELSE 1 END "
                        "FROM MA_MODELOS ORDER BY TIPO_REG, NOMBRE, SECUENCIA";

// What the screen shows: header, state line, totals and every line of the grid.
QStringList pantalla(PantallaDePrueba &t)
{
    QStringList r{t.subdiario->Text() + '|' + t.nombre->Text() + '|' + t.p->Label2->text(), t.p->lblEstado->text(),
                  t.p->txtTotal[0]->text() + '|' + t.p->txtTotal[1]->text()};
    for (int f = 1; f < t.grilla->Rows(); ++f) {
        QStringList celdas;
        for (int c = 0; c < t.grilla->Cols(); ++c)
            celdas << t.grilla->TextMatrix(f, c);
        r << celdas.join('|');
    }
    return r;
}

// A lookup window's captions and rows.
QStringList lista(QDialog &v)
{
    auto *l = v.findChild<ListaFiltrable *>();
    EXPECT_NE(l, nullptr) << v.windowTitle().toStdString();
    if (!l)
        return {"sin lista"};
    const ModeloFilas &m = *l->modelo();
    QStringList titulos;
    for (int c = 0; c < m.columnCount(); ++c)
        titulos << m.titulo(c);
    QStringList r{v.windowTitle(), titulos.join('|')};
    for (int f = 0; f < m.rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < m.columnCount(); ++c)
            celdas << m.texto(f, c).trimmed();
        r << celdas.join('|');
    }
    return r;
}

// A window's table (the replacement's and the import's previews).
QStringList tabla(QDialog &v)
{
    QStringList r;
    for (auto *l : v.findChildren<QLabel *>())
        if (!l->text().isEmpty())
            r << l->text();
    auto *t = v.findChild<QTableWidget *>();
    EXPECT_NE(t, nullptr) << v.windowTitle().toStdString();
    for (int f = 0; t && f < t->rowCount(); ++f) {
        QStringList celdas;
        for (int c = 0; c < t->columnCount(); ++c)
            celdas << (t->item(f, c) ? t->item(f, c)->text() : QString());
        r << celdas.join('|');
    }
    return r;
}

// Opens the lookup of the focused field with F7, notes its rows, then picks
// the row that `elige` finds (Escape when empty).
QStringList consulta(PantallaDePrueba &t, const QString &elige, const std::function<void(QDialog &, QStringList &)> &antes = {})
{
    QStringList r;
    AlAbrirse al([&](QDialog &v) {
        r << lista(v);
        if (antes)
            antes(v, r);
        if (elige.isEmpty()) {
            Tecla(v, Qt::Key_Escape);
            return;
        }
        Teclea(v, elige);
        Tecla(v, Qt::Key_Return);
    });
    t.tecla(Qt::Key_F7);
    EXPECT_TRUE(al.seAbrio());
    return r;
}

// Where the reserved accounts show.
enum class Reservadas {
    Ninguna,     // nowhere
    DelPlan,     // read from the chart: the administrator sees them, the other user does not
    DeLosModelos // stored in templates: both see them, and only the chart's data of them differs
};

// The reserved accounts' codes, read from the chart itself.
const QStringList &reservadas()
{
    static const QStringList codigos = [] {
        PantallaDePrueba t;
        QStringList r;
        for (const QString &codigo : t.filas("SELECT CODIGO FROM MA_CUENTAS WHERE Reservada <> 0"))
            r << codigo.trimmed();
        return r;
    }();
    return codigos;
}

QStringList sinReservadas(const QStringList &lineas)
{
    QStringList r;
    for (const QString &l : lineas)
        if (std::none_of(reservadas().begin(), reservadas().end(), [&](const QString &c) { return l.contains(c); }))
            r << l;
    return r;
}

struct Caso {
    const char *nombre;
    // Drives the screen as the user would; answers what the user saw.
    std::function<QStringList(PantallaDePrueba &)> hace;
    Reservadas reservadas = Reservadas::Ninguna;
};

std::ostream &operator<<(std::ostream &os, const Caso &c) { return os << c.nombre; }

const Caso Casos[] = {
    {"Inicio", [](PantallaDePrueba &t) { return pantalla(t); }},
    {"Subdiario",
     [](PantallaDePrueba &t) {
         t.escribe("su");
         return pantalla(t);
     }},
    {"CargaUnModelo",
     [](PantallaDePrueba &t) {
         t.escribe("CP");
         t.escribe("SERVICIO DE ENERGIA");
         return pantalla(t);
     }},
    {"CargaUnModeloConCuentasReservadas",
     [](PantallaDePrueba &t) {
         t.escribe("SU");
         t.escribe("HONORARIOS DIRECTORIO");
         return pantalla(t);
     },
     Reservadas::DeLosModelos},
    {"GrabaUnModeloNuevo",
     [](PantallaDePrueba &t) {
         t.escribe("VT");
         t.escribe("VENTA DE PRUEBA");
         t.escribe("caja");
         t.escribe("8");
         t.escribe("100,5");
         t.escribe("vtas");
         t.escribe("2");
         t.tecla(Qt::Key_Return);
         t.escribe("100,50");
         QStringList r = pantalla(t);
         t.tecla(Qt::Key_F5);
         return r << pantalla(t);
     }},
    {"GrabaUnModeloCambiado",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("PAGO ALQUILER");
         t.tecla(Qt::Key_Return); // account
         t.tecla(Qt::Key_Return); // check digit
         t.escribe("500000");
         t.tecla(Qt::Key_F5);
         return pantalla(t);
     }},
    {"SaldaYDeshace",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("COBRANZA CLIENTE");
         t.escribe("1101010010001");
         t.escribe("8");
         t.escribe("75");
         t.tecla(Qt::Key_F4); // on line 2, which has an account and no amount
         QStringList r = pantalla(t);
         t.tecla(Qt::Key_Z, Qt::ControlModifier);
         return r << pantalla(t);
     }},
    {"BorraUnModelo",
     [](PantallaDePrueba &t) {
         t.escribe("SU");
         t.escribe("HONORARIOS DIRECTORIO");
         t.dialogs.respuestas = {Msg::Yes, Msg::Yes};
         t.tecla(Qt::Key_F6);
         return pantalla(t);
     }},
    {"CancelaYEmpiezaOtro",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("RETIRO CAJA FUERTE");
         t.dialogs.respuestas = {Msg::Yes};
         t.tecla(Qt::Key_F11);
         QStringList r = pantalla(t);
         t.escribe("CJ");
         t.tecla(Qt::Key_F3);
         return r << pantalla(t);
     }},
    {"ListadoDeUnSubdiario",
     [](PantallaDePrueba &t) {
         QStringList r;
         for (const char *subdiario : {"VT", "SU", "CJ", "CP"}) {
             t.subdiario->setText(subdiario);
             AlAbrirse al([&](QDialog &d) {
                 auto *v = qobject_cast<FrmPlanilla *>(&d);
                 EXPECT_NE(v, nullptr);
                 r << d.windowTitle();
                 for (const QStringList &fila : v ? v->filasMostradas() : QList<QStringList>())
                     r << fila.join('|');
                 Tecla(d, Qt::Key_Escape);
             });
             t.tecla(Qt::Key_F9);
             EXPECT_TRUE(al.seAbrio()) << subdiario;
         }
         return r;
     },
     Reservadas::DelPlan},
    {"ConsultasDeSubdiarioYNombre",
     [](PantallaDePrueba &t) {
         QStringList r = consulta(t, "cj");
         r << consulta(t, "PAGO");
         return r << pantalla(t);
     }},
    {"ConsultasDeCuentaYDigito",
     [](PantallaDePrueba &t) {
         t.escribe("SU");
         t.escribe("CONSULTADO");
         // Narrowed to the sub-journal's ranges, then (F6) every account.
         QStringList r = consulta(t, "5301010010001", [](QDialog &v, QStringList &r) {
             Tecla(v, Qt::Key_F6);
             r << lista(v);
         });
         r << consulta(t, "5301010010001");
         return r << pantalla(t);
     },
     Reservadas::DelPlan},
    {"UsosDeUnaCuenta",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("PAGO ALQUILER");
         t.tecla(Qt::Key_Down);
         QStringList r;
         AlAbrirse al([&](QDialog &v) {
             r << lista(v);
             Teclea(v, "REPO");
             Tecla(v, Qt::Key_Return);
         });
         t.tecla(Qt::Key_F10);
         EXPECT_TRUE(al.seAbrio());
         return r << pantalla(t);
     }},
    {"CopiaUnModelo",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("PAGO ALQUILER");
         VentanasEnOrden ventanas({[](QDialog &v) {
             Teclea(v, "ALQUILER COPIADO");
             Tecla(v, Qt::Key_Return);
         }});
         t.tecla(Qt::Key_F2);
         EXPECT_EQ(ventanas.abiertas(), 1);
         return pantalla(t);
     }},
    {"ReemplazaUnaCuenta",
     [](PantallaDePrueba &t) {
         t.escribe("CJ");
         t.escribe("PAGO ALQUILER");
         QStringList r;
         VentanasEnOrden ventanas({[](QDialog &v) {
                                       for (const auto &[caja, texto] : {std::pair{"CuentaActual", "caja"},
                                                                         std::pair{"CuentaNueva", "CAJAVTA"},
                                                                         std::pair{"DigitoNuevo", "6"}}) {
                                           v.findChild<QLineEdit *>(caja)->setFocus();
                                           Teclea(v, texto);
                                       }
                                       Tecla(v, Qt::Key_Return);
                                   },
                                   [&](QDialog &v) {
                                       r << tabla(v);
                                       Tecla(v, Qt::Key_Return);
                                   }});
         t.tecla(Qt::Key_R, Qt::ControlModifier);
         EXPECT_EQ(ventanas.abiertas(), 2);
         return r << pantalla(t);
     }},
    {"ExportaEImporta",
     [](PantallaDePrueba &t) {
         // Every template out, then back in with other amounts, each replaced;
         // the lines of reserved accounts stay out: only an administrator
         // may bring them in.
         const QString archivo = t.dir.filePath("modelos.csv");
         QStringList r;
         {
             VentanasEnOrden ventanas({eligeArchivo(archivo)});
             t.tecla(Qt::Key_E, Qt::ControlModifier);
             EXPECT_EQ(ventanas.abiertas(), 1);
         }
         const QStringList exportado = QString::fromUtf8(contenidoDe(archivo)).split("\r\n");
         r << exportado;
         escribeArchivo(archivo, sinReservadas(exportado).join("\r\n").replace(";0,00;", ";1,00;").toUtf8());
         VentanasEnOrden ventanas({eligeArchivo(archivo), [&](QDialog &v) {
                                       Tecla(v, Qt::Key_R, Qt::AltModifier);
                                       r << tabla(v);
                                       Tecla(v, Qt::Key_Return);
                                   }});
         t.tecla(Qt::Key_I, Qt::ControlModifier);
         EXPECT_EQ(ventanas.abiertas(), 2);
         return r << pantalla(t);
     },
     Reservadas::DeLosModelos},
};

// What one user saw and what the database holds afterwards.
struct Visto {
    QStringList vista;
    QStringList preguntas; // text and buttons of every box
    QStringList fallos;    // the boxes that told a failure
    QStringList modelos;
    qsizetype lineasDelLog = 0;
};

Visto corre(const Caso &c, const QString &usuario)
{
    PantallaDePrueba t(ConReservadas, usuario);
    EXPECT_EQ(t.db.gEsAdmin, usuario == "admin");
    Visto v;
    // Each run has a folder of its own.
    const auto sinCarpeta = [&](QString texto) { return texto.replace(t.dir.path(), "<carpeta>"); };
    for (const QString &linea : c.hace(t))
        v.vista << sinCarpeta(linea);
    for (const auto &p : t.dialogs.preguntas) {
        const QString caja = sinCarpeta(p.prompt) + " [" + p.title + ", " + QString::number(p.botones) + ']';
        v.preguntas << caja;
        // A failure is told with the critical icon (a question, "really delete?", may have it too).
        const bool pregunta = Msg::buttonSet(p.botones) == Msg::YesNo;
        if ((Msg::icon(p.botones) == Msg::Critical && !pregunta) || Msg::buttonSet(p.botones) == Msg::AbortRetryIgnore)
            v.fallos << caja;
    }
    v.modelos = t.filas(Modelos);
    // The replacement and the import note what they changed: as many lines for either user.
    v.lineasDelLog = t.lineasDelLog().size();
    return v;
}

class NoAdministradorTest : public ::testing::TestWithParam<Caso> {};
} // namespace

TEST_P(NoAdministradorTest, SeesWhatAnAdministratorSeesLessTheReservedAccounts)
{
    const Caso &c = GetParam();
    ASSERT_FALSE(reservadas().isEmpty());
    const Visto admin = corre(c, "admin");
    const Visto operador = corre(c, "operador");
    EXPECT_EQ(admin.fallos, QStringList());
    EXPECT_EQ(operador.fallos, QStringList());
    ASSERT_FALSE(admin.vista.isEmpty());
    const QStringList deAdmin = sinReservadas(admin.vista), deOperador = sinReservadas(operador.vista);
    switch (c.reservadas) {
    case Reservadas::Ninguna:
        EXPECT_EQ(deAdmin, admin.vista);
        EXPECT_EQ(operador.vista, admin.vista);
        break;
    case Reservadas::DelPlan:
        EXPECT_NE(deAdmin, admin.vista);
        EXPECT_EQ(deOperador, operador.vista);
        EXPECT_EQ(deOperador, deAdmin);
        break;
    case Reservadas::DeLosModelos:
        EXPECT_NE(deAdmin, admin.vista);
        EXPECT_EQ(operador.vista.size() - deOperador.size(), admin.vista.size() - deAdmin.size());
        EXPECT_EQ(deOperador, deAdmin);
        break;
    }
    EXPECT_EQ(operador.preguntas, admin.preguntas);
    EXPECT_EQ(operador.modelos, admin.modelos);
    EXPECT_EQ(operador.lineasDelLog, admin.lineasDelLog);
}

INSTANTIATE_TEST_SUITE_P(Comandos, NoAdministradorTest, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return std::string(info.param.nombre); });
