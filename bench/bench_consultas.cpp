// The account lookup on an embedded database of 100,000 accounts, with
// "TopConsArt" at 100,000: time from ConsultaSearch to the list painted
// with its first rows, against reading the same rows through Qt SQL into
// memory; time of each keystroke of the incremental search in the first
// and the last column; memory of the open window against the rows' text.
// Run by hand (build with -DASIENTOS_BENCH=ON), on the offscreen platform:
//     QT_QPA_PLATFORM=offscreen build/bin/bench_consultas [veces]
#include "CabeceraFiltros.h"
#include "Connection.h"
#include "DB_Dll.h"
#include "Lib_ClsCons3.h"
#include "Lib_FrmCons3.h"
#include "ListaFiltrable.h"
#include "ModeloFilas.h"
#include "ScriptedDialogs.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {
// The 100,000 rows the lookup list receives; every account is inserted with NIVEL 6 and IMPUTABLE
// 1.
constexpr int Cuentas = 100000;

// Returns the whole file from ASIENTOS_DB_DIR as UTF-8 text.
QString leeDb(const char *nombre)
{
    QFile f(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + QLatin1String(nombre));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Builds a new embedded file in the temporary directory, applies the schema, then sends the admin
// user, the configuration row and every account as one script. The inserts sit between BEGIN and
// COMMIT so they go in one transaction.
QString creaBase(const QTemporaryDir &dir)
{
    const QString archivo = dir.filePath("bench.db");
    Connection::CreaArchivoEmbebido(archivo);
    Connection cn;
    cn.Open("Provider=SQLITE;Data Source=" + archivo + ";");
    cn.EjecutaScriptEmbebido(leeDb("schema.sql"));
    QString script = "INSERT INTO ta_usuarios (nombre, Administrador) VALUES ('admin', 1);"
                     "INSERT INTO TA_CONFIGURACION (CLAVE, VALOR) VALUES ('TopConsArt', '100000');"
                     "BEGIN;";
    const char *palabras[] = {"Caja", "Banco", "Deudores", "Proveedores", "Ventas", "Gastos", "Sueldos", "Impuestos"};
    // Each QString::arg replaces every copy of the lowest placeholder left, so %3 fills both the
    // description and CodigoOpcional. Example, i = 12345: CODIGO '1000000012345', DESCRIPCION
    // 'Banco número 12345 de la sucursal 26' (12345 % 8 = 1, 12345 % 97 = 26), DV '5',
    // CodigoOpcional 'OP12345'. Codes are all 13 digits, so their text order matches their numeric
    // order.
    for (int i = 0; i < Cuentas; ++i)
        script += QStringLiteral("INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, DV, CodigoOpcional, NIVEL, IMPUTABLE) "
                                 "VALUES ('%1', '%2 número %3 de la sucursal %4', '%5', 'OP%3', 6, 1);")
                      .arg(1000000000000LL + i)
                      .arg(QLatin1String(palabras[i % 8]))
                      .arg(i)
                      .arg(i % 97)
                      .arg(i % 10);
    script += "COMMIT;";
    cn.EjecutaScriptEmbebido(script);
    return archivo;
}

// Sorts a copy and takes the element at size/2, which is the upper middle for even sizes: {4, 1,
// 3, 2} gives 3. An empty vector gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The bytes glibc's allocator reports in use; only differences between two readings are printed.
size_t memoriaEnUso()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd; // small blocks and the large ones mapped apart
}

// The same statement through Qt SQL, every value into memory.
double leeConQtSql(DB_Dll &db, const QString &sql, qsizetype &filas)
{
    // The time covers creating the query, running it and copying every value. Forward-only keeps
    // the query from caching rows, so datos holds the only copy.
    QElapsedTimer t;
    t.start();
    QSqlQuery q(db.gCnn.baseDatos());
    q.setForwardOnly(true);
    q.exec(db.gCnn.sentenciasPara(sql).last());
    QVector<QVector<QVariant>> datos;
    const int n = q.record().count();
    while (q.next()) {
        QVector<QVariant> fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = q.value(i);
        datos.append(std::move(fila));
    }
    filas = datos.size();
    return double(t.nsecsElapsed()) / 1e6;
}

