/*
 * Pins the behaviour of Utilidades: text conversion of values, text cleanup, numeric parsing into
 * Moneda ten-thousandths and 32-bit integers, SQL date literals per dialect, folder paths, the
 * error dialog and the wait cursor. Locale-sensitive cases run once under Spanish and once under
 * the C locale through ConLocale. ConLocale restores the default locale when its scope ends, so
 * cases cannot leak into one another. ScriptedDialogs records each question and answers from a
 * preset list. The wait-cursor fixture empties the override cursor stack after every test.
 */
#include "ScriptedDialogs.h"
#include "Utilidades.h"
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Runs a block under a default locale and puts the previous one back.
class ConLocale {
public:
    // The current default is captured before setDefault replaces it.
    explicit ConLocale(const QLocale &locale) : anterior_(QLocale()) { QLocale::setDefault(locale); }
    ~ConLocale() { QLocale::setDefault(anterior_); }

private:
    QLocale anterior_;
};

const QLocale Espanol(QLocale::Spanish, QLocale::Spain);
const QLocale LocaleC = QLocale::c();

// Builds a Moneda from ten-thousandths, so m(12345000) is 1234.5.
Moneda m(int64_t diezmilesimos) { return Moneda::deDiezmilesimos(diezmilesimos); }

} // namespace

// ---------------------------------------------------------------- ValorTexto

struct CasoValorTexto {
    const char *nombre;
    QVariant valor;
    QString espanol;
    QString c;
};

TEST(UtilidadesValorTexto, SegunTipoYLocale)
{
    const QDate dia(2024, 3, 5);
    // Amounts keep up to four decimals, drop trailing zeros and use no grouping: m(12345000) shows
    // as "1234,5" under Spanish and "1234.5" under C. Doubles are printed without an exponent.
    // Dates are dd/MM/yyyy in both locales and a midnight time is left out. true is "Verdadero"
    // whatever the locale, and a null value of any type gives an empty text.
    const std::vector<CasoValorTexto> casos = {
        {"invalido", QVariant(), "", ""},
        {"texto nulo", QVariant(QMetaType::fromType<QString>()), "", ""},
        {"fecha nula", QVariant(QMetaType::fromType<QDate>()), "", ""},
        {"texto con blancos", QVariant(QStringLiteral("  año ")), "  año ", "  año "},
        {"importe con decimales", QVariant::fromValue(m(12345000)), "1234,5", "1234.5"},
        {"importe negativo", QVariant::fromValue(m(-2500)), "-0,25", "-0.25"},
        {"importe entero", QVariant::fromValue(m(100000)), "10", "10"},
        {"importe de cuatro decimales", QVariant::fromValue(m(10001)), "1,0001", "1.0001"},
        {"importe millonario sin agrupar", QVariant::fromValue(m(12345678900000LL)), "1234567890",
         "1234567890"},
        {"doble", QVariant(0.1), "0,1", "0.1"},
        {"doble grande sin exponente", QVariant(1e20), "100000000000000000000", "100000000000000000000"},
        {"flotante", QVariant(2.5f), "2,5", "2.5"},
        {"entero", QVariant(42), "42", "42"},
        {"entero largo negativo", QVariant(qlonglong(-9000000000LL)), "-9000000000", "-9000000000"},
        {"fecha", QVariant(dia), "05/03/2024", "05/03/2024"},
        {"fecha y hora a medianoche", QVariant(QDateTime(dia, QTime(0, 0))), "05/03/2024", "05/03/2024"},
        {"fecha y hora", QVariant(QDateTime(dia, QTime(14, 7, 9))), "05/03/2024 14:07:09",
         "05/03/2024 14:07:09"},
        {"verdadero", QVariant(true), "Verdadero", "Verdadero"},
    };
    for (const auto &caso : casos) {
        {
            ConLocale es(Espanol);
            // The inner scope ends before the C block begins, so each call sees exactly one
            // locale.
            EXPECT_EQ(Utilidades::ValorTexto(caso.valor), caso.espanol) << caso.nombre << " (español)";
        }
        {
            ConLocale c(LocaleC);
            EXPECT_EQ(Utilidades::ValorTexto(caso.valor), caso.c) << caso.nombre << " (C)";
        }
    }
}

// ---------------------------------------------------------------- texts

