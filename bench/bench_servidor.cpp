// The program on a PostgreSQL server, through ODBC: lookups by code on
// 100,000 accounts against the same prepared query made through the ODBC
// driver directly; loading a 1,000-line template against reading its rows
// through Qt SQL on the same connection; confirming an account cell on the
// screen. Run by hand on the private server:
//   eval "$(scripts/servidor-pg.sh iniciar)"; build/bin/bench_servidor
#include "BaseDemo.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "OdbcConfig.h"
#include "QLStuffContable.h"
#include "Reescritura.h"
#include "ScriptedDialogs.h"
#include "TextBox.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <memory>
#include <stdexcept>

namespace {
constexpr int Cuentas = 100000;
constexpr int Lineas = 1000;
const QString Base = QStringLiteral("bench_servidor");

QString entorno(const char *nombre)
{
    const QString v = qEnvironmentVariable(nombre);
    if (v.isEmpty())
        throw std::runtime_error(std::string("falta ") + nombre + " (eval \"$(scripts/servidor-pg.sh iniciar)\")");
    return v;
}

QString conexion(const QString &base)
{
    using OdbcConfig::valorConexion;
    return "Provider=POSTGRES;Server=" + valorConexion(entorno("ASIENTOS_PG_SERVIDOR")) +
           ";Database=" + valorConexion(base) + ";UId=" + valorConexion(entorno("ASIENTOS_PG_USUARIO")) +
           ";Pwd=" + valorConexion(entorno("ASIENTOS_PG_CLAVE")) + ";";
}

QString codigo(int i) { return QString::number(1101010000000LL + (qint64(i) * 7919) % Cuentas); }

// The demo company with 100,000 accounts more (all within the ranges of
// CJ) and a template of 1,000 lines, the screen on it as its user.
struct Empresa {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    Contable contable{db.gCnn};
    std::unique_ptr<QLStuffContable> sesion;
    std::unique_ptr<FrmMa_ModeloSD> p;

    Empresa()
    {
        BaseDemo::CreaEnServidor(conexion(QStringLiteral("postgres")), Base);
        {
            Connection cn;
            cn.Open(conexion(Base));
            long n = 0;
            const Reescritura comoEsta{.traduccion = false};
            cn.Execute(QStringLiteral("INSERT INTO ma_cuentas (codigo, descripcion, dv, codigoopcional, nivel, imputable) "
                                      "SELECT 1101010000000 + i, 'Cuenta número ' || i, '0', 'OPC' || i, 6, 1 "
                                      "FROM generate_series(0, %1) AS i "
                                      "WHERE NOT EXISTS (SELECT 1 FROM ma_cuentas WHERE codigo = (1101010000000 + i)::text)")
                           .arg(Cuentas - 1),
                       n, comoEsta);
            cn.Execute(QStringLiteral("INSERT INTO ma_modelos (tipo_reg, nombre, secuencia, cuenta, \"debe-haber\", "
                                      "importe, fechahora_grabacion) SELECT 'CJ', 'MIL', i, 1101010000000 + i * 97, "
                                      "'D', i + 0.25, LOCALTIMESTAMP(3) FROM generate_series(1, %1) AS i")
                           .arg(Lineas),
                       n, comoEsta);
            cn.Execute(QStringLiteral("ANALYZE"), n, comoEsta);
        }
        const QString linea = "@ParametroAdicional=;@Menu=CONTAB;@Server=postgres:" + entorno("ASIENTOS_PG_SERVIDOR") +
                              ";@DbName=" + Base + ";@Usuario=" + entorno("ASIENTOS_PG_USUARIO") + ";@Password=" +
                              entorno("ASIENTOS_PG_CLAVE") + ";@UsuarioLogeado=" + entorno("ASIENTOS_PG_USUARIO") +
                              ";@Caja=1;";
        sesion = std::make_unique<QLStuffContable>(db, contable,
                                                   QLStuffContable::Proceso{linea, dir.path(), "asientos-modelo", {}});
        p = std::make_unique<FrmMa_ModeloSD>(FrmMa_ModeloSD::Servicios{*sesion, db, contable});
        if (!p->Form_Load())
            throw std::runtime_error("la pantalla no cargó");
    }
};

// Made at its first use and destroyed before the application: a screen
// left to the statics' destruction would outlive it.
std::unique_ptr<Empresa> unico;

Empresa &empresa()
{
    if (!unico)
        unico = std::make_unique<Empresa>();
    return *unico;
}

void BM_DatosTabla(benchmark::State &state)
{
    auto &e = empresa();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.db.DatosTabla("MA_CUENTAS", codigo(i++), "DESCRIPCION", "CODIGO"));
}
BENCHMARK(BM_DatosTabla)->Unit(benchmark::kMicrosecond);

void BM_ExisteEnTabla(benchmark::State &state)
{
    auto &e = empresa();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(e.db.ExisteEnTabla("MA_CUENTAS", codigo(i++), "CODIGO"));
}
BENCHMARK(BM_ExisteEnTabla)->Unit(benchmark::kMicrosecond);