// Notes the first paint of the list and what the open window holds.
struct Medicion {
    // Time since just before ConsultaSearch; primerPintado and the key times are in milliseconds
    // measured from clocks like this.
    QElapsedTimer reloj;
    // Stays negative until the list paints; both Pintado and the timer in abreConsulta test that
    // sign.
    double primerPintado = -1;
    std::vector<double> teclasPrimera, teclasUltima;
    size_t memoriaAntes = 0, memoriaAbierta = 0;
    qsizetype bytesModelo = 0, textoUtf16 = 0, textoUtf8 = 0;
    QString sentencia;
};

// Installed on the whole application, it notes the time of the first Paint event sent to any
// object whose parent is named ListView1. Later paints are ignored because primerPintado is no
// longer negative. Returning false lets every event reach its target.
class Pintado : public QObject {
public:
    explicit Pintado(Medicion &m) : m_(m) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && m_.primerPintado < 0 && o->parent() &&
            o->parent()->objectName() == QLatin1String("ListView1"))
            m_.primerPintado = double(m_.reloj.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    Medicion &m_;
};

// Includes the pending events after the click, so the duration covers the search and the repaint,
// not just the key.
double teclea(QLineEdit *caja, char c)
{
    QElapsedTimer t;
    t.start();
    QTest::keyClick(caja, c);
    QApplication::processEvents(); // the list repainted with the selection
    return double(t.nsecsElapsed()) / 1e6;
}

// Counts the text of every model cell twice: UTF-16 at two bytes per QChar, and UTF-8 after
// conversion. The memory reading is taken before any key so the keys' allocations are not charged
// to the window.
void midePorTeclas(Lib_FrmCons3 &v, Medicion &m)
{
    const ModeloFilas *modelo = v.ListView1->modelo();
    for (int f = 0; f < modelo->rowCount(); ++f)
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const QString t = modelo->texto(f, c);
            m.textoUtf16 += t.size() * 2;
            m.textoUtf8 += t.toUtf8().size();
        }
    m.bytesModelo = modelo->bytes();
    m.memoriaAbierta = memoriaEnUso();
    // A text no row begins with: each key looks at every row.
    const int ultima = modelo->columnCount() - 1;
    // Ten keys, each typed into column 0 and then into the last column, leave 10 entries in each
    // vector.
    for (char c : QByteArray("zzzzzzzzzz")) {
        m.teclasPrimera.push_back(teclea(v.CmbSearch(0), c));
        m.teclasUltima.push_back(teclea(v.CmbSearch(ultima), c));
    }
    // And one the last rows begin with.
    v.CmbSearch(1)->clear();
    // Twenty more entries go to teclasUltima, so it ends with 30 against teclasPrimera's 10;
    // column 1 is cleared first so this text is searched from empty.
    for (char c : QByteArray("Sueldos numero 99999"))
        m.teclasUltima.push_back(teclea(v.CmbSearch(1), c == ' ' ? ' ' : c));
}