TEST(UtilidadesTexto, EsNulo)
{
    // A text counts as null when it is empty or made only of NUL characters. A single space after
    // a NUL makes it non-null, and so does character 255.
    const struct {
        QString texto;
        bool nulo;
    } casos[] = {
        {"", true},
        {QString(3, QChar(0)), true},
        {QString(QChar(0)) + u' ', false},
        {" ", false},
        {"0", false},
        {QString(QChar(255)), false},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Utilidades::EsNulo(caso.texto), caso.nulo) << caso.texto.toStdString().size();
}

TEST(UtilidadesTexto, DepuraTextoQuitaLosCaracteresDados)
{
    const QChar cero(0), ff(255);
    // DepuraTexto removes every occurrence of c1 and of c2 and keeps the rest in order, spaces
    // included. An empty c2 removes only c1.
    const struct {
        QString texto, c1, c2, esperado;
    } casos[] = {
        {"@Server = X ", "=", {}, "@Server  X "},
        {"a=b==c", "=", {}, "abc"},
        {QString("1101") + cero + cero + ff, cero, ff, "1101"},
        {QString(cero) + "MA_CUENTAS" + ff + cero, cero, ff, "MA_CUENTAS"},
        {"2024-0001-15", "-", {}, "2024000115"},
        {"sin cambios", "=", {}, "sin cambios"},
        {"", "=", {}, ""},
        // The characters are fillers, matched exactly: the capital of ÿ stays.
        {QString("Ÿ") + ff, ff, {}, "Ÿ"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Utilidades::DepuraTexto(caso.texto, caso.c1, caso.c2), caso.esperado) << caso.texto.toStdString();
}

TEST(UtilidadesTexto, CambiaCaracterYReemplazaTextoIgnoranMayusculas)
{
    // Both functions must give the same result. The search ignores letter case, including accented
    // letters such as Á against á, while the replacement is inserted exactly as given. An empty
    // search text leaves the text unchanged.
    const struct {
        QString texto, buscar, poner, esperado;
    } casos[] = {
        {"CODIGO|DESCRIPCION|DV", "|", ",", "CODIGO,DESCRIPCION,DV"},
        {"1234,56", ",", ".", "1234.56"},
        {"ab*c*", "*", "%", "ab%c%"},
        {"SELECT * FROM V_MA_ARTICULOS", "V_MA_ARTICULOS", "VT_MA_ARTICULOS", "SELECT * FROM VT_MA_ARTICULOS"},
        {"select * from v_ma_articulos where x", "V_MA_ARTICULOS", "VT_MA_ARTICULOS",
         "select * from VT_MA_ARTICULOS where x"},
        {"Año AÑO año", "año", "ejercicio", "ejercicio ejercicio ejercicio"},
        {"ÁRBOL árbol", "á", "a", "aRBOL arbol"},
        {"nada que cambiar", "zz", "y", "nada que cambiar"},
        {"sin búsqueda", "", "x", "sin búsqueda"},
    };
    for (const auto &caso : casos) {
        EXPECT_EQ(Utilidades::ReemplazaTexto(caso.texto, caso.buscar, caso.poner), caso.esperado)
            << caso.texto.toStdString();
        EXPECT_EQ(Utilidades::CambiaCaracter(caso.texto, caso.buscar, caso.poner), caso.esperado)
            << caso.texto.toStdString();
    }
}

TEST(UtilidadesTexto, AjustaAnchoAlineaALaIzquierda)
{
    // AjustaAncho pads with spaces on the right or cuts the text to the width. An empty text stays
    // empty rather than being padded, a negative width returns the text untouched, and a width of
    // zero gives an empty text.
    const struct {
        QString texto;
        int ancho;
        QString esperado;
    } casos[] = {
        {"1", 4, "1   "},
        {"   1", 4, "   1"},
        {"", 4, ""},
        {"ABCD", 4, "ABCD"},
        {"ABCDEF", 4, "ABCD"},
        {"  x  ", -1, "  x  "},
        {"texto", 0, ""},
        {"1101010001", 15, "1101010001     "},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Utilidades::AjustaAncho(caso.texto, caso.ancho), caso.esperado)
            << caso.texto.toStdString() << " " << caso.ancho;
    // With the width left out, the text comes back unchanged.
    EXPECT_EQ(Utilidades::AjustaAncho(" a "), " a ");
}

TEST(UtilidadesTexto, CortaTexto)
{
    // CortaTexto keeps the first n characters, or the whole text when n exceeds its length.
    EXPECT_EQ(Utilidades::CortaTexto("ABC", 1), "A");
    EXPECT_EQ(Utilidades::CortaTexto("ABC", 5), "ABC");
    EXPECT_EQ(Utilidades::CortaTexto("ABC", 0), "");
    EXPECT_EQ(Utilidades::CortaTexto("", 1), "");
}

TEST(UtilidadesTexto, CuentaPalabras)
{
    // Words are separated only by spaces, tabs or line breaks. Brackets and commas do not split,
    // so "LEN(x)" is one word and "SUBSTRING(A, 1, 2)" is three.
    const struct {
        QString texto;
        int palabras;
    } casos[] = {
        {"", 0},
        {"   ", 0},
        {"LEN", 1},
        {"  LEN  ", 1},
        {"LEN(x)", 1},
        {"a b", 2},
        {" a  b\tc\r\nd ", 4},
        {"\n\t", 0},
        {"SUBSTRING(A, 1, 2)", 3},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Utilidades::CuentaPalabras(caso.texto), caso.palabras) << caso.texto.toStdString();
}

// ---------------------------------------------------------------- numbers

struct CasoNumero {
    QString texto;
    int64_t espanol; // ten-thousandths
    int64_t c;
};

TEST(UtilidadesNumeros, ValorNumeroLeeElPrefijoNumerico)
{
    // ValorNumero reads the numeric prefix and ignores the rest. Under Spanish both the comma and
    // the point start the decimals, so "1.234,5" stops at the comma and gives 1.234, that is
    // 12340. Under C the comma ends the number, so "-12,3456789" gives -12. Rounding to four
    // decimals goes half away from zero: "-12.34565" is -123456.5 ten-thousandths, giving -123457,
    // and "0.00005" gives 1. A sign followed by a space reads as 0.
    const CasoNumero casos[] = {
        {"1234,5", 12345000, 10000 * 1234},
        {"1234.5", 12345000, 12345000},
        {"   -12,3456789", -123457, -120000},
        {"-12.34565", -123457, -123457},
        {"+7", 70000, 70000},
        {"12abc", 120000, 120000},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"- 5", 0, 0},
        {",5", 5000, 0},
        {".5", 5000, 5000},
        {"5.", 50000, 50000},
        {"1.234,5", 12340, 12340},
        {"0,00004", 0, 0},
        {"0.00005", 1, 1},
        {"922337203685477", 9223372036854770000LL, 9223372036854770000LL},
    };
    for (const auto &caso : casos) {
        {
            ConLocale es(Espanol);
            EXPECT_EQ(Utilidades::ValorNumero(caso.texto).diezmilesimos(), caso.espanol)
                << caso.texto.toStdString() << " (español)";
        }
        {
            ConLocale c(LocaleC);
            EXPECT_EQ(Utilidades::ValorNumero(caso.texto).diezmilesimos(), caso.c)
                << caso.texto.toStdString() << " (C)";
        }
    }
}

