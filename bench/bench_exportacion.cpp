// Exporting 100,000 template lines (10,000 templates of 10 lines) to CSV,
// and importing them: into an empty table, and over the stored templates
// (each replaced). Every part the commands do but their windows: the lines
// read and the file written; the file read, every line checked against the
// database, and the templates written in one transaction. Run by hand:
// build with -DASIENTOS_BENCH=ON.
#include "AlmacenModelos.h"
#include "BaseDeBench.h"
#include "ArchivoModelos.h"
#include "Csv.h"
#include "ImportacionModelos.h"
#include "Pasos.h"
#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {
constexpr int Modelos = 10000;
constexpr int LineasPorModelo = 10;

// An account of the cash sub-journal's ranges for each line number.
QString cuenta(int linea)
{
    return QStringLiteral("53020100%1").arg(linea, 5, 10, QChar(u'0'));
}

// The accounts of each line number, and 10,000 templates of the cash
// sub-journal in their place: a detail that needs quotes on each line 1.
QString filas()
{
    QString script = "BEGIN; DELETE FROM MA_MODELOS;";
    for (int l = 1; l <= LineasPorModelo; ++l)
        script += QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, NIVEL, IMPUTABLE) VALUES "
                                 "('%1', 'GASTO %2', '0', 6, 1);")
                      .arg(cuenta(l))
                      .arg(l);
    for (int m = 0; m < Modelos; ++m)
        for (int l = 1; l <= LineasPorModelo; ++l)
            script += QStringLiteral("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], "
                                     "IMPORTE, DETALLE, fechahora_grabacion) VALUES ('CJ', 'MODELO %1', %2, '%3', "
                                     "'%4', %5.%6, %7, '2026-02-01 10:00:00');")
                          .arg(m)
                          .arg(l)
                          .arg(cuenta(l), l % 2 ? QStringLiteral("D") : QStringLiteral("H"))
                          .arg(m % 1000)
                          .arg(l * 7 % 100, 2, 10, QChar(u'0'))
                          .arg(l == 1 ? QStringLiteral("'Detalle; con \"comillas\"'") : QStringLiteral("NULL"));
    return script + "COMMIT;";
}

struct Entorno : BaseDeBench {
    QString csv;
    std::unique_ptr<AlmacenModelos> almacen;

    Entorno() : BaseDeBench(filas())
    {
        iniciaSesion();
        csv = dir.filePath("modelos.csv");
        almacen = std::make_unique<AlmacenModelos>(db);
        almacen->abre(QStringLiteral("MA_MODELOS"));
        exporta();
    }

    void exporta()
    {
        const QVector<AlmacenModelos::LineaArchivo> lineas = almacen->lineasDe(QString());
        if (lineas.size() != Modelos * LineasPorModelo)
            throw std::runtime_error("no se leyeron las líneas");
        QSaveFile f(csv);
        if (!f.open(QIODevice::WriteOnly) || !f.write(ArchivoModelos::escribe(lineas, Csv::delLocale())) ||
            !f.commit())
            throw std::runtime_error("no se grabó el archivo");
    }

    // The file read and every line checked.
    ImportacionModelos comprueba()
    {
        QFile f(csv);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("no se leyó el archivo");
        const ArchivoModelos::Lectura lectura =
            ArchivoModelos::lee(f.readAll(), almacen->anchos(), sesion->SoloMayusculas);
        std::optional<ImportacionModelos> plan = ImportacionModelos::prepara(lectura, *almacen, db, contable);
        if (!lectura.falla.isEmpty() || !plan || !plan->errores().isEmpty() ||
            plan->lineas() != Modelos * LineasPorModelo)
            throw std::runtime_error("el archivo no se comprobó");
        return std::move(*plan);
    }

    // The whole import, every stored template replaced.
    void importa()
    {
        const ImportacionModelos plan = comprueba();
        Pasos pasos([](const AppError &e) -> Pasos::Respuesta { throw e; });
        std::optional<AlmacenModelos::Clave> enCurso;
        const QVector<bool> todos(plan.modelos().size(), true);
        if (almacen->importa(plan.aEscribir(todos), pasos, enCurso) != AlmacenModelos::ResultadoImportacion::Importado)
            throw std::runtime_error("la importación falló");
    }

    void vacia()
    {
        long n = 0;
        db.gCnn.Execute(QStringLiteral("DELETE FROM MA_MODELOS"), n);
    }
};

Entorno &entorno()
{
    static Entorno e;
    return e;
}

// The 100,000 lines read and written to the file.
void BM_Exporta(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state)
        e.exporta();
}
BENCHMARK(BM_Exporta)->Unit(benchmark::kMillisecond);

// What the import does before its window: the file read and checked.
void BM_CompruebaArchivo(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state)
        benchmark::DoNotOptimize(e.comprueba());
}
BENCHMARK(BM_CompruebaArchivo)->Unit(benchmark::kMillisecond);

// The file imported into an empty table: 10,000 new templates.
void BM_ImportaEnVacia(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        e.vacia();
        state.ResumeTiming();
        e.importa();
    }
}
BENCHMARK(BM_ImportaEnVacia)->Unit(benchmark::kMillisecond);

// The file imported over the stored templates: each deleted and written again.
void BM_ImportaReemplazando(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state)
        e.importa();
}
BENCHMARK(BM_ImportaReemplazando)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
