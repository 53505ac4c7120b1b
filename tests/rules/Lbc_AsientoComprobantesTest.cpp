// Vouchers and sub-journals.
#include "BaseAsientos.h"
#include "Dialogs.h"
#include "Recordset.h"

namespace {
using ComprobantesTest = BaseAsientos;

// Prefix of the Yes/No prompt that offers the next number; the tests append the voucher in
// FormatoComprobante's shape, such as 0001-00001235A.
const QString kNuevoNumero = QStringLiteral("El Comprobante Duplicado, el nuevo numero es: ");
} // namespace

// ValidaFechaSubdiario is expected false when the date falls inside a summary of the same
// sub-journal in the current year that is not Anulado, both ends included. VEN ID 15 covers 01/03
// to 31/03/2024, so 15/03 is refused. ID 20 (April) and COM ID 12 are reversed, so their dates are
// allowed. The sub-journal is trimmed and compared without case; a quoted text with SQL operators
// is taken as a literal name and matches nothing.
TEST_F(ComprobantesTest, FechaDelSubdiarioFrenteASusResumenes)
{
    auto r = reglas();
    const struct {
        const char *fecha;
        const char *subdiario;
        bool registrable;
    } casos[] = {
        {"15/03/2024", "VEN", false},  // inside a live summary
        {"01/03/2024", "VEN", false},  // its first day
        {"31/03/2024", "VEN", false},  // its last day
        {"15/04/2024", "VEN", true},   // inside a reversed summary
        {"15/05/2024", "VEN", true},   // no summary
        {"15/03/2024", "COM", true},   // the purchases summary of March was reversed
        {"15/05/2023", "VEN", true},   // a summary of another year
        {"15/03/2024", " ven ", false},
        {"15/03/2024", "VEN' OR '1'='1", true},
        {"no es fecha", "XXX", true},  // nothing to compare it with
        {"15/03/2024", "", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ValidaFechaSubdiario(c.fecha, c.subdiario), c.registrable) << c.fecha << " " << c.subdiario;

    // 'no es fecha' passes in the loop only because XXX has no summary to compare it with; against
    // VEN it throws AppError number 13.
    try {
        r->ValidaFechaSubdiario("no es fecha", "VEN");
        ADD_FAILURE() << "una fecha que no es fecha pasó";
    } catch (const AppError &e) {
        EXPECT_EQ(e.Number, 13);
    }
}

// Pairs come from MA_SUBDIARIOSCOMPROBANTES with blanks and case ignored on both sides, so 'fc'
// matches the stored 'FC  '. An unknown or empty sub-journal accepts nothing.
TEST_F(ComprobantesTest, TiposQueAceptaUnSubdiario)
{
    auto r = reglas();
    const struct {
        const char *subdiario;
        const char *tc;
        bool acepta;
    } casos[] = {
        {"VEN", "FACT", true}, {"VEN", "fc", true}, // a stored "FC  ", blanks and case ignored
        {" ven ", " fact ", true}, {"VEN", "FPRO", false}, {"COM", "FPRO", true},
        {"XXX", "FACT", false},    {"", "FACT", false},    {"VEN' OR '1'='1", "FACT", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ValidaSubdiarioTC(c.subdiario, c.tc), c.acepta) << c.subdiario << " " << c.tc;

    // ValidaTCRegistraciones is true when any sub-journal lists the type: FACT and FC through VEN,
    // FPRO through COM. RCEX is in no list.
    const struct {
        const char *tipo;
        bool vinculado;
    } tipos[] = {{"FACT", true}, {" fpro ", true}, {"FC", true}, {"RCEX", false}, {"", false}, {"X' OR '1'='1", false}};
    for (const auto &c : tipos)
        EXPECT_EQ(r->ValidaTCRegistraciones(c.tipo), c.vinculado) << c.tipo;
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// DatosComprobante takes the lowest book of TA_TALONARIOS for the type and unit. Unit '   1' has
// FACT books 2 and 1, so book 1 gives branch 3 and last number 555, returned as 0003 and 00000555.
// With no book for the unit, the lowest book of any unit is used, as FPRO's only book, 7 of unit
// 3, shows. The letter comes back as given, case included.
TEST_F(ComprobantesTest, DatosDelComprobantePorUnidadDeNegocio)
{
    auto r = reglas();
    const struct {
        const char *tc;
        const char *letra;
        const char *unidad;
        const char *suc;
        const char *nro;
        const char *letraFinal;
        qint16 talonario;
    } casos[] = {
        {"FACT", "A", "   1", "0003", "00000555", "A", 1}, // the lowest book of the unit
        {"FACT", "B", "   1", "0003", "00000012", "B", 1},
        {"FACT", "A", "   2", "0004", "00000042", "A", 5},
        {"FACT", "A", "", "0003", "00000555", "A", 1},     // any unit
        {"FACT", "A", "9", "0003", "00000555", "A", 1},    // a unit without books: any unit
        {"FPRO", "A", "   1", "0009", "00000010", "A", 7}, // the only book is another unit's
        {" fact ", "a", "   2", "0004", "00000042", "a", 5},
        {"FACT", "C", "   1", "0000", "00000000", "C", 1},
        // No voucher type of that code: everything emptied.
        {"NADA", "A", "   1", "", "", "", 0},
        {"X' OR '1'='1", "A", "", "", "", "", 0},
    };
    for (const auto &c : casos) {
        QString suc = "x", nro = "x", letra = QString::fromUtf8(c.letra);
        // Set to -1 so each case proves the call wrote the book; an unknown type writes 0 and
        // empties all three strings.
        sesion.NumeroTalonario = -1;
        r->DatosComprobante(c.tc, suc, nro, letra, c.unidad);
        EXPECT_EQ(suc, QString::fromUtf8(c.suc)) << c.tc << " " << c.letra << " [" << c.unidad << "]";
        EXPECT_EQ(nro, QString::fromUtf8(c.nro)) << c.tc << " " << c.letra << " [" << c.unidad << "]";
        EXPECT_EQ(letra, QString::fromUtf8(c.letraFinal)) << c.tc << " " << c.letra;
        EXPECT_EQ(sesion.NumeroTalonario, c.talonario) << c.tc << " " << c.letra << " [" << c.unidad << "]";
    }

    // A letter without numbering changes nothing, not even the book.
    for (const char *letraSinNumeracion : {"Q", "", " A"}) {
        // For FACT these letters, ' A' with its leading blank among them, leave suc, nro, the
        // letter and book 33 exactly as set here.
        QString suc = "x", nro = "x", letra = QString::fromUtf8(letraSinNumeracion);
        sesion.NumeroTalonario = 33;
        r->DatosComprobante("FACT", suc, nro, letra, "   1");
        EXPECT_EQ(suc, "x") << letraSinNumeracion;
        EXPECT_EQ(nro, "x");
        EXPECT_EQ(letra, QString::fromUtf8(letraSinNumeracion));
        EXPECT_EQ(sesion.NumeroTalonario, 33);
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// Expected letters by company CONDIVA and client condition. Company 1 gives A for clients 1, 2 or
// empty and B for 3, 5 or 2.5. '1.0' counts as 1, so client 4 gets B. Companies 2 and 4 give C,
// and a missing or empty key gives Z.
TEST_F(ComprobantesTest, LetraSegunLaCondicionDeIva)
{
    const struct {
        const char *condiva; // nullptr: the key is missing
        const char *cliente;
        const char *letra;
    } casos[] = {
        {"1", "1", "A"}, {"1", "2", "A"}, {"1", "3", "B"}, {"1", "5", "B"}, {"1", "", "A"}, {"1", "2.5", "B"},
        {"1.0", "4", "B"}, {nullptr, "1", "Z"}, {"", "1", "Z"}, {"2", "1", "C"}, {"4", "3", "C"},
    };
    for (const auto &c : casos) {
        // Deleted first so the nullptr case runs with the key absent; configura deletes before
        // inserting as well.
        ejecuta("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'CONDIVA'");
        if (c.condiva)
            configura("CONDIVA", QString::fromUtf8(c.condiva));
        EXPECT_EQ(reglas()->DeterminaLetra(c.cliente), QString::fromUtf8(c.letra))
            << (c.condiva ? c.condiva : "(sin clave)") << " " << c.cliente;
    }
}

// Expected results with no dialog: a free number, or the same number with another letter, is
// valid. FPRO's numbering is fixed, so its registered voucher is refused outright. The message
// names entry 3-7 and sub-journal COM, and mes and asiento receive 3 and 7. Neither the date
// 01/01/2024 nor an empty account stops the match, but account 9999 finds nothing and is valid.
TEST_F(ComprobantesTest, ComprobanteLibreOYaRegistrado)
{
    auto r = reglas();
    const struct {
        const char *tc;
        const char *suc;
        const char *numero;
        const char *letra;
        const char *fecha;
        const char *cuenta;
        bool valido;
        const char *mensaje;
        const char *mes;
        const char *asiento;
    } casos[] = {
        {"FACT", "0001", "9999", "A", "05/03/2024", "", true, "", "", ""},
        {"FACT", "0001", "1234", "B", "", "", true, "", "", ""}, // another letter
        {"FACT", "0001", "1234' OR '1'='1", "A", "", "", true, "", "", ""},
        // A type whose numbering does not change: where it is registered.
        {"FPRO", "0003", "500", "B", "12/03/2024", "2110", false, "Comprobante registrado en el Asiento 3-7\r\n Para el subdiario: COM", "3", "7"},
        {"FPRO", "0003", "500", "B", "01/01/2024", "", false, "Comprobante registrado en el Asiento 3-7\r\n Para el subdiario: COM", "3", "7"},
        {"FPRO", "0003", "500", "B", "12/03/2024", "9999", true, "", "", ""}, // on another account
    };
    for (const auto &c : casos) {
        QString numero = QString::fromUtf8(c.numero), mensaje, mes, asiento;
        EXPECT_EQ(r->ValidaComprobante(c.tc, c.suc, numero, c.letra, mensaje, mes, asiento, c.fecha, c.cuenta), c.valido)
            << c.tc << " " << c.numero << " " << c.letra;
        EXPECT_EQ(numero, QString::fromUtf8(c.numero));
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje)) << c.tc << " " << c.numero;
        EXPECT_EQ(mes, QString::fromUtf8(c.mes));
        EXPECT_EQ(asiento, QString::fromUtf8(c.asiento));
    }
    EXPECT_TRUE(dialogs.preguntas.isEmpty()); // nothing offered
}

// FACT's numbering may change, so a duplicate is renumbered. Each Yes offers the next number and
// checks it again: from 1234 the offers are 1235 (registered), then 1236 (free). A No at any offer
// makes the voucher invalid with 'Comprobante duplicado' and leaves the number at 1234.
TEST_F(ComprobantesTest, ComprobanteDuplicadoOfreceElNumeroSiguiente)
{
    // FACT 1234 and 1235 are registered; 1236 is free.
    const struct {
        QList<int> respuestas;
        bool valido;
        const char *numero;
        const char *mensaje;
        QStringList ofrecidos;
    } casos[] = {
        {{Msg::Yes, Msg::Yes}, true, "1236", "", {"0001-00001235A", "0001-00001236A"}},
        {{Msg::No}, false, "1234", "Comprobante duplicado", {"0001-00001235A"}},
        // The new number is itself registered and refused: the voucher is not
        // valid and the caller keeps the number it gave.
        {{Msg::Yes, Msg::No}, false, "1234", "Comprobante duplicado", {"0001-00001235A", "0001-00001236A"}},
    };
    for (const auto &c : casos) {
        dialogs.preguntas.clear();
        // Scripted answers are taken in order, one per offer; prompts are cleared so the checks
        // below cover this case alone.
        dialogs.respuestas = c.respuestas;
        QString numero = "1234", mensaje, mes = "m", asiento = "a";
        EXPECT_EQ(reglas()->ValidaComprobante("FACT", "0001", numero, "A", mensaje, mes, asiento, "05/03/2024", "1110"),
                  c.valido)
            << c.numero;
        EXPECT_EQ(numero, QString::fromUtf8(c.numero));
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        // The entries found for offered numbers are not reported, so mes and asiento keep their
        // starting values.
        EXPECT_EQ(mes, "m"); // the entries of the offered numbers are not the caller's
        EXPECT_EQ(asiento, "a");
        ASSERT_EQ(dialogs.preguntas.size(), c.ofrecidos.size()) << c.numero;
        for (int i = 0; i < c.ofrecidos.size(); ++i) {
            EXPECT_EQ(dialogs.preguntas[i].prompt, kNuevoNumero + c.ofrecidos[i]);
            EXPECT_EQ(dialogs.preguntas[i].title, "Atencion");
            EXPECT_EQ(dialogs.preguntas[i].botones, Msg::YesNo | Msg::Exclamation);
        }
    }
}

TEST_F(ComprobantesTest, ElNumeroOfrecidoConservaSusCeros)
{
    // Zero-filled numbers: the offered one keeps the width, so a registered
    // "00000078" is found again and not taken for free.
    ejecuta("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, TC, SUCURSAL,"
            " NUMERO, LETRA) SELECT PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, TC, SUCURSAL,"
            " '00000077', LETRA FROM MV_ASIENTOS WHERE NUMERO = '1234'");
    // Both inserts copy voucher 1234's rows and change only NUMERO, so 00000077 and 00000078 are
    // registered under the same type, branch and letter.
    ejecuta("INSERT INTO MV_ASIENTOS (PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, TC, SUCURSAL,"
            " NUMERO, LETRA) SELECT PERIODO, MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, FECHA, CUENTA, TC, SUCURSAL,"
            " '00000078', LETRA FROM MV_ASIENTOS WHERE NUMERO = '1234'");
    dialogs.respuestas = {Msg::Yes, Msg::Yes};
    QString numero = "00000077", mensaje, mes, asiento;
    EXPECT_TRUE(reglas()->ValidaComprobante("FACT", "0001", numero, "A", mensaje, mes, asiento, "", ""));
    // From 00000077 the offers are 00000078, registered, then 00000079, free, each keeping eight
    // digits.
    EXPECT_EQ(numero, "00000079");
    ASSERT_EQ(dialogs.preguntas.size(), 2);
    EXPECT_EQ(dialogs.preguntas[0].prompt, kNuevoNumero + "0001-00000078A");
    EXPECT_EQ(dialogs.preguntas[1].prompt, kNuevoNumero + "0001-00000079A");
}

// With both the view and the table gone, the lookup fails. The call returns false, keeps the
// number and shows an untitled OK-only dialog with some description.
TEST_F(ComprobantesTest, UnFalloDelControlDeComprobanteSeMuestraConSuDescripcion)
{
    ejecuta("DROP VIEW SS_MV_ASIENTOS");
    ejecuta("DROP TABLE MV_ASIENTOS");
    QString numero = "1234", mensaje, mes, asiento;
    EXPECT_FALSE(reglas()->ValidaComprobante("FACT", "0001", numero, "A", mensaje, mes, asiento, "", ""));
    EXPECT_EQ(numero, "1234");
    ASSERT_FALSE(dialogs.preguntas.isEmpty());
    const auto &ultima = dialogs.preguntas.last();
    EXPECT_EQ(ultima.botones, Msg::OkOnly);
    EXPECT_TRUE(ultima.title.isEmpty());
    EXPECT_FALSE(ultima.prompt.isEmpty());
}

// A fixed set of codes is decided without case: fcc, NDC, ncc, FPC, NCCP and pgfp are incoming;
// FC, nd, NC, fp, NCFP and cbfp are not. Other codes are read from TA_COMPROBANTES. A type is
// incoming when all its letters' numbering columns are zero, as for FPRO and LIQE. RCEX is not,
// since its X letter has a range. A type with no letters or no row is not incoming.
TEST_F(ComprobantesTest, ComprobantesDeEntrada)
{
    auto r = reglas();
    const struct {
        const char *tc;
        bool entrada;
    } casos[] = {
        {"fcc", true},   {"NDC", true},   {"ncc", true},   {"FPC", true},   {"NCCP", true},  {"pgfp", true},
        {"FC", false},   {"nd", false},   {"NC", false},   {"fp", false},   {"NCFP", false}, {"cbfp", false},
        {"FPRO", true},  // every letter without numbering
        {"LIQE", true},
        {"RCEX", false}, // the company issues the X numbers, not the A ones
        {"FACT", false}, {"NOLE", false}, // no letters
        {"NADA", false}, {"X' OR '1'='1", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ComprobanteEntrada(c.tc), c.entrada) << c.tc;
    EXPECT_TRUE(dialogs.preguntas.isEmpty());

    // A letter the table has no numbering columns for.
    EXPECT_FALSE(r->ComprobanteEntrada("RARA"));
    // RARA's letter Q has no numbering columns, so the read fails and shows one error dialog under
    // ComprobanteEntrada.
    EXPECT_EQ(erroresEn("ComprobanteEntrada"), 1);
}

// With TA_COMPROBANTES gone, fcc and FC still answer without a dialog, so the fixed set is decided
// before the table is read. FPRO needs the table and fails with one error. On the server, CASCADE
// also removes the views built on the table.
TEST_F(ComprobantesTest, LosTiposConocidosNoLeenLaBase)
{
    // The server keeps the views on a table: they go with it.
    ejecuta(base.enServidor() ? "DROP TABLE TA_COMPROBANTES CASCADE" : "DROP TABLE TA_COMPROBANTES");
    auto r = reglas();
    EXPECT_TRUE(r->ComprobanteEntrada("fcc"));
    EXPECT_FALSE(r->ComprobanteEntrada("FC"));
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
    EXPECT_FALSE(r->ComprobanteEntrada("FPRO"));
    EXPECT_EQ(erroresEn("ComprobanteEntrada"), 1);
}

// The entry is given as month, dash and summary ID. It counts as reversed when MV_CONTROL_AS_RES
// has that ID for the trimmed sub-journal in the current year, from that month, with Anulado set.
// VEN 03-0000020 is not reversed because ID 20 is April's. 05-0000005 belongs to 2023. '03-12 OR
// 1=1' reads as ID 12. Only a reversed summary shows a dialog: one critical, untitled OK notice.
TEST_F(ComprobantesTest, AsientoResumenContrasentado)
{
    auto r = reglas();
    const struct {
        const char *subdiario;
        const char *asiento;
        bool anulado;
    } casos[] = {
        {"COM", "03-0000012", true},  // ID 12 from March, reversed
        {" com ", "03-0000012", true},
        {"VEN", "04-0000020", true},
        {"VEN", "03-0000015", false}, // live
        {"VEN", "03-0000020", false}, // ID 20 is not from March
        {"COM", "04-0000012", false},
        {"COM", "0000012", false},    // no month
        {"COM", "03-12 OR 1=1", true}, // read as the number 12
        {"VEN", "05-0000005", false}, // a summary of another year
        {"COM' OR '1'='1", "03-0000012", false},
    };
    for (const auto &c : casos) {
        dialogs.preguntas.clear();
        EXPECT_EQ(r->AsientoResumenAnulado(c.subdiario, c.asiento), c.anulado) << c.subdiario << " " << c.asiento;
        if (c.anulado) {
            ASSERT_EQ(dialogs.preguntas.size(), 1);
            EXPECT_EQ(dialogs.preguntas[0].prompt, "Este Asiento Resumen ya fue Contrasentado!!!");
            EXPECT_EQ(dialogs.preguntas[0].botones, Msg::OkOnly | Msg::Critical);
            EXPECT_TRUE(dialogs.preguntas[0].title.isEmpty());
        } else {
            EXPECT_TRUE(dialogs.preguntas.isEmpty()) << c.subdiario << " " << c.asiento;
        }
    }
}

// Type, branch, number and letter are matched with blanks and case ignored. The optional provider
// narrows the match: 4100, the CABCUENTA on FACT 1234's rows, matches even with blanks, and 9999
// matches none.
TEST_F(ComprobantesTest, ComprobanteEnElDiario)
{
    auto r = reglas();
    const struct {
        const char *tc;
        const char *nro;
        const char *letra;
        std::optional<QString> proveedor;
        bool existe;
    } casos[] = {
        {"FACT", "1234", "A", std::nullopt, true},
        {" fact ", "1234", " a ", std::nullopt, true},
        {"FACT", "1234", "A", QStringLiteral("4100"), true},
        {"FACT", "1234", "A", QStringLiteral(" 4100 "), true},
        {"FACT", "1234", "A", QStringLiteral("9999"), false},
        {"FACT", "1234", "B", std::nullopt, false},
        {"FACT", "1234' OR '1'='1", "A", std::nullopt, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ExisteEnMVAsientos(c.tc, "0001", c.nro, c.letra, c.proveedor), c.existe) << c.tc << " " << c.nro;

    // In the caller's result set, which stays open for it.
    Recordset rs;
    // Given a Recordset, the call leaves it open on the matched rows, so the caller reads entry 45
    // for voucher 1235.
    ASSERT_TRUE(r->ExisteEnMVAsientos("FACT", "0001", "1235", "A", std::nullopt, &rs));
    ASSERT_EQ(rs.State(), Ado::StateOpen);
    EXPECT_EQ(rs.Fields("NUMERO ASIENTO").Value().toInt(), 45);
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// ExisteEnMVAsientos2 also requires entry number, month, year and TIPO_REG. Numeric fields are
// read as numbers: ' 44 ' and ' 03 ' match 44 and 3, '44 OR 1=1' reads as 44, and 'x' matches
// nothing. The ÿRS summary row is not found.
TEST_F(ComprobantesTest, ComprobanteEnUnAsientoDelDiario)
{
    auto r = reglas();
    const struct {
        const char *nro;
        const char *tipoReg;
        const char *asiento;
        const char *mes;
        const char *periodo;
        std::optional<QString> proveedor;
        bool existe;
    } casos[] = {
        {"1234", "VEN", "44", "3", "2024", std::nullopt, true},
        {"1234", "VEN", " 44 ", " 03 ", "2024", QStringLiteral("4100"), true},
        {"1234", "VEN", "45", "3", "2024", std::nullopt, false},
        {"1234", "VEN", "44", "4", "2024", std::nullopt, false},
        {"1234", "VEN", "44", "3", "2023", std::nullopt, false},
        {"1234", "COM", "44", "3", "2024", std::nullopt, false},
        {"1234", "VEN", "44", "3", "2024", QStringLiteral("9999"), false},
        {"1400", "ÿRS", "15", "3", "2024", std::nullopt, false}, // a summary is no ordinary entry
        {"1234", "VEN", "44 OR 1=1", "3", "2024", std::nullopt, true}, // read as the number 44
        {"1234", "VEN", "x", "3", "2024", std::nullopt, false},
        {"1234", "VEN' OR '1'='1", "44", "3", "2024", std::nullopt, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r->ExisteEnMVAsientos2("FACT", "0001", c.nro, "A", QString::fromUtf8(c.tipoReg), c.asiento, c.mes,
                                         c.periodo, c.proveedor),
                  c.existe)
            << c.nro << " " << c.tipoReg << " " << c.asiento << " " << c.mes << " " << c.periodo;
    EXPECT_TRUE(dialogs.preguntas.isEmpty());
}

// Every table or view these routines read is dropped, so each must fail. It returns false (for
// DatosComprobante, it leaves every output untouched) and shows exactly one dialog titled 'Error
// en' plus its name.
TEST_F(ComprobantesTest, FallosDeLasConsultasDeComprobantesSeMuestranConSuRutina)
{
    ejecuta("DROP VIEW SS_MV_ASIENTOS");
    ejecuta("DROP TABLE MV_ASIENTOS");
    ejecuta("DROP TABLE MV_CONTROL_AS_RES");
    ejecuta("DROP TABLE MA_SUBDIARIOSCOMPROBANTES");
    ejecuta("DROP VIEW V_TA_CPTE");
    auto r = reglas();
    const struct {
        const char *rutina;
        std::function<bool()> llamada;
    } casos[] = {
        {"ExisteEnMVAsientos", [&] { return r->ExisteEnMVAsientos("FACT", "0001", "1234", "A"); }},
        {"ExisteEnMVAsientos2",
         [&] { return r->ExisteEnMVAsientos2("FACT", "0001", "1234", "A", "VEN", "44", "3", "2024"); }},
        {"AsientoResumenAnulado", [&] { return r->AsientoResumenAnulado("COM", "03-0000012"); }},
        {"ValidaSubdiarioTC", [&] { return r->ValidaSubdiarioTC("VEN", "FACT"); }},
        {"ValidaTCRegistraciones", [&] { return r->ValidaTCRegistraciones("FACT"); }},
        {"DatosComprobante",
         [&] {
             // DatosComprobante returns nothing, so the lambda is false only when suc, nro and the
             // letter kept their starting values.
             QString suc = "x", nro = "x", l = "A";
             r->DatosComprobante("FACT", suc, nro, l, "   1");
             return suc != "x" || nro != "x" || l != "A";
         }},
    };
    for (const auto &c : casos) {
        dialogs.preguntas.clear();
        EXPECT_FALSE(c.llamada()) << c.rutina;
        EXPECT_EQ(erroresEn(c.rutina), 1) << c.rutina;
    }
}

// The branch is zero-filled to four digits and the number to eight, with only the first letter
// appended. '12', '7' and no letter give 0012-00000007; non-numeric 'x' and 'y' become zeros.
TEST_F(ComprobantesTest, FormaDelNumeroDeComprobante)
{
    const struct {
        const char *suc;
        const char *numero;
        const char *letra;
        const char *forma;
    } casos[] = {
        {"1", "1234", "A", "0001-00001234A"}, {"", "1234", "A", "0000-00001234A"},
        {"0003", "00000555", "B", "0003-00000555B"}, {"12", "7", "", "0012-00000007"},
        {"1", "1234", "AB", "0001-00001234A"}, {"x", "y", "C", "0000-00000000C"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Lbc_Asiento::FormatoComprobante(c.suc, c.numero, c.letra), QString::fromUtf8(c.forma)) << c.forma;
}
