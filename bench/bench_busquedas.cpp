// Lookups by code on the embedded database with the program's schema, as
// the chart of accounts grows: 1,000, 100,000 and 1,000,000 accounts.
// DatosTabla and ExisteEnTabla (LTRIM(RTRIM(CODIGO)) = 'v'), BuscaCuenta
// (CODIGO = 'v', then CodigoOpcional), and what confirming an account cell
// asks (about four lookups); against the same lookup through SQLite's C API
// alone, and the same comparison answered without the lookup index (the
// whole table read, as before). Run by hand: build
// with -DASIENTOS_BENCH=ON, then build/bin/bench_busquedas.
#include "Contable.h"
#include "DB_Dll.h"
#include "QLStuffContable.h"
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

namespace {

QString codigo(int64_t n, int64_t i) { return QString::number(1101010000000LL + (i * 7919) % n); }

// An embedded company file with `n` accounts, made once per size.
struct Empresa {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<DB_Dll> db;
    std::unique_ptr<Contable> contable;
    std::unique_ptr<QLStuffContable> sesion;

    explicit Empresa(int64_t n)
    {
        const QString archivo = dir.filePath("empresa.db");
        Connection::CreaArchivoEmbebido(archivo);
        {
            Connection cn;
            cn.Open("Provider=SQLITE;Data Source=" + archivo + ";");
            QFile f(QStringLiteral(ASIENTOS_DB_DIR "/schema.sql"));
            f.open(QIODevice::ReadOnly);
            cn.EjecutaScriptEmbebido(QString::fromUtf8(f.readAll()));
            cn.EjecutaScriptEmbebido("INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('admin', 1);"
                                     "INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('VT', 'Ventas');");
            sqlite3 *h = cn.sqlite();
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt *st = nullptr;
            sqlite3_prepare_v2(h,
                               "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, CodigoOpcional, NIVEL, IMPUTABLE) "
                               "VALUES (?1, 'Cuenta número ' || ?1, '0', 'OPC' || ?1, 6, 1)",
                               -1, &st, nullptr);
            for (int64_t i = 0; i < n; ++i) {
                sqlite3_bind_int64(st, 1, 1101010000000LL + i);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            sqlite3_exec(h, "COMMIT; ANALYZE", nullptr, nullptr, nullptr);
        }
        db = std::make_unique<DB_Dll>(dialogs);
        db->gServidor = "SQLITE";
        db->gDBName = archivo;
        db->gUsuario = "admin";
        db->OpenServerADODB();
        contable = std::make_unique<Contable>(db->gCnn);
        sesion = std::make_unique<QLStuffContable>(*db, *contable, QLStuffContable::Proceso{});
    }
};

Empresa &empresa(int64_t n)
{
    static std::map<int64_t, std::unique_ptr<Empresa>> empresas;
    auto &e = empresas[n];
    if (!e)
        e = std::make_unique<Empresa>(n);
    return *e;
}

void BM_DatosTabla(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.db->DatosTabla("MA_CUENTAS", codigo(state.range(0), i++), "DESCRIPCION", "CODIGO"));
}

void BM_ExisteEnTabla(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.db->ExisteEnTabla("MA_CUENTAS", codigo(state.range(0), i++), "CODIGO"));
}

void BM_BuscaCuenta(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state) {
        QString c = codigo(state.range(0), i++);
        bool porOpcional = false;
        Recordset rs;
        benchmark::DoNotOptimize(e.sesion->BuscaCuenta(c, rs, true, porOpcional));
    }
}

// Typed as its optional code: the code is looked up first, in vain.
void BM_BuscaCuentaPorCodigoOpcional(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state) {
        QString c = "opc" + codigo(state.range(0), i++);
        bool porOpcional = false;
        Recordset rs;
        benchmark::DoNotOptimize(e.sesion->BuscaCuenta(c, rs, true, porOpcional));
    }
}

// What confirming an account cell asks: the account, its check digit, the
// sub-journal, whether the account exists.
void BM_ConfirmaCeldaDeCuenta(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state) {
        QString c = codigo(state.range(0), i++);
        bool porOpcional = false;
        Recordset rs;
        e.sesion->BuscaCuenta(c, rs, true, porOpcional);
        benchmark::DoNotOptimize(e.db->DatosTabla("MA_CUENTAS", c, "DV", "CODIGO"));
        benchmark::DoNotOptimize(e.db->ExisteEnTabla("MA_SUBDIARIOS", "VT", "CODIGO"));
        benchmark::DoNotOptimize(e.db->ExisteEnTabla("MA_CUENTAS", c, "CODIGO"));
    }
}

// The floor a lookup by code is measured against: the statement the
// embedded database receives for DatosTabla, prepared once on the same
// connection, file and index through SQLite's C API, its value bound, each
// execution its own transaction (as the program's are), the row read whole.
void BM_DatosTablaSqliteDirecto(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    sqlite3 *h = e.db->gCnn.sqlite();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v3(h,
                           "SELECT * FROM MA_CUENTAS WHERE (LTRIM(RTRIM(CODIGO)) COLLATE ES_CI = ?1 "
                           "AND trim(CODIGO) COLLATE NOCASE IN (?1)) LIMIT 1",
                           -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr)
        != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        return;
    }
    int64_t i = 0;
    for (auto _ : state) {
        const QByteArray c = codigo(state.range(0), i++).toUtf8();
        sqlite3_bind_text(st, 1, c.constData(), int(c.size()), SQLITE_TRANSIENT);
        QString descripcion;
        if (sqlite3_step(st) == SQLITE_ROW) {
            for (int k = 0; k < sqlite3_column_count(st); ++k) {
                const auto *texto = reinterpret_cast<const char *>(sqlite3_column_text(st, k));
                const QString valor = texto ? QString::fromUtf8(texto, sqlite3_column_bytes(st, k)) : QString();
                if (qstrcmp(sqlite3_column_name(st, k), "DESCRIPCION") == 0)
                    descripcion = valor;
            }
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(descripcion);
    }
    sqlite3_finalize(st);
}

// The same comparison without the lookup index: SQLite reads every row.
void BM_DatosTablaSinIndice(benchmark::State &state)
{
    auto &e = empresa(state.range(0));
    int64_t i = 0;
    for (auto _ : state) {
        QSqlQuery q(e.db->gCnn.baseDatos());
        q.exec("SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) ='" + codigo(state.range(0), i++) +
               "' COLLATE ES_CI LIMIT 1");
        benchmark::DoNotOptimize(q.next());
    }
}

void tamanos(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DatosTabla)->Apply(tamanos);
BENCHMARK(BM_DatosTablaSqliteDirecto)->Apply(tamanos);
BENCHMARK(BM_ExisteEnTabla)->Apply(tamanos);
BENCHMARK(BM_BuscaCuenta)->Apply(tamanos);
BENCHMARK(BM_BuscaCuentaPorCodigoOpcional)->Apply(tamanos);
BENCHMARK(BM_ConfirmaCeldaDeCuenta)->Apply(tamanos);
BENCHMARK(BM_DatosTablaSinIndice)->Apply(tamanos)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
