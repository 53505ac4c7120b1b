// The main screen's storage and its account confirmation against the same
// work done directly through Qt SQL, on the demo company with a chart of
// 100,000 more accounts. Run by hand: build with -DASIENTOS_BENCH=ON.
#include "Contable.h"
#include "DB_Dll.h"
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "BaseDeBench.h"
#include "QLStuffContable.h"
#include "ScriptedDialogs.h"
#include "TextBox.h"
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
constexpr int Cuentas = 100000;
constexpr int Lineas = 1000;

QString codigo(int i) { return QStringLiteral("9%1").arg(i, 12, 10, QChar(u'0')); }

// A hundred thousand accounts more.
QString cuentas()
{
    QString script = "BEGIN;";
    for (int i = 0; i < Cuentas; ++i)
        script += QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, NIVEL, IMPUTABLE) "
                                 "VALUES ('%1', 'Cuenta %2', '%3', 6, 1);")
                      .arg(codigo(i)).arg(i).arg(Contable::CalculaDigito(codigo(i)));
    return script + "COMMIT;";
}

struct Entorno : BaseDeBench {
    std::unique_ptr<FrmMa_ModeloSD> p;
    QVector<Linea> lineas;

    Entorno() : BaseDeBench(cuentas())
    {
        p = std::make_unique<FrmMa_ModeloSD>(FrmMa_ModeloSD::Servicios{*sesion, db, contable});
        p->Form_Load();
        // A template of a thousand lines, each on its own account; AM has no ranges.
        lineas.resize(Lineas + 2);
        for (int i = 1; i <= Lineas; ++i) {
            lineas[i].setCuenta(codigo(i * 97));
            lineas[i].setDV(QString::number(Contable::CalculaDigito(codigo(i * 97))));
            lineas[i].Debe = QString::number(i) + ",25";
        }
    }
    // The screen as the user leaves it before saving a new template: the
    // sub-journal and the name confirmed, the lines typed.
    void nuevoModelo()
    {
        borraModelo();
        p->LimpiaPantalla();
        p->txtFields[1]->setText("AM");
        p->ValidaCampo(p->txtFields[1], 1);
        p->txtFields[0]->setText("MIL");
        p->ValidaCampo(p->txtFields[0], 0);
        p->Lineas.reinicia(lineas);
    }
    // The template as the screen saves it, for the loads to read: each
    // load benchmark runs on its own as well as after the others.
    bool modeloGuardado()
    {
        nuevoModelo();
        return p->ActualizaDatos() == FrmMa_ModeloSD::Veredicto::Aceptado;
    }
    void borraModelo()
    {
        QSqlQuery q(db.gCnn.baseDatos());
        q.exec("DELETE FROM MA_MODELOS WHERE NOMBRE = 'MIL'");
    }
};

// Made at its first use and destroyed before the application: a screen
// left to the statics' destruction would outlive it.
std::unique_ptr<Entorno> unico;

Entorno &entorno()
{
    if (!unico)
        unico = std::make_unique<Entorno>();
    return *unico;
}

void BM_GrabaModelo(benchmark::State &state)
{
    auto &e = entorno();
    for (auto _ : state) {
        state.PauseTiming();
        e.nuevoModelo();
        state.ResumeTiming();
        if (e.p->ActualizaDatos() != FrmMa_ModeloSD::Veredicto::Aceptado)
            state.SkipWithError("la grabación falló");
    }
}
BENCHMARK(BM_GrabaModelo)->Unit(benchmark::kMillisecond);

