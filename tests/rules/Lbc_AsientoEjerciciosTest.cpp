// Creation of the rules object, fiscal years, periods and operative dates.
#include "BaseAsientos.h"
#include "Dialogs.h"
#include "Recordset.h"

namespace {
// The notice given by both ValidaEstadoPeriodoActual and EjercicioRango when no year row is found.
const QString kSinEjercicios = QStringLiteral("No se han creado Ejercicios!!!\rPara crear un Ejercicio debe hacerlo "
                                              "desde la configuración del sistema");

using EjerciciosTest = BaseAsientos;
} // namespace

// Creation reads PERIODO as a number. Blanks are trimmed and a fraction rounds half to even:
// 2024.5 gives 2024 and 2025,5 gives 2026. A missing, empty or non-numeric value throws AppError
// 13 and 70000 throws 6, each with a description naming the current year.
TEST_F(EjerciciosTest, CreationReadsTheCurrentYearOrRefusesWhatIsNoYear)
{
    const struct {
        const char *valor; // nullptr: the key is missing
        int periodo;       // 0: creation fails
        long error;
    } casos[] = {
        {"2024", 2024, 0},  {" 2025 ", 2025, 0}, {"2024.5", 2024, 0}, {"2025,5", 2026, 0}, // halves to even
        {nullptr, 0, 13},   {"", 0, 13},         {"abc", 0, 13},      {"2024abc", 0, 13},
        {"70000", 0, 6},
    };
    for (const auto &c : casos) {
        ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'PERIODO'"));
        if (c.valor)
            configura(QStringLiteral("PERIODO"), QString::fromUtf8(c.valor));
        if (c.periodo) {
            EXPECT_EQ(reglas()->Periodo(), c.periodo) << c.valor;
            continue;
        }
        try {
            // The constructor itself throws, so no object comes back here.
            reglas();
            ADD_FAILURE() << "se creó con PERIODO " << (c.valor ? c.valor : "(sin clave)");
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, c.error) << c.valor;
            EXPECT_TRUE(e.Description.contains(QStringLiteral("ejercicio actual"))) << e.Description.toStdString();
        }
    }
}