TEST(UtilidadesNumeros, ValorNumeroFueraDeRangoEsDesbordamiento)
{
    try {
        // Twenty nines exceed the 64-bit range of ten-thousandths, so the call throws AppError
        // with Desbordamiento.
        Utilidades::ValorNumero("99999999999999999999");
        // Reached only when no exception was thrown.
        FAIL() << "no falló";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, Utilidades::Desbordamiento);
    }
}

TEST(UtilidadesNumeros, ValorNumeroDoble)
{
    ConLocale es(Espanol);
    // The double reader also takes a numeric prefix with either separator under Spanish, but it
    // reads no exponent: "1e3" stops at the "e" and gives 1.
    EXPECT_DOUBLE_EQ(Utilidades::ValorNumeroDoble(" 12,75 cm"), 12.75);
    EXPECT_DOUBLE_EQ(Utilidades::ValorNumeroDoble("-0.5"), -0.5);
    EXPECT_DOUBLE_EQ(Utilidades::ValorNumeroDoble("1e3"), 1.0);
    EXPECT_DOUBLE_EQ(Utilidades::ValorNumeroDoble("x"), 0.0);
}

TEST(UtilidadesNumeros, ValorEnteroRedondeaMitadesAlPar)
{
    // ValorEntero rounds exact halves to the even neighbour: "2.5" gives 2, "3.5" gives 4 and
    // "-2.5" gives -2, while "2.50001" goes up to 3. Under C the comma ends the number, so "2,7"
    // is 2 there but 3 under Spanish. "2147483646.5" rounds to the even 2147483646 and stays in
    // range.
    const struct {
        QString texto;
        qint32 espanol;
        qint32 c;
    } casos[] = {
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"2.50001", 3, 3},
        {"2.49999", 2, 2},
        {"-2.5", -2, -2},
        {"-3.5", -4, -4},
        {"-2.6", -3, -3},
        {"2,7", 3, 2},
        {"2,5", 2, 2},
        {" 12abc", 12, 12},
        {".6", 1, 1},
        {"0.5", 0, 0},
        {"1.5", 2, 2},
        {"", 0, 0},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"2147483646.5", 2147483646, 2147483646},
    };
    for (const auto &caso : casos) {
        {
            ConLocale es(Espanol);
            EXPECT_EQ(Utilidades::ValorEntero(caso.texto), caso.espanol) << caso.texto.toStdString() << " (español)";
        }
        {
            ConLocale c(LocaleC);
            EXPECT_EQ(Utilidades::ValorEntero(caso.texto), caso.c) << caso.texto.toStdString() << " (C)";
        }
    }
}