// The same rows, inserted directly.
void insertaFilas(QSqlDatabase &base)
{
    QSqlQuery q(base);
    q.prepare("INSERT INTO MA_MODELOS (TIPO_REG, NOMBRE, CUENTA, SECUENCIA, [DEBE-HABER], IMPORTE, "
              "fechahora_grabacion) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const QString ahora = QDateTime::currentDateTime().toString(Qt::ISODate);
    for (int i = 1; i <= Lineas; ++i) {
        q.addBindValue("AM");
        q.addBindValue("MIL");
        q.addBindValue(codigo(i * 97));
        q.addBindValue(i);
        q.addBindValue("D");
        q.addBindValue(double(i) + 0.25);
        q.addBindValue(ahora);
        q.exec();
    }
}

// In one transaction.
[[gnu::noinline]] void insertaDirecto(QSqlDatabase &base)
{
    base.transaction();
    insertaFilas(base);
    base.commit();
}

// Times a direct writing of the template, each time on a table without it.
template <typename Escritura> void midePorEscritura(benchmark::State &state, Escritura escribe)
{
    auto &e = entorno();
    QSqlDatabase &base = e.db.gCnn.baseDatos();
    for (auto _ : state) {
        state.PauseTiming();
        e.borraModelo();
        state.ResumeTiming();
        if (!escribe(base))
            state.SkipWithError("la escritura directa no se hizo");
    }
}

void BM_InsertaQtSql(benchmark::State &state)
{
    midePorEscritura(state, [](QSqlDatabase &base) {
        insertaDirecto(base);
        return true;
    });
}
BENCHMARK(BM_InsertaQtSql)->Unit(benchmark::kMillisecond);

// The save's whole work done directly: each line's account read by its code
// with one prepared statement (whether it exists and its check digit),
// inside the transaction that then inserts the rows.
[[gnu::noinline]] bool compruebaEInsertaDirecto(QSqlDatabase &base)
{
    base.transaction();
    QSqlQuery cuenta(base);
    cuenta.setForwardOnly(true);
    cuenta.prepare("SELECT DV FROM MA_CUENTAS WHERE CODIGO = ?");
    bool todas = true;
    for (int i = 1; i <= Lineas; ++i) {
        const QString c = codigo(i * 97);
        cuenta.addBindValue(c);
        cuenta.exec();
        todas = cuenta.next() && cuenta.value(0).toString().toInt() == Contable::CalculaDigito(c) && todas;
        cuenta.finish();
    }
    if (todas)
        insertaFilas(base);
    base.commit();
    return todas;
}

void BM_CompruebaEInsertaQtSql(benchmark::State &state) { midePorEscritura(state, compruebaEInsertaDirecto); }
BENCHMARK(BM_CompruebaEInsertaQtSql)->Unit(benchmark::kMillisecond);

void BM_CargaModelo(benchmark::State &state)
{
    auto &e = entorno();
    if (!e.modeloGuardado())
        state.SkipWithError("la grabación falló");
    for (auto _ : state) {
        state.PauseTiming();
        e.p->LimpiaPantalla();
        e.p->txtFields[1]->setText("AM");
        state.ResumeTiming();
        e.p->CargaModelo("MIL", "AM");
        if (e.p->Lineas.size() != Lineas + 2)
            state.SkipWithError("no se cargó el modelo");
    }
}
BENCHMARK(BM_CargaModelo)->Unit(benchmark::kMillisecond);

void BM_LeeQtSql(benchmark::State &state)
{
    auto &e = entorno();
    if (!e.modeloGuardado())
        state.SkipWithError("la grabación falló");
    QSqlDatabase &base = e.db.gCnn.baseDatos();
    for (auto _ : state) {
        QSqlQuery q(base);
        q.exec("SELECT M.*, C.DESCRIPCION, C.DV FROM MA_MODELOS M LEFT JOIN MA_CUENTAS C ON C.CODIGO = M.CUENTA "
               "WHERE M.NOMBRE = 'MIL' AND M.TIPO_REG = 'AM' ORDER BY M.SECUENCIA");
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
BENCHMARK(BM_LeeQtSql)->Unit(benchmark::kMillisecond);

void BM_ConfirmaCuenta(benchmark::State &state)
{
    auto &e = entorno();
    e.p->LimpiaPantalla();
    e.p->txtFields[1]->setText("AM");
    e.p->FilaActual = 1;
    TextBox *editor = e.p->BrwTxt[0];
    editor->DataField = "CUENTA";
    int i = 0;
    for (auto _ : state) {
        editor->setText(codigo((i++ * 7919) % Cuentas));
        if (e.p->ValidaCampo(editor, 0) != FrmMa_ModeloSD::Veredicto::Aceptado)
            state.SkipWithError("cuenta rechazada");
    }
}
BENCHMARK(BM_ConfirmaCuenta)->Unit(benchmark::kMicrosecond);

// One key typed in the debit cell of a 1,000-line template: the totals and
// the difference under them follow it (one frame is 16 ms).
void BM_DiferenciaPorTecla(benchmark::State &state)
{
    auto &e = entorno();
    e.nuevoModelo();
    e.p->show();
    e.p->FGModelo->setRow(Lineas + 1);
    e.p->Lineas.extiende(Lineas + 1);
    TextBox *editor = e.p->BrwTxt[0];
    Linea l;
    l.setCuenta(codigo(5));
    l.setDV(QString::number(Contable::CalculaDigito(codigo(5))));
    e.p->Lineas.pon(Lineas + 1, l);
    e.p->FGModelo->setCol(4);
    e.p->EditaCelda(e.p->FGModelo, editor, ' ');
    if (!editor->isVisible())
        state.SkipWithError("la celda no se abrió");
    int i = 0;
    for (auto _ : state) {
        // A digit, then Backspace: the cell never grows beyond one digit.
        if (i++ % 2 == 0)
            QTest::keyClick(editor, Qt::Key_5);
        else
            QTest::keyClick(editor, Qt::Key_Backspace);
    }
    if (e.p->lblDiferencia->text().isEmpty())
        state.SkipWithError("no se mostró la diferencia");
    e.p->hide();
}
BENCHMARK(BM_DiferenciaPorTecla)->Unit(benchmark::kMicrosecond);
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