// The state comes from the year's MV_EJERCICIOS row. Cerrado sets the closing flag and Cancelacion
// the cancellation flag, each with its message. An open year is valid only if the year before has
// Cerrado: 2021 passes after 2020, but 2024 fails after 2023, whose Cerrado is 0. A year with no
// row is valid.
TEST_F(EjerciciosTest, EstadoDelPeriodoActualPorEjercicio)
{
    const struct {
        const char *periodo;
        bool valido;
        const char *mensaje;
        bool cierre;
        bool cancelacion;
    } casos[] = {
        {"2019", true, "", false, false}, // the first year, open: nothing before it
        {"2020", false, "El Periodo tiene realizado el Cierre y la Cancelacion de saldos de cuentas de resultados", true,
         true},
        {"2021", true, "", false, false}, // the year before is closed
        {"2022", false, "El Periodo tiene realizado el Cierre de libros contables ", true, false},
        {"2023", false, "El Periodo tiene realizada la Cancelacion de saldos de cuentas de resultados", false, true},
        {"2024", false, "El Periodo anterior (2023) no tiene realizado el cierre", false, false},
        {"2030", true, "", false, false}, // a configured year without its row
    };
    for (const auto &c : casos) {
        configura(QStringLiteral("PERIODO"), QString::fromUtf8(c.periodo));
        auto r = reglas();
        QString mensaje;
        // Each flag starts opposite to the expected value, so a match proves the call wrote it.
        bool cierre = !c.cierre, cancelacion = !c.cancelacion, noCreado = false;
        EXPECT_EQ(r->ValidaEstadoPeriodoActual(mensaje, &cierre, &cancelacion, &noCreado), c.valido) << c.periodo;
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje)) << c.periodo;
        // 2030 has no row, so its flags are not checked.
        if (QString::fromUtf8(c.periodo) != QLatin1String("2030")) {
            EXPECT_EQ(cierre, c.cierre) << c.periodo;
            EXPECT_EQ(cancelacion, c.cancelacion) << c.periodo;
        }
        EXPECT_FALSE(noCreado) << c.periodo;
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// With no years, the state is refused with the no-years notice and noCreado set. The other queries
// answer as free: FechaHastaUltimoPeriodo gives 30/12/1899, any range passes even when its ends
// are not dates, and the previous year counts as closed.
TEST_F(EjerciciosTest, SinEjerciciosNadaSeValidaYLosRangosSonLibres)
{
    ejecuta(QStringLiteral("DELETE FROM MV_EJERCICIOS"));
    auto r = reglas();
    QString mensaje;
    bool noCreado = false;
    EXPECT_FALSE(r->ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, &noCreado));
    EXPECT_EQ(mensaje, kSinEjercicios);
    EXPECT_TRUE(noCreado);
    QString sinFlags;
    EXPECT_FALSE(r->ValidaEstadoPeriodoActual(sinFlags)); // the flags are optional
    EXPECT_EQ(sinFlags, kSinEjercicios);

    EXPECT_EQ(r->FechaHastaUltimoPeriodo(), QDate(1899, 12, 30));
    EXPECT_TRUE(r->ValidaRangoFechaEjercicio("01/01/2024", "31/12/2024"));
    EXPECT_TRUE(r->ValidaRangoFechaEjercicio("no es fecha", "tampoco")); // nothing to compare them with
    QString anio = "-1";
    EXPECT_TRUE(r->EjercicioAnteriorCerrado(anio));
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// With MV_EJERCICIOS missing and no scripted answers, the call returns false, leaves the message
// empty and shows one error dialog under its name.
TEST_F(EjerciciosTest, UnFalloDelEstadoSeMuestraYSeguirEntraEnLaRamaProbada)
{
    ejecuta(QStringLiteral("DROP TABLE MV_EJERCICIOS"));
    auto r = reglas();
    {
        QString mensaje;
        EXPECT_FALSE(r->ValidaEstadoPeriodoActual(mensaje)); // out of script: every dialog leaves
        EXPECT_TRUE(mensaje.isEmpty());
        EXPECT_EQ(erroresEn("ValidaEstadoPeriodoActual"), 1);
    }
    {
        // Abort the data-access dialog, then go on twice: past the opening,
        // then past the emptiness test, which runs what it guards.
        dialogs.preguntas.clear();
        dialogs.respuestas = {Msg::Abort, Msg::Ignore, Msg::Ignore};
        QString mensaje;
        bool noCreado = false;
        EXPECT_FALSE(r->ValidaEstadoPeriodoActual(mensaje, nullptr, nullptr, &noCreado));
        EXPECT_EQ(mensaje, kSinEjercicios);
        EXPECT_TRUE(noCreado);
        EXPECT_EQ(erroresEn("ValidaEstadoPeriodoActual"), 2);
    }
    dialogs.preguntas.clear();
    // The missing table gives the same 30/12/1899 as an empty one, plus one error dialog.
    EXPECT_EQ(r->FechaHastaUltimoPeriodo(), QDate(1899, 12, 30));
    EXPECT_EQ(erroresEn("FechaHastaUltimoPeriodo"), 1);
}

// The year's first and last dates come back as dd/MM/yyyy, for the current year when none is
// given. A given year is trimmed and read as a number, so any text after it is ignored.
TEST_F(EjerciciosTest, RangoDeUnEjercicio)
{
    auto r = reglas();
    const struct {
        std::optional<QString> periodo;
        const char *desde;
        const char *hasta;
    } casos[] = {
        {std::nullopt, "01/01/2024", "31/12/2024"},
        {QStringLiteral("2022"), "01/01/2022", "31/12/2022"},
        {QStringLiteral(" 2021"), "01/01/2021", "31/12/2021"},
        // A year is read as a number: the rest never reaches the statement.
        {QStringLiteral("2022 OR PERIODO = 2019"), "01/01/2022", "31/12/2022"},
    };
    for (const auto &c : casos) {
        QString desde = "x", hasta = "x";
        r->EjercicioRango(desde, hasta, c.periodo);
        EXPECT_EQ(desde, QString::fromUtf8(c.desde)) << c.periodo.value_or("(actual)").toStdString();
        EXPECT_EQ(hasta, QString::fromUtf8(c.hasta));
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty());

    QString desde = "x", hasta = "x";
    // A year without a row empties both outputs and shows the no-years notice, OK only and
    // untitled.
    r->EjercicioRango(desde, hasta, QStringLiteral("2030"));
    EXPECT_TRUE(desde.isEmpty());
    EXPECT_TRUE(hasta.isEmpty());
    ASSERT_EQ(dialogs.preguntas.size(), 1);
    EXPECT_EQ(dialogs.preguntas[0].prompt, kSinEjercicios);
    EXPECT_EQ(dialogs.preguntas[0].botones, Msg::OkOnly);
    EXPECT_TRUE(dialogs.preguntas[0].title.isEmpty());
}