TEST(UtilidadesNumeros, ValorEnteroFueraDe32BitsEsDesbordamiento)
{
    // Each text lies outside the 32-bit range once rounded: "2147483647.5" rounds to the even
    // 2147483648, one past the maximum.
    for (const QString &texto : {QStringLiteral("2147483648"), QStringLiteral("-2147483649"),
                                 QStringLiteral("2147483647.5"), QStringLiteral("99999999999999999999")}) {
        try {
            Utilidades::ValorEntero(texto);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so every text in the loop is
            // still checked.
            ADD_FAILURE() << texto.toStdString() << " no falló";
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, Utilidades::Desbordamiento) << texto.toStdString();
        }
    }
}

// ---------------------------------------------------------------- dates and folders

TEST(UtilidadesFechaSQL, LiteralSegunLaBaseDeDatos)
{
    const QDate dia(2005, 3, 25);
    const QDateTime conHora(dia, QTime(9, 5, 7));
    const QDateTime medianoche(dia, QTime(0, 0));
    using D = Ado::Dialecto;
    // SQL Server takes 'yyyyMMdd' with an optional ' HH:mm:ss'. Oracle takes a TO_DATE call with a
    // matching format mask, and the embedded database takes 'yyyy-MM-dd'. A midnight time drops
    // the time part, and an invalid date becomes an unquoted NULL.
    const struct {
        QDateTime fecha;
        D dialecto;
        QString esperado;
    } casos[] = {
        {medianoche, D::SqlServer, "'20050325'"},
        {conHora, D::SqlServer, "'20050325 09:05:07'"},
        {medianoche, D::Oracle, "TO_DATE('25/03/2005','DD/MM/YYYY')"},
        {conHora, D::Oracle, "TO_DATE('25/03/2005 09:05:07','DD/MM/YYYY HH24:MI:SS')"},
        {medianoche, D::Embebido, "'2005-03-25'"},
        {conHora, D::Embebido, "'2005-03-25 09:05:07'"},
        {QDateTime(), D::SqlServer, "NULL"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(Utilidades::FechaSQL(caso.fecha, caso.dialecto), caso.esperado) << caso.esperado.toStdString();

    // The QDate overloads give the same literals as a midnight QDateTime.
    EXPECT_EQ(Utilidades::FechaSQL(dia, D::SqlServer), "'20050325'");
    EXPECT_EQ(Utilidades::FechaSQL(dia, D::Oracle), "TO_DATE('25/03/2005','DD/MM/YYYY')");
    EXPECT_EQ(Utilidades::FechaSQL(dia, D::Embebido), "'2005-03-25'");
    EXPECT_EQ(Utilidades::FechaSQL(QDate(), D::Embebido), "NULL");
}

TEST(UtilidadesFechaSQL, NoDependeDelLocale)
{
    const QDateTime conHora(QDate(2005, 12, 1), QTime(23, 59, 0));
    QString enC, enEspanol;
    {
        ConLocale c(LocaleC);
        enC = Utilidades::FechaSQL(conHora, Ado::Dialecto::SqlServer);
    }
    {
        ConLocale es(Espanol);
        enEspanol = Utilidades::FechaSQL(conHora, Ado::Dialecto::SqlServer);
    }
    EXPECT_EQ(enC, "'20051201 23:59:00'");
    // The literal must not change with the default locale.
    EXPECT_EQ(enEspanol, enC);
}

TEST(UtilidadesCarpetas, CarpetaConBarraNoDuplicaElSeparador)
{
    const QString sep = QDir::separator();
    EXPECT_EQ(Utilidades::CarpetaConBarra("/opt/suite"), "/opt/suite" + sep);
    EXPECT_EQ(Utilidades::CarpetaConBarra("/opt/suite" + sep), "/opt/suite" + sep);
    // A trailing '/' already counts as a separator, so no second one is added.
    EXPECT_EQ(Utilidades::CarpetaConBarra("/opt/suite/"), "/opt/suite/");
    EXPECT_EQ(Utilidades::CarpetaConBarra("/"), "/");
    // An empty folder stays empty instead of becoming a bare separator, so appending a file name
    // leaves a plain relative name.
    EXPECT_EQ(Utilidades::CarpetaConBarra(""), "");
    EXPECT_EQ(Utilidades::CarpetaConBarra("/opt/suite") + "QL000p.INI", "/opt/suite" + sep + "QL000p.INI");
}

// ---------------------------------------------------------------- error dialog and wait cursor

TEST(UtilidadesMuestraError, MuestraNumeroDescripcionYRutinaYDevuelveLaRespuesta)
{
    ScriptedDialogs dialogos;
    // Answers are used in order, one per question.
    dialogos.respuestas = {Msg::Retry, Msg::Ignore};
    Utilidades u(dialogos);
    const AppError error(3021, QStringLiteral("  No hay registro actual.  "));

    EXPECT_EQ(u.MuestraError(error, QStringLiteral("AsignarDatos")), Msg::Retry);
    EXPECT_EQ(u.MuestraError(error, QStringLiteral("Cfg")), Msg::Ignore);
    // Once the list is used up, the scripted dialog answers Abort.
    EXPECT_EQ(u.MuestraError(error, QStringLiteral("Unload")), Msg::Abort); // out of script

    ASSERT_EQ(dialogos.preguntas.size(), 3);
    const auto &p = dialogos.preguntas[0];
    // The description is trimmed and the routine follows after a blank line. The title names the
    // routine as well.
    EXPECT_EQ(p.prompt, QStringLiteral("Se ha producido el error N° 3021:\nNo hay registro actual.\n\nRutina: AsignarDatos"));
    EXPECT_EQ(p.title, QStringLiteral("Error en AsignarDatos"));
    EXPECT_EQ(p.botones, Msg::AbortRetryIgnore | Msg::Critical);
    // The combined flags are also pinned as the plain number 18, so a change to either enum value
    // fails here.
    EXPECT_EQ(p.botones, 18);
    EXPECT_FALSE(p.esInputBox);
    EXPECT_TRUE(dialogos.preguntas[1].prompt.endsWith(QStringLiteral("Rutina: Cfg")));
}

TEST(UtilidadesMuestraError, NumeroNegativoDelProveedor)
{
    ScriptedDialogs dialogos;
    Utilidades u(dialogos);
    // With an empty routine, the prompt ends after the description with no Rutina line and the
    // title is just "Error". The negative number is shown with its sign.
    u.MuestraError(AppError(AppError::ProviderFailure, QStringLiteral("Falla")), QString());
    ASSERT_EQ(dialogos.preguntas.size(), 1);
    EXPECT_EQ(dialogos.preguntas[0].prompt, QStringLiteral("Se ha producido el error N° -2147467259:\nFalla"));
    EXPECT_EQ(dialogos.preguntas[0].title, QStringLiteral("Error"));
}

class UtilidadesEspera : public ::testing::Test {
protected:
    // Runs after each test, even a failing one. It first lets the instance drop its own wait
    // cursor, then pops anything left on the override stack, so the next test starts with no
    // override cursor.
    void TearDown() override
    {
        u.IndicaEspera(false);
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }
    ScriptedDialogs dialogos;
    Utilidades u{dialogos};
};

TEST_F(UtilidadesEspera, PonerYQuitarQuedaEquilibrado)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    u.IndicaEspera(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // A second request while waiting pushes no further cursor, so one IndicaEspera(false) clears
    // it.
    u.IndicaEspera(true); // does not stack
    u.IndicaEspera(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(UtilidadesEspera, OtraInstanciaQuitaLaEspera)
{
    Utilidades otra(dialogos);
    u.IndicaEspera(true);
    // The waiting state is shared between Utilidades instances, so one instance can end a wait
    // another began.
    otra.IndicaEspera(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(UtilidadesEspera, QuitarSinEsperaNoTocaElCursorAjeno)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    // With no wait active, IndicaEspera(false) must leave a cursor pushed by other code in place.
    u.IndicaEspera(false);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
}