// The zero-interval timer can only act while events are processed during ConsultaSearch. It does
// nothing until the modal widget is a Lib_FrmCons3 and the list has painted, then stops itself,
// records the window's SQL, optionally measures keys and memory, and cancels the window.
Medicion abreConsulta(Lib_ClsCons3 &consulta, bool conTeclas)
{
    Medicion m;
    Pintado pintado(m);
    qApp->installEventFilter(&pintado);
    QTimer espera;
    espera.setInterval(0);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *v = qobject_cast<Lib_FrmCons3 *>(QApplication::activeModalWidget());
        if (!v || m.primerPintado < 0)
            return;
        espera.stop();
        m.sentencia = v->Pedido.SQL;
        if (conTeclas)
            midePorTeclas(*v, m);
        v->CmdCancelar_Click();
    });
    espera.start();
    // Taken before the clock starts and before the call, so the later difference includes the
    // window and all of its rows.
    m.memoriaAntes = memoriaEnUso();
    m.reloj.start();
    consulta.CampoDevuelto = "Codigo";
    QString vacio1, vacio2, vacio3, vacio4, vacio5;
    std::optional<QStringList> ninguna;
    bool arbol = false;
    consulta.ConsultaSearch("MA_CUENTAS", ninguna, vacio1, vacio2, vacio3, vacio4, arbol, vacio5);
    qApp->removeEventFilter(&pintado);
    return m;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The run count comes from the first argument. A non-number gives 0 from atoi and is raised to
    // 1, and with no argument the count is 5.
    const int veces = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir dir;
    std::printf("creando %d cuentas...\n", Cuentas);
    const QString archivo = creaBase(dir);
    // The mask files are copied beside the database; gRutaMascaraConsultas and CarpetaPrograma
    // below point into this directory.
    QFile::copy(QStringLiteral(ASIENTOS_DB_DIR "/consultas.zqt"), dir.filePath("consultas.zqt"));
    QFile::copy(QStringLiteral(ASIENTOS_DB_DIR "/CONSULTASLEN.ZQT"), dir.filePath("CONSULTASLEN.ZQT"));

    ScriptedDialogs dialogs;
    DB_Dll db(dialogs);
    db.gServidor = "SQLITE";
    db.gDBName = archivo;
    db.gUsuario = "admin";
    db.OpenServerADODB();
    // Reads VALOR by CLAVE from TA_CONFIGURACION; an empty or missing value becomes a single
    // space.
    auto cfg = [&](const QString &clave) {
        const QVariant v = db.DatosTabla("TA_CONFIGURACION", clave, "VALOR", "CLAVE");
        return v.toString().isEmpty() ? QStringLiteral(" ") : v.toString();
    };
    Lib_ClsCons3 consulta(db, dialogs, cfg);
    consulta.gUsarMascarasConsultas = true;
    consulta.gRutaMascaraConsultas = dir.filePath("consultas.zqt");
    consulta.CarpetaPrograma = dir.path();

    // The first opening warms the connection and yields the SQL the window ran, which leeConQtSql
    // then replays so both sides read the same statement.
    const QString sentencia = abreConsulta(consulta, false).sentencia;
    std::vector<double> qtSql, lookup, ratios;
    qsizetype filas = 0;
    for (int i = 0; i < veces; ++i) {
        const double base = leeConQtSql(db, sentencia, filas);
        const double abierta = abreConsulta(consulta, false).primerPintado;
        qtSql.push_back(base);
        lookup.push_back(abierta);
        // The ratio is taken per run and its median printed, which can differ from the ratio of
        // the two medians. Example: 100 ms through Qt SQL and 250 ms to the painted list give 2.5.
        ratios.push_back(abierta / base);
    }
    // Keys and memory once the connection's caches are warm: what remains
    // is the window's.
    const Medicion primera = abreConsulta(consulta, true);
    std::printf("sentencia: %s\n", qPrintable(primera.sentencia));
    std::printf("filas: %lld, %d veces (medianas)\n", (long long)filas, veces);
    std::printf("Qt SQL a memoria:                 %8.1f ms\n", mediana(qtSql));
    std::printf("ConsultaSearch a la lista pintada: %8.1f ms  (razon %.2f)\n", mediana(lookup), mediana(ratios));
    std::printf("tecla, primera columna:  mediana %.2f ms, maxima %.2f ms\n", mediana(primera.teclasPrimera),
                *std::max_element(primera.teclasPrimera.begin(), primera.teclasPrimera.end()));
    std::printf("tecla, ultima columna:   mediana %.2f ms, maxima %.2f ms\n", mediana(primera.teclasUltima),
                *std::max_element(primera.teclasUltima.begin(), primera.teclasUltima.end()));
    // Growth from before ConsultaSearch to just before the first key.
    const double ventana = double(primera.memoriaAbierta - primera.memoriaAntes);
    std::printf("texto de las filas: %.1f MB en UTF-16, %.1f MB en UTF-8\n", primera.textoUtf16 / 1e6,
                primera.textoUtf8 / 1e6);
    // Example: 60 MB of window growth against 20 MB of UTF-16 text prints 3.00 x.
    std::printf("ventana abierta: %.1f MB (filas en el modelo %.1f MB): %.2f x UTF-16, %.2f x UTF-8\n", ventana / 1e6,
                primera.bytesModelo / 1e6, ventana / double(primera.textoUtf16), ventana / double(primera.textoUtf8));
    return 0;
}