// A fresh rules object reads the latest year's end, so the 2025 row added here moves it to
// 30/06/2025.
TEST_F(EjerciciosTest, UltimaFechaDelUltimoEjercicio)
{
    EXPECT_EQ(reglas()->FechaHastaUltimoPeriodo(), QDate(2024, 12, 31));
    ejecuta(QStringLiteral("INSERT INTO MV_EJERCICIOS (PERIODO, [Fecha Desde], [fecha hasta]) "
                           "VALUES (2025, '2025-01-01', '2025-06-30')"));
    EXPECT_EQ(reglas()->FechaHastaUltimoPeriodo(), QDate(2025, 6, 30));
}

// A range is refused when either end falls within another year's dates, bounds included. The given
// year is excluded, compared as a number, so 2024.0 means 2024. Only the ends are checked, so 2018
// to 2031 is free; ISO dates are read too.
TEST_F(EjerciciosTest, RangoDeFechasFrenteALosOtrosEjercicios)
{
    auto r = reglas();
    const struct {
        const char *desde;
        const char *hasta;
        std::optional<QString> periodo;
        bool libre;
    } casos[] = {
        {"01/01/2026", "31/12/2026", std::nullopt, true},
        {"01/06/2024", "31/12/2026", std::nullopt, false},             // start inside 2024
        {"01/06/2024", "31/12/2026", QStringLiteral("2024"), true},    // ...its own year
        {"01/06/2024", "31/12/2026", QStringLiteral("2024.0"), true},  // compared as numbers
        {"01/01/2025", "01/01/2024", std::nullopt, false},             // a year's first day is inside it
        {"31/12/2023", "30/12/2024", QStringLiteral("2024"), false},   // a year's last day is inside it
        {"01/01/2018", "31/12/2031", std::nullopt, true},              // encloses every year, ends in none
        {"2024-01-01", "2024-12-31", QStringLiteral("2024"), true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ValidaRangoFechaEjercicio(c.desde, c.hasta, c.periodo), c.libre) << c.desde << " " << c.hasta;

    // An impossible date throws AppError 13 instead of answering.
    try {
        r->ValidaRangoFechaEjercicio("32/13/2024", "31/12/2024");
        ADD_FAILURE() << "una fecha imposible pasó";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, 13);
    }
}

// The year before counts as closed when it has Cerrado or Cierre set, or has no row. '-1' is
// replaced by the current year, 2024, whose previous year 2023 has Cierre. 'abc' is year 0, and
// '2025 OR 1=1' is read as 2025 but left as given.
TEST_F(EjerciciosTest, EjercicioAnteriorCerrado)
{
    auto r = reglas();
    const struct {
        const char *ejercicio;
        bool cerrado;
        const char *despues;
    } casos[] = {
        {"2025", false, "2025"}, // 2024: neither closed nor its closing entry
        {"2024", true, "2024"},  // 2023: the closing entry was made
        {"2023", true, "2023"},  // 2022: closed
        {"2020", false, "2020"}, // 2019: open
        {"2019", true, "2019"},  // nothing before
        {"-1", true, "2024"},    // the current year, given back
        {"abc", true, "abc"},    // no number: year 0, nothing before it
        {"2025 OR 1=1", false, "2025 OR 1=1"},
    };
    for (const auto &c : casos) {
        QString ejercicio = QString::fromUtf8(c.ejercicio);
        EXPECT_EQ(r->EjercicioAnteriorCerrado(ejercicio), c.cerrado) << c.ejercicio;
        EXPECT_EQ(ejercicio, QString::fromUtf8(c.despues));
    }
}

