// Lookups through DB_Dll against the same statement run directly through
// Qt SQL, on an embedded database of 10,000 accounts; and the cost of the
// statement rewrites. Run by hand: build with -DASIENTOS_BENCH=ON.
#include "DB_Dll.h"
#include "DialectoEmbebido.h"
#include "ScriptedDialogs.h"
#include "TraduccionOracle.h"
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// Codes run from 100000 to 109999.
constexpr int Cuentas = 10000;

// Builds its own small schema rather than the program's, fills it, and only then opens DB_Dll on
// the file. The script's Connection goes out of scope first.
struct Entorno {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<DB_Dll> db;

    Entorno()
    {
        const QString archivo = dir.filePath("bench.db");
        Connection::CreaArchivoEmbebido(archivo);
        {
            Connection cn;
            cn.Open("Provider=SQLITE;Data Source=" + archivo + ";");
            QString script = "CREATE TABLE ta_usuarios (nombre VARCHAR(30) COLLATE ES_CI, Administrador VARCHAR(5));"
                             "INSERT INTO ta_usuarios VALUES ('admin', '1');"
                             "CREATE TABLE MA_CUENTAS (CODIGO VARCHAR(15) COLLATE ES_CI PRIMARY KEY,"
                             " DESCRIPCION VARCHAR(60) COLLATE ES_CI, DV VARCHAR(3) COLLATE ES_CI);"
                             "BEGIN;";
            for (int i = 0; i < Cuentas; ++i)
                script += QStringLiteral("INSERT INTO MA_CUENTAS VALUES ('%1', 'Cuenta número %1', '%2');")
                              .arg(100000 + i)
                              .arg(i % 10);
            script += "COMMIT;";
            cn.EjecutaScriptEmbebido(script);
        }
        db = std::make_unique<DB_Dll>(dialogs);
        db->gServidor = "SQLITE";
        db->gDBName = archivo;
        db->gUsuario = "admin";
        db->OpenServerADODB();
    }
};

// Built once, on the first benchmark that needs it, and shared by the four database benchmarks;
// the temporary directory lives until the program exits.
Entorno &entorno()
{
    static Entorno e;
    return e;
}

// 7919 shares no factor with 10000, so i from 0 to 9999 visits every code once before repeating.
// Examples: i = 1 gives 107919, and i = 2 gives 105838 (15838 % 10000 = 5838).
QString codigo(int64_t i) { return QString::number(100000 + (i * 7919) % Cuentas); }

void BM_DatosTabla(benchmark::State &state)
{
    auto &db = *entorno().db;
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.DatosTabla("MA_CUENTAS", codigo(i++), "DESCRIPCION", "CODIGO"));
}

// A new QSqlQuery is built and run each iteration, so preparing the statement is inside the
// timing. A missing row leaves valor empty.
void BM_DatosTabla_QtSql(benchmark::State &state)
{
    auto &db = *entorno().db;
    int64_t i = 0;
    for (auto _ : state) {
        QSqlQuery q(db.gCnn.baseDatos());
        q.exec("SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) ='" + codigo(i++) + "' COLLATE ES_CI LIMIT 1");
        QString valor;
        if (q.next())
            valor = q.value("DESCRIPCION").toString();
        benchmark::DoNotOptimize(valor);
    }
}

void BM_ExisteEnTabla(benchmark::State &state)
{
    auto &db = *entorno().db;
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.ExisteEnTabla("MA_CUENTAS", codigo(i++), "CODIGO"));
}

void BM_ExisteEnTabla_QtSql(benchmark::State &state)
{
    auto &db = *entorno().db;
    int64_t i = 0;
    for (auto _ : state) {
        QSqlQuery q(db.gCnn.baseDatos());
        // Only whether a first row exists is kept.
        q.exec("SELECT  * FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) ='" + codigo(i++) + "' COLLATE ES_CI LIMIT 1");
        benchmark::DoNotOptimize(q.next());
    }
}

// One statement with TOP and CONVERT, given unchanged to both rewrites on every iteration so their
// times compare on the same input.
const QString Tipica = QStringLiteral(
    "SELECT TOP 1 CODIGO, DESCRIPCION, CONVERT(NVARCHAR, ALTA, 103) AS FECHA FROM MA_CUENTAS "
    "WHERE LTRIM(RTRIM(CODIGO)) = '1.1.01.001' AND ALTA >= '01/01/2026' AND DV = '' ORDER BY CODIGO");

void BM_TraduceOracle(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(traduceOracle(Tipica));
}

void BM_TraduceEmbebido(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DialectoEmbebido::traduce(Tipica));
}

BENCHMARK(BM_DatosTabla);
BENCHMARK(BM_DatosTabla_QtSql);
BENCHMARK(BM_ExisteEnTabla);
BENCHMARK(BM_ExisteEnTabla_QtSql);
BENCHMARK(BM_TraduceOracle);
BENCHMARK(BM_TraduceEmbebido);
} // namespace

int main(int argc, char **argv)
{
    // Qt SQL needs an application object, so it is created before any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
