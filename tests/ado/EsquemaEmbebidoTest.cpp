/*
 * Checks that EsquemaEmbebido::lee takes from an open SQLite handle the columns and broad types of
 * each table and view, looked up by name regardless of case. It also checks that agrega and
 * desconecta change that picture as expected. The fixture builds an in-memory database where a
 * temporary table shares a name with a main one and a view points at a dropped table.
 */
#include "EsquemaEmbebido.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace {

using Tipo = EsquemaEmbebido::Tipo;

// A file in memory with a table, a temporary table of the same name that
// adds a column, a view, and a view whose table is gone.
class EsquemaEmbebidoLee : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ":memory:" gives each test its own empty database, so no test sees another's tables.
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        // The statements run in order, and dropping Borrada last leaves V_ROTA defined but unable
        // to compile.
        ASSERT_EQ(sqlite3_exec(db_,
                               "CREATE TABLE Cuentas (CODIGO VARCHAR(15), ALTA DATETIME, NIVEL SMALLINT);"
                               "CREATE TEMP TABLE CUENTAS (CODIGO VARCHAR(15), NOTA TEXT);"
                               "CREATE TABLE Borrada (X INT);"
                               "CREATE VIEW V_ROTA AS SELECT X FROM Borrada;"
                               "CREATE VIEW V_CUENTAS AS SELECT CODIGO, ALTA FROM main.Cuentas;"
                               "DROP TABLE Borrada;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    void TearDown() override { sqlite3_close(db_); }

    sqlite3 *db_ = nullptr;
};

// Both Cuentas tables answer under one name, with ALTA and NIVEL from main and NOTA from temp.
// VARCHAR reads as Texto, DATETIME as Fecha and SMALLINT as Otro. A missing column, a broken
// view's column or a dropped table's column gives nullopt.
TEST_F(EsquemaEmbebidoLee, ConoceLasColumnasDeCadaTablaAlNombrarla)
{
    const EsquemaEmbebido e = EsquemaEmbebido::lee(db_);
    struct Caso {
        const char *tabla;
        const char *columna;
        std::optional<Tipo> tipo;
    };
    for (const Caso &c : {
             Caso{"cuentas", "codigo", Tipo::Texto},
             Caso{"CUENTAS", "Alta", Tipo::Fecha},   // the main table's column...
             Caso{"Cuentas", "NIVEL", Tipo::Otro},
             Caso{"cuentas", "nota", Tipo::Texto},   // ...and the temporary one's
             Caso{"cuentas", "nada", std::nullopt},
             Caso{"V_CUENTAS", "alta", Tipo::Fecha},
             Caso{"v_rota", "x", std::nullopt},
             Caso{"borrada", "x", std::nullopt},
         })
        EXPECT_EQ(e.columna(QString::fromLatin1(c.tabla), QString::fromLatin1(c.columna)), c.tipo)
            << c.tabla << "." << c.columna;
    EXPECT_TRUE(e.esTabla(u"V_CUENTAS"));
    // A view that no longer compiles has no columns, and is no table.
    EXPECT_FALSE(e.esTabla(u"V_ROTA"));
    // A column name does not count as a table.
    EXPECT_FALSE(e.esTabla(u"CODIGO"));
}

TEST_F(EsquemaEmbebidoLee, UnaColumnaAgregadaSeSumaALasDelArchivo)
{
    EsquemaEmbebido e = EsquemaEmbebido::lee(db_);
    // The added type overrides the file's: NIVEL was SMALLINT (Otro) and now reads as Texto, while
    // ALTA keeps the type read from the file.
    e.agrega("CUENTAS", "NIVEL", "VARCHAR(2)");
    EXPECT_EQ(e.columna(u"cuentas", u"nivel"), Tipo::Texto);
    EXPECT_EQ(e.columna(u"cuentas", u"alta"), Tipo::Fecha);
}

TEST_F(EsquemaEmbebidoLee, DesconectadoGuardaLoLeidoYNoLeeMas)
{
    EsquemaEmbebido e = EsquemaEmbebido::lee(db_);
    EXPECT_TRUE(e.esTabla(u"cuentas"));
    // Only cuentas was looked up before this call. Afterwards its columns still answer, but
    // v_cuentas, never looked up while connected, is not found.
    e.desconecta();
    EXPECT_EQ(e.conexion(), nullptr);
    EXPECT_EQ(e.columna(u"cuentas", u"alta"), Tipo::Fecha);
    EXPECT_FALSE(e.esTabla(u"v_cuentas"));
}

} // namespace