// Movements are outside when an entry of that year falls on or before desde or on or after hasta.
// The 05/03 entry counts against desde 05/03/2024, and the 31/12 adjustment against hasta
// 31/12/2024. 2022 has no entries.
TEST_F(EjerciciosTest, MovimientosFueraDelRango)
{
    auto r = reglas();
    const struct {
        const char *periodo;
        const char *desde;
        const char *hasta;
        bool fuera;
    } casos[] = {
        {"2024", "01/03/2024", "01/01/2025", false},
        {"2024", "05/03/2024", "01/01/2025", true}, // an entry on the first day counts as outside
        {"2024", "01/03/2024", "31/12/2024", true}, // the adjustment on the last day too
        {"2024", "01/04/2024", "01/01/2025", true}, // the March entries
        {"2023", "01/01/2023", "01/01/2024", false},
        {"2023", "16/03/2023", "01/01/2024", true},
        {"2022", "01/01/2022", "31/12/2022", false},
        {"2024' OR '1'='1", "01/03/2024", "01/01/2025", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ExistenMovFueraPeriodo(c.periodo, c.desde, c.hasta), c.fuera)
            << c.periodo << " " << c.desde << " " << c.hasta;
    EXPECT_TRUE(dialogs.preguntas.isEmpty());

    // A desde that is no date does not throw here; it answers false and shows one error dialog.
    EXPECT_FALSE(r->ExistenMovFueraPeriodo("2024", "no es fecha", "01/01/2025"));
    EXPECT_EQ(erroresEn("ExistenMovFueraPeriodo"), 1);
}

// FechaValidada reports through mensaje and hayError and returns an empty string in every case
// here. Blank and impossible dates get their own messages. A date must lie from FECHAOPERDESDE to
// FECHAOPERHASTA, 01/03 to 30/06/2024 inclusive, and a two-digit year is accepted.
TEST_F(EjerciciosTest, FechaOperativa)
{
    auto r = reglas();
    const struct {
        const char *campo;
        bool error;
        const char *mensaje;
    } casos[] = {
        {"", true, "Debe ingresar una fecha"},
        {"   ", true, "Debe ingresar una fecha"},
        {"31/02/2024", true, "La fecha ingresada no es correcta!!"},
        {"hola", true, "La fecha ingresada no es correcta!!"},
        {"01/03/2024", false, ""}, // the first operative date
        {"30/06/2024", false, ""}, // the last one
        {"15/04/24", false, ""},
        {"29/02/2024", true, "La fecha ingresada No es una Fecha Operativa posible!"},
        {"01/07/2024", true, "La fecha ingresada No es una Fecha Operativa posible!"},
    };
    for (const auto &c : casos) {
        QString mensaje;
        bool hayError = false;
        EXPECT_TRUE(r->FechaValidada(c.campo, mensaje, hayError).isEmpty());
        EXPECT_EQ(hayError, c.error) << c.campo;
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje)) << c.campo;
    }

    // An empty field is refused before the operative dates are read.
    lecturasCfg = 0;
    QString mensaje;
    bool hayError = false;
    r->FechaValidada("", mensaje, hayError);
    EXPECT_EQ(lecturasCfg, 0);

    // Operative dates that are no dates reach the caller.
    ejecuta(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'FECHAOPERHASTA'"));
    hayError = false;
    try {
        r->FechaValidada("15/04/2024", mensaje, hayError);
        ADD_FAILURE() << "sin fecha operativa final";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, 13);
    }
}

// UltimoAjuste reports the current year's adjustment entry: number 99 on 31/12/2024, with
// Ajuste_Hasta 202412.
TEST_F(EjerciciosTest, UltimoAjusteDelEjercicio)
{
    QString fecha = "x", periodo = "x";
    qint32 numero = -1;
    reglas()->UltimoAjuste(fecha, periodo, numero);
    EXPECT_EQ(fecha, "31/12/2024");
    EXPECT_EQ(periodo, "202412");
    EXPECT_EQ(numero, 99);

    // 2023 has no adjustment, so the previous call's outputs are cleared to empty strings and 0.
    configura("PERIODO", "2023");
    reglas()->UltimoAjuste(fecha, periodo, numero);
    EXPECT_TRUE(fecha.isEmpty());
    EXPECT_TRUE(periodo.isEmpty());
    EXPECT_EQ(numero, 0);
}
