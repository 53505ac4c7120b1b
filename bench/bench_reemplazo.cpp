// Replacing an account used in 10,000 templates of 10 lines: what the
// preview reads and checks, its window filled, and the replacement written
// in one transaction, each timed apart. Run by hand: build with
// -DASIENTOS_BENCH=ON.
#include "AlmacenModelos.h"
#include "BaseDeBench.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "DialogoCambios.h"
#include "Pasos.h"
#include "QLStuffContable.h"
#include "ReemplazoCuenta.h"
#include "ScriptedDialogs.h"
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {
constexpr int Modelos = 10000;
constexpr int LineasPorModelo = 10;
const QString Caja = QStringLiteral("1101010010001");
const QString CajaVentas = QStringLiteral("1101010010002");

// Templates of the cash sub-journal, the cash account on line 1 of each,
// the other lines on accounts of their own.
QString filas()
{
    QString script = "BEGIN;";
    for (int m = 0; m < Modelos; ++m)
        for (int l = 1; l <= LineasPorModelo; ++l)
            script += QStringLiteral("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, "
                                     "[DEBE-HABER], IMPORTE, fechahora_grabacion) VALUES ('CJ', "
                                     "'MODELO %1', %2, '%3', 'D', 10, '2026-02-01 10:00:00');")
                          .arg(m)
                          .arg(l)
                          .arg(l == 1 ? Caja : QStringLiteral("53020100%1").arg(l, 5, 10, QChar(u'0')));
    return script + "COMMIT;";
}

struct Entorno : BaseDeBench {
    std::unique_ptr<AlmacenModelos> almacen;

    Entorno() : BaseDeBench(filas())
    {
        iniciaSesion();
        almacen = std::make_unique<AlmacenModelos>(db);
    }

    ReemplazoCuenta prepara(const QString &actual, const QString &nueva)
    {
        const std::optional<ReemplazoCuenta> r = ReemplazoCuenta::prepara(*almacen, contable, actual, nueva);
        if (!r || r->lineasAdmitidas() < Modelos)
            throw std::runtime_error("la vista previa no halló los modelos");
        return *r;
    }

    void aplica(const ReemplazoCuenta &r)
    {
        Pasos pasos([](const AppError &e) -> Pasos::Respuesta { throw e; });
        std::optional<AlmacenModelos::Clave> enCurso;
        QVector<AlmacenModelos::Uso> cambiados;
        if (!almacen->reemplazaCuenta(r.actual(), r.nueva(), ReemplazoCuenta::claves(r.modelosAdmitidos()), pasos,
                                      enCurso, cambiados))
            throw std::runtime_error("el reemplazo falló");
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// The lines that use the account read, and each sub-journal's ranges checked.
void BM_VistaPrevia(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.prepara(Caja, CajaVentas));
}
BENCHMARK(BM_VistaPrevia)->Unit(benchmark::kMillisecond);

// The preview's window with its 10,000 rows, built and laid out.
void BM_VentanaDeCambios(benchmark::State &state)
{
    auto &e = entorno();
    const ReemplazoCuenta r = e.prepara(Caja, CajaVentas);
    for (auto _ : state) {
        DialogoCambios d(r, QStringLiteral("resumen"));
        d.adjustSize();
        benchmark::DoNotOptimize(&d);
    }
}
BENCHMARK(BM_VentanaDeCambios)->Unit(benchmark::kMillisecond);

// The replacement in 10,000 templates, one transaction; the next
// iteration's account put back untimed.
void BM_AplicaReemplazo(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        const ReemplazoCuenta ida = e.prepara(Caja, CajaVentas);
        state.ResumeTiming();
        e.aplica(ida);
        state.PauseTiming();
        e.aplica(e.prepara(CajaVentas, Caja));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AplicaReemplazo)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
