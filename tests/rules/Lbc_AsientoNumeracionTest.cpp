// Entry numbers: the next number of a month and the forms of a number.
#include "BaseAsientos.h"
#include "Dialogs.h"

namespace {
using NumeracionTest = BaseAsientos;

// Answers the error dialog of the operation after putting the journal back,
// so that Retry finds it.
class DialogsQueReparan : public ScriptedDialogs {
public:
    // A one-shot repair step. MsgBox clears it after the first use, so a second failure falls
    // through to the scripted answers.
    std::function<void()> repara;
    // Only the operation's error dialog, and only while a repair is pending, is recorded, repaired
    // and answered with Retry. Every other dialog goes to ScriptedDialogs.
    int MsgBox(const QString &prompt, int botones, const QString &title) override
    {
        if (title == QLatin1String("Error en UltimoNumeroAsiento") && repara) {
            preguntas.append({prompt, title, botones, false});
            // The repair must run before Retry is returned, so that the retried statement finds
            // the table.
            repara();
            repara = nullptr;
            return Msg::Retry;
        }
        return ScriptedDialogs::MsgBox(prompt, botones, title);
    }
};
} // namespace

// Each row gives the month as text, an optional sub-journal and an optional period, with the
// expected next number. For example, month "3" with "VEN" gives 46, and a month with no entries
// gives 1.
TEST_F(NumeracionTest, SiguienteNumeroPorMesSubdiarioYEjercicio)
{
    auto r = reglas();
    // Sub-journal values that are absent, empty, blank or equal to this marker all count as one
    // group. So month 3 with entries 12 and 15 gives a next number of 16.
    const QString sinSubdiario = QString(QChar(0xFF)) + QStringLiteral("RS");
    const struct {
        const char *mes;
        std::optional<QString> subdiario;
        std::optional<QString> periodo;
        qint32 siguiente;
    } casos[] = {
        {"3", QStringLiteral("VEN"), std::nullopt, 46},
        {"03", QStringLiteral(" ven "), std::nullopt, 46}, // trimmed, case ignored
        {"4", QStringLiteral("VEN"), std::nullopt, 4},
        {"5", QStringLiteral("VEN"), std::nullopt, 1}, // the first entry of a month
        {"3", QStringLiteral("COM"), std::nullopt, 8},
        {"3", QStringLiteral("VEN"), QStringLiteral("2023"), 91},
        {"4", QStringLiteral("VEN"), QStringLiteral("2023"), 1},
        // No sub-journal: the entries of '' and CHAR(255)+'RS' (12 and 15).
        {"3", std::nullopt, std::nullopt, 16},
        {"3", QStringLiteral(""), std::nullopt, 16},
        {"3", QStringLiteral("   "), std::nullopt, 16},
        {"3", sinSubdiario, std::nullopt, 16},
        {"12", std::nullopt, std::nullopt, 100},
        // Values never alter the statement.
        {"3", QStringLiteral("VEN' OR '1'='1"), std::nullopt, 1},
        {"3 OR 1=1", QStringLiteral("VEN"), std::nullopt, 46},
        {"3", QStringLiteral("VEN"), QStringLiteral("2024' OR '1'='1"), 46},
        {"abc", QStringLiteral("VEN"), std::nullopt, 1},
    };
    // The message names the failing row, with "-" standing for an absent value.
    for (const auto &c : casos)
        EXPECT_EQ(r->UltimoNumeroAsiento(c.mes, c.subdiario, c.periodo), c.siguiente)
            << c.mes << " [" << c.subdiario.value_or("-").toStdString() << "] "
            << c.periodo.value_or("-").toStdString();
    // No row, not even the odd inputs, may raise a dialog.
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(NumeracionTest, ElSiguienteNumeroValeTambienParaQuienLeeSinonimos)
{
    // Not an administrator: the statement names the journal with "@ADMIN_",
    // which reaches the table itself and not its restricted synonym.
    ejecuta("UPDATE ta_usuarios SET Administrador = 0");
    // With the view dropped, only the table itself can answer the statement.
    ejecuta("DROP VIEW SS_MV_ASIENTOS");
    DB_Dll otra(dialogs);
    base.apunta(otra);
    otra.gUsuario = "contador";
    // The new connection writes to the same error log as db.
    otra.gLogErr = db.gLogErr;
    otra.OpenServerADODB();
    // Without this precondition, the test would not cover the path taken by users who are not
    // administrators.
    ASSERT_FALSE(otra.gEsAdmin);
    Lbc_Asiento r(otra, cfg(), sesion);
    EXPECT_EQ(r.UltimoNumeroAsiento("3", QStringLiteral("VEN")), 46);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

TEST_F(NumeracionTest, UnFalloDelSiguienteNumeroSeMuestraYReintentaLaSentencia)
{
    // Renaming the table makes the statement fail.
    ejecuta("ALTER TABLE MV_ASIENTOS RENAME TO MV_ASIENTOS_APARTE");
    auto r = reglas();
    // On failure the method returns 0, and exactly one error is counted under its name.
    EXPECT_EQ(r->UltimoNumeroAsiento("3", QStringLiteral("VEN")), 0);
    EXPECT_EQ(erroresEn("UltimoNumeroAsiento"), 1);

    DialogsQueReparan reparan;
    DB_Dll otra(reparan);
    base.apunta(otra);
    otra.gUsuario = "contador";
    otra.gLogErr = db.gLogErr;
    otra.OpenServerADODB();
    // The repair renames the table back through the new connection itself.
    reparan.repara = [&] {
        long n = 0;
        otra.gCnn.Execute("ALTER TABLE MV_ASIENTOS_APARTE RENAME TO MV_ASIENTOS", n);
    };
    Lbc_Asiento conReintento(otra, cfg(), sesion);
    EXPECT_EQ(conReintento.UltimoNumeroAsiento("3", QStringLiteral("VEN")), 46);
    // Only the error dialog is counted. A count of one means the first retry succeeded.
    int errores = 0;
    for (const auto &p : reparan.preguntas)
        errores += p.title == QLatin1String("Error en UltimoNumeroAsiento");
    EXPECT_EQ(errores, 1);
}

// The display form is the date's two-digit month, a dash, and the number zero-padded to seven
// digits. For example, 45 on 2024-03-15 gives "03-0000045". Text is trimmed first.
TEST_F(NumeracionTest, FormaDeMostrarUnNumero)
{
    auto r = reglas();
    const struct {
        QVariant numero;
        QDate fecha;
        const char *forma;
    } casos[] = {
        {45, QDate(2024, 3, 15), "03-0000045"},
        {QStringLiteral("45"), QDate(2024, 3, 1), "03-0000045"},
        {QStringLiteral(" 7 "), QDate(2024, 11, 30), "11-0000007"},
        {12345678, QDate(2024, 12, 31), "12-12345678"}, // more than seven digits: all of them
        {QVariant::fromValue(qint64(1)), QDate(2025, 1, 2), "01-0000001"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->FormatDisplayNroAsiento(c.numero, c.fecha), QString::fromUtf8(c.forma)) << c.forma;

    // Non-numeric text, a null value, text already in display form and an invalid date each throw
    // an AppError with Number 13.
    const struct {
        QVariant numero;
        QDate fecha;
    } malos[] = {
        {QStringLiteral("4A"), QDate(2024, 3, 1)},
        {QVariant(), QDate(2024, 3, 1)},
        {QStringLiteral("03-0000045"), QDate(2024, 3, 1)},
        {45, QDate()},
    };
    for (const auto &c : malos) {
        try {
            r->FormatDisplayNroAsiento(c.numero, c.fecha);
            ADD_FAILURE() << c.numero.toString().toStdString();
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, 13) << c.numero.toString().toStdString();
        }
    }
}

// Taking the number back drops the month and the leading zeros. Text with no month gives the
// number as it stands, and a part with no number gives "0".
TEST_F(NumeracionTest, NumeroDeUnaFormaMostrada)
{
    auto r = reglas();
    const struct {
        const char *forma;
        const char *numero;
    } casos[] = {
        {"03-0000045", "45"}, {"03-", "0"},       {"45", "45"},        {"0000045", "45"},
        {"03-00ABC", "0"},    {"03-0000045-7", "45"}, {"  03-  0000120", "120"},
    };
    for (const auto &c : casos) {
        QString forma = QString::fromUtf8(c.forma);
        EXPECT_EQ(r->FormatNroAsiento(forma), QString::fromUtf8(c.numero)) << c.forma;
        // The QString passed in must come back unchanged.
        EXPECT_EQ(forma, QString::fromUtf8(c.forma));
    }
}

// Typed text is turned into display form when it yields a two-digit month and a number. For
// example, "030000045" becomes "03-0000045" and " 11 - 7 " becomes "11-0000007". Text such as
// "45", "4-5" or "-" stays as typed.
TEST_F(NumeracionTest, NumeroTecleadoEnFormaMostrada)
{
    auto r = reglas();
    const struct {
        const char *tecleado;
        const char *forma;
    } casos[] = {
        {"030000045", "03-0000045"}, {"03-45", "03-0000045"}, {"03-0000045", "03-0000045"},
        {"45", "45"},                {"4-5", "4-5"},          {"-", "-"},
        {" 11 - 7 ", "11-0000007"},  {"03-4A", "03-0000004"}, {"12345678901", "12-345678901"},
    };
    for (const auto &c : casos) {
        QString tecleado = QString::fromUtf8(c.tecleado);
        EXPECT_EQ(r->FMTNroAsiento(tecleado), QString::fromUtf8(c.forma)) << c.tecleado;
    }
}

// The compact key is the month without its leading zero followed by the number without its leading
// zeros, so "03-0000045" gives "345". Type 3 returns a qint32, type 2 a qint16, and any other code
// or no code returns text.
TEST_F(NumeracionTest, ClaveCompactaDeUnNumero)
{
    auto r = reglas();
    const struct {
        const char *asiento;
        std::optional<int> tipo;
        std::optional<QString> separador;
        QVariant clave;
    } casos[] = {
        {"03-0000045", std::nullopt, std::nullopt, QStringLiteral("345")},
        {"12-0000123", std::nullopt, std::nullopt, QStringLiteral("12123")},
        {"12-0000123", 8, std::nullopt, QStringLiteral("12123")},
        {"12-0000123", 3, std::nullopt, QVariant(qint32(12123))},
        {"12-0000123", 2, std::nullopt, QVariant::fromValue(qint16(12123))},
        {"12-0000123", 5, std::nullopt, QStringLiteral("12123")}, // other codes: text
        {"03/0000045", std::nullopt, QStringLiteral("/"), QStringLiteral("345")},
        {"03-0000045", std::nullopt, QStringLiteral("/"), QStringLiteral("03-0000045")},
        {"345", std::nullopt, std::nullopt, QStringLiteral("345")},
        {"AB-CD", std::nullopt, std::nullopt, QStringLiteral("00")},
        {"", std::nullopt, std::nullopt, QStringLiteral("")},
    };
    for (const auto &c : casos) {
        QString asiento = QString::fromUtf8(c.asiento);
        const QVariant clave = r->EliminaCarNroAsiento(asiento, c.tipo, c.separador);
        EXPECT_EQ(clave, c.clave) << c.asiento << " tipo " << c.tipo.value_or(-1);
        EXPECT_EQ(clave.typeId(), c.clave.typeId()) << c.asiento << " tipo " << c.tipo.value_or(-1);
    }

    // Types 3 and 2 need a number that fits. Non-numeric or empty text throws 13, and a key too
    // large for the type throws 6. For example, "99-9999999" gives 999999999, too large for a
    // qint16.
    const struct {
        const char *asiento;
        int tipo;
        long error;
    } malos[] = {{"ABC", 3, 13}, {"", 3, 13}, {"99-9999999", 2, 6}, {"9999999999", 3, 6}};
    for (const auto &c : malos) {
        QString asiento = QString::fromUtf8(c.asiento);
        try {
            r->EliminaCarNroAsiento(asiento, c.tipo);
            ADD_FAILURE() << c.asiento;
        } catch (const AppError &e) {
            EXPECT_EQ(e.Number, c.error) << c.asiento;
        }
    }
}