void BM_BuscaCuenta(benchmark::State &state)
{
    auto &e = empresa();
    int i = 0;
    for (auto _ : state) {
        QString c = codigo(i++);
        bool porOpcional = false;
        Recordset rs;
        benchmark::DoNotOptimize(e.sesion->BuscaCuenta(c, rs, true, porOpcional));
    }
}
BENCHMARK(BM_BuscaCuenta)->Unit(benchmark::kMicrosecond);

// The floor of a lookup by code: the statement the server receives for
// DatosTabla, prepared once through the ODBC driver on a connection of its
// own, its value bound, each execution its own transaction (as the
// program's are), the row read whole.
void BM_DatosTablaOdbcDirecto(benchmark::State &state)
{
    empresa();
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT st = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    QByteArray texto = OdbcConfig::aTextoOdbc(conexion(Base)).toUtf8();
    if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR *>(texto.data()),
                                        SQLSMALLINT(texto.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT))) {
        state.SkipWithError("no se pudo conectar");
        return;
    }
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    QByteArray sql = "SELECT * FROM MA_CUENTAS WHERE LTRIM(RTRIM(CODIGO)) = ? LIMIT 1";
    SQLPrepare(st, reinterpret_cast<SQLCHAR *>(sql.data()), SQL_NTS);
    char valor[32] = {};
    SQLLEN largo = SQL_NTS;
    SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 13, 0, valor, sizeof valor, &largo);
    int i = 0;
    for (auto _ : state) {
        qstrncpy(valor, codigo(i++).toLatin1().constData(), sizeof valor);
        if (!SQL_SUCCEEDED(SQLExecute(st))) {
            state.SkipWithError("falló la consulta");
            break;
        }
        SQLSMALLINT columnas = 0;
        SQLNumResultCols(st, &columnas);
        QString descripcion;
        if (SQL_SUCCEEDED(SQLFetch(st))) {
            for (SQLUSMALLINT k = 1; k <= SQLUSMALLINT(columnas); ++k) {
                SQLWCHAR dato[512];
                SQLLEN n = 0;
                SQLGetData(st, k, SQL_C_WCHAR, dato, sizeof dato, &n);
                if (n > 0)
                    descripcion = QString::fromUtf16(reinterpret_cast<const char16_t *>(dato), n / 2);
            }
        }
        SQLCloseCursor(st);
        benchmark::DoNotOptimize(descripcion);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}
BENCHMARK(BM_DatosTablaOdbcDirecto)->Unit(benchmark::kMicrosecond);

void BM_CargaModelo(benchmark::State &state)
{
    auto &e = empresa();
    for (auto _ : state) {
        state.PauseTiming();
        e.p->LimpiaPantalla();
        e.p->txtFields[1]->setText("CJ");
        state.ResumeTiming();
        e.p->CargaModelo("MIL", "CJ");
        if (e.p->Lineas.size() != Lineas + 2)
            state.SkipWithError("no se cargó el modelo");
    }
}
BENCHMARK(BM_CargaModelo)->Unit(benchmark::kMillisecond);

// The same rows, read directly through Qt SQL on the program's connection:
// with their accounts' descriptions (the server joins them by hashing the
// whole chart), and the template's rows alone.
void leeDirecto(benchmark::State &state, const char *sql)
{
    auto &e = empresa();
    QSqlDatabase &base = e.db.gCnn.baseDatos();
    for (auto _ : state) {
        QSqlQuery q(base);
        q.setForwardOnly(true);
        q.exec(QString::fromLatin1(sql));
        int n = 0;
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c)
                benchmark::DoNotOptimize(r.value(c));
            ++n;
        }
        if (n != Lineas)
            state.SkipWithError("faltan filas");
    }
}

void BM_LeeQtSql(benchmark::State &state)
{
    leeDirecto(state, "SELECT M.*, C.DESCRIPCION, C.DV FROM MA_MODELOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = M.CUENTA "
                      "WHERE M.NOMBRE = 'MIL' AND M.TIPO_REG = 'CJ' ORDER BY M.SECUENCIA");
}
BENCHMARK(BM_LeeQtSql)->Unit(benchmark::kMillisecond);

void BM_LeeQtSqlSoloModelo(benchmark::State &state)
{
    leeDirecto(state, "SELECT * FROM MA_MODELOS WHERE NOMBRE = 'MIL' AND TIPO_REG = 'CJ' ORDER BY SECUENCIA");
}
BENCHMARK(BM_LeeQtSqlSoloModelo)->Unit(benchmark::kMillisecond);

// An account typed in a line's cell and confirmed (Enter), on the screen.
void BM_ConfirmaCuenta(benchmark::State &state)
{
    auto &e = empresa();
    e.p->LimpiaPantalla();
    e.p->txtFields[1]->setText("CJ");
    e.p->FilaActual = 1;
    TextBox *editor = e.p->BrwTxt[0];
    editor->DataField = "CUENTA";
    int i = 0;
    for (auto _ : state) {
        editor->setText(codigo(i++));
        if (e.p->ValidaCampo(editor, 0) != FrmMa_ModeloSD::Veredicto::Aceptado)
            state.SkipWithError("cuenta rechazada");
    }
}
BENCHMARK(BM_ConfirmaCuenta)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    unico.reset();
    return 0;
}
