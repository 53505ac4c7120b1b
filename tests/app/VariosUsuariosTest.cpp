// Eight users saving, loading and deleting the same few templates at once,
// each in a process of its own (asientos-prueba-usuario), for a few seconds.
#include "PantallaDePrueba.h"
#include "ServidorDePrueba.h"
#include "../ayudantes/VersionDeModelo.h"

#include <QMap>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Each user runs as its own process; all eight are started before any is awaited, so they act on
// the shared templates at the same time.
constexpr int Usuarios = 8;
// Each user's running time, passed to the helper; the wait for each process adds 120000 ms to it,
// to cover start-up and shutdown.
constexpr int Milisegundos = 6000;

// One user's report. The sets drop duplicates, so a version saved or loaded twice counts once.
struct Informe {
    QSet<qint64> grabados;
    QSet<qint64> vistos;
    QStringList fallas;
};

// Call only after the process has finished, since it reads everything the process wrote. Lines
// "grabado N" and "visto N" go to the sets. Any other line, "falla" ones included, becomes a fault
// tagged with the user number.
Informe lee(QProcess &proceso, int usuario)
{
    Informe r;
    const QStringList lineas = QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &l : lineas) {
        const QString que = l.section(u' ', 0, 0);
        const QString resto = l.section(u' ', 1);
        // For "grabado 3000007", que is "grabado" and resto is "3000007", which gives 3000007.
        if (que == QLatin1String("grabado"))
            r.grabados << resto.toLongLong();
        else if (que == QLatin1String("visto"))
            r.vistos << resto.toLongLong();
        else
            r.fallas << QStringLiteral("usuario %1: %2").arg(usuario).arg(l);
    }
    const QString errores = QString::fromUtf8(proceso.readAllStandardError()).trimmed();
    // A crash or a non-zero exit is a fault too, reported with whatever the process wrote to its
    // error output.
    if (proceso.exitStatus() != QProcess::NormalExit || proceso.exitCode() != 0)
        r.fallas << QStringLiteral("usuario %1 terminó con %2: %3").arg(usuario).arg(proceso.exitCode()).arg(errores);
    return r;
}

// The server's own checks of the test's database: every B-tree index
// against its table, and the table's pages. Run as the cluster's owner,
// over its socket.
QStringList chequeosDelServidor(const QString &base)
{
    const QString carpeta = qEnvironmentVariable("ASIENTOS_PG_CARPETA");
    // The port is the field after the first comma of the server variable.
    const QString puerto = qEnvironmentVariable("ASIENTOS_PG_SERVIDOR").section(u',', 1);
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {"-h", carpeta, "-p", puerto, "-U", "postgres", "-d", base, "-qtA", "-v", "ON_ERROR_STOP=1", "-c",
                "SET client_min_messages = warning; CREATE EXTENSION IF NOT EXISTS amcheck;"
                "SELECT 'indice ' || c.relname || ': ' || bt_index_check(c.oid, true)::text FROM pg_index i "
                "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_am a ON a.oid = c.relam "
                "WHERE a.amname = 'btree' AND c.relnamespace = 'public'::regnamespace;"
                "SELECT 'pagina ' || blkno || ': ' || msg FROM verify_heapam('ma_modelos');"});
    // A psql that fails, or that takes longer than 60 seconds, yields a single problem holding its
    // error output.
    if (!psql.waitForFinished(60000) || psql.exitCode() != 0)
        return {QStringLiteral("psql: ") + QString::fromUtf8(psql.readAllStandardError())};
    QStringList problemas;
    // bt_index_check returns nothing, so a passing index prints "indice <name>: " with nothing
    // after the colon. Any other line is a problem, including each row verify_heapam returns.
    for (const QString &l : QString::fromUtf8(psql.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        if (!l.startsWith(QLatin1String("indice ")) || !l.endsWith(QLatin1String(": ")))
            problemas << l;
    return problemas;
}

} // namespace

// Afterwards every stored template is one whole version that some user
// saved, every template a user loaded was one whole, and nobody saw a fault.
TEST(VariosUsuariosTest, OchoUsuariosGrabanCarganYBorranSinMezclarVersiones)
{
    PantallaDePrueba t;
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (int u = 1; u <= Usuarios; ++u) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(ASIENTOS_USUARIO),
                 {t.linea, t.dir.path(), QString::number(u), QString::number(Milisegundos)});
        ASSERT_TRUE(p->waitForStarted()) << p->errorString().toStdString();
        procesos.push_back(std::move(p));
    }
    QSet<qint64> grabados, vistos;
    QStringList fallas;
    for (int u = 1; u <= Usuarios; ++u) {
        QProcess &p = *procesos[size_t(u - 1)];
        // If one user hangs, the assertion stops the test here, before the later reports are read.
        ASSERT_TRUE(p.waitForFinished(Milisegundos + 120000)) << "usuario " << u;
        const Informe i = lee(p, u);
        grabados |= i.grabados;
        vistos |= i.vistos;
        fallas << i.fallas;
    }
    EXPECT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    // They did cross: each user saved, and some loaded what another saved.
    EXPECT_GE(grabados.size(), Usuarios);
    EXPECT_FALSE(vistos.isEmpty());
    // A version loaded whole must be one that some user reported saving.
    for (const qint64 v : vistos)
        EXPECT_TRUE(grabados.contains(v)) << "cargó la versión " << v << ", que nadie grabó";

    // Each stored template: one version, whole, lines 1..n.
    QMap<QString, QStringList> lineas;
    // Rows arrive as '|'-joined fields. Each is grouped under its name, keeping
    // "SECUENCIA|CUENTA|DEBE-HABER|IMPORTE" in sequence order.
    for (const QString &f : t.filas("SELECT NOMBRE, SECUENCIA, CUENTA, [DEBE-HABER], IMPORTE FROM MA_MODELOS "
                                    "WHERE TIPO_REG = 'CJ' AND NOMBRE LIKE 'CONCURRENTE%' "
                                    "ORDER BY NOMBRE, SECUENCIA"))
        lineas[f.section(u'|', 0, 0)] << f.section(u'|', 1);
    for (auto it = lineas.cbegin(); it != lineas.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // The first line's amount text names the version. Every later line must repeat that exact
        // text, so two versions mixed in one template fail here.
        const QString importe = it.value().first().section(u'|', 3);
        const qint64 v = qint64(importe.toDouble());
        ASSERT_TRUE(grabados.contains(v)) << "guardada la versión " << v << ", que nadie grabó";
        QStringList esperadas;
        // For v = 3000005, 3000005 mod 4 = 1, so there are two lines:
        // "1|1101010010001|D|<importe>" and "2|1101010010002|H|<importe>".
        for (int n = 1; n <= VersionDeModelo::lineasDe(v); ++n)
            esperadas << QStringLiteral("%1|%2|%3|%4")
                             .arg(n)
                             .arg(QLatin1String(VersionDeModelo::Cuentas[n - 1].first),
                                  QLatin1String(VersionDeModelo::ladoDe(n)), importe);
        EXPECT_EQ(it.value(), esperadas);
    }
    // The server's checks run only when the test uses a server rather than an embedded file.
    if (t.enServidor())
        EXPECT_EQ(chequeosDelServidor(t.base), QStringList());
}
