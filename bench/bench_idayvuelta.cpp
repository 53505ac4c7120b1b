// Round trips and times of the user's actions on a PostgreSQL server at a
// distance: the program talks to the server through ProxyDemorado, which
// holds each chunk 0, 2 and 20 ms in each direction and counts the round
// trips. Each delay starts a new session on a fresh copy of the demo
// company (1,000 accounts more, all within CJ's ranges) and runs, by keys
// where the user uses keys: start to a screen ready to type, a sub-journal,
// a new name, an account cell, the first F7 (the account lookup, until its
// window shows), a save of 2 lines and one of 200 (F5, with the reset that
// follows), the load of the 200 lines (their name confirmed). Run by hand:
//   eval "$(scripts/servidor-pg.sh iniciar)"; build/bin/bench_idayvuelta [ms ...]
#include "BaseDemo.h"
#include "Connection.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "OdbcConfig.h"
#include "ProxyDemorado.h"
#include "QLStuffContable.h"
#include "Reescritura.h"
#include "ScriptedDialogs.h"
#include "TextBox.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {
const QString Base = QStringLiteral("bench_idayvuelta");
constexpr int Cuentas = 1000;

QString entorno(const char *nombre)
{
    const QString v = qEnvironmentVariable(nombre);
    if (v.isEmpty())
        throw std::runtime_error(std::string("falta ") + nombre + " (eval \"$(scripts/servidor-pg.sh iniciar)\")");
    return v;
}

QString conexion(const QString &servidor, const QString &base)
{
    using OdbcConfig::valorConexion;
    return "Provider=POSTGRES;Server=" + valorConexion(servidor) + ";Database=" + valorConexion(base) +
           ";UId=" + valorConexion(entorno("ASIENTOS_PG_USUARIO")) +
           ";Pwd=" + valorConexion(entorno("ASIENTOS_PG_CLAVE")) + ";";
}

QString codigo(int i) { return QString::number(1101010000000LL + i); }

void creaBase()
{
    const QString servidor = entorno("ASIENTOS_PG_SERVIDOR");
    BaseDemo::CreaEnServidor(conexion(servidor, QStringLiteral("postgres")), Base);
    Connection cn;
    cn.Open(conexion(servidor, Base));
    long n = 0;
    QStringList filas;
    for (int i = 0; i < Cuentas; ++i)
        filas.append(QStringLiteral("('%1', 'Cuenta número %2', '%3', 'OPC%2', 6, 1)")
                         .arg(codigo(i))
                         .arg(i)
                         .arg(Contable::CalculaDigito(codigo(i))));
    cn.Execute(QStringLiteral("DELETE FROM ma_cuentas WHERE codigo BETWEEN '%1' AND '%2'")
                   .arg(codigo(0), codigo(Cuentas - 1)),
               n, Reescritura{.traduccion = false});
    cn.Execute("INSERT INTO ma_cuentas (codigo, descripcion, dv, codigoopcional, nivel, imputable) VALUES " +
                   filas.join(", "),
               n, Reescritura{.traduccion = false});
    cn.Execute(QStringLiteral("ANALYZE"), n, Reescritura{.traduccion = false});
}

struct Medida {
    const char *accion;
    long idasYVueltas;
    long mensajes;
    double ms;
};

// The program's session and screen, reached through the proxy.
struct Pantalla {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    DB_Dll db{dialogs};
    Contable contable{db.gCnn};
    std::unique_ptr<QLStuffContable> sesion;
    std::unique_ptr<FrmMa_ModeloSD> p;

    explicit Pantalla(quint16 puerto)
    {
        const QString usuario = entorno("ASIENTOS_PG_USUARIO");
        const QString linea = "@ParametroAdicional=;@Menu=CONTAB;@Server=postgres:127.0.0.1," +
                              QString::number(puerto) + ";@DbName=" + Base + ";@Usuario=" + usuario +
                              ";@Password=" + entorno("ASIENTOS_PG_CLAVE") + ";@UsuarioLogeado=" + usuario +
                              ";@Caja=1;";
        db.gLogErr = dir.filePath("ZQERR.LOG");
        sesion = std::make_unique<QLStuffContable>(db, contable,
                                                   QLStuffContable::Proceso{linea, dir.path(), "asientos-modelo", {}});
        p = std::make_unique<FrmMa_ModeloSD>(FrmMa_ModeloSD::Servicios{*sesion, db, contable});
        if (!p->Form_Load())
            throw std::runtime_error("la pantalla no cargó");
        p->show();
        QApplication::setActiveWindow(p.get());
        if (!QTest::qWaitForWindowActive(p.get()))
            throw std::runtime_error("la pantalla no quedó activa");
        p->txtFields[1]->SetFocus();
    }
    ~Pantalla() { p->hide(); }

    static QWidget *foco()
    {
        QWidget *w = QApplication::focusWidget();
        if (!w)
            throw std::runtime_error("nada tiene el foco");
        return w;
    }
    static void tecla(Qt::Key k)
    {
        QTest::keyClick(foco(), k);
        QApplication::processEvents();
    }
    static void escribe(const QString &texto, Qt::Key k = Qt::Key_Return)
    {
        QTest::keyClicks(foco(), texto);
        tecla(k);
    }
    // The name's field, as after a click on it.
    void nombre()
    {
        p->txtFields[0]->SetFocus();
        QApplication::processEvents();
    }
    // The template's lines as the user would have typed them.
    void lineas(int cuantas)
    {
        QVector<Linea> l(cuantas + 2);
        for (int i = 1; i <= cuantas; ++i) {
            l[i].setCuenta(codigo(i));
            l[i].setDV(QString::number(Contable::CalculaDigito(codigo(i))));
            (i % 2 ? l[i].Debe : l[i].Haber) = QStringLiteral("10,25");
        }
        // The cell the name left open is closed first: F5 would confirm it
        // empty, which removes its line.
        tecla(Qt::Key_Escape);
        p->Lineas.reinicia(l);
    }
};

class Medidor {
public:
    explicit Medidor(ProxyDemorado &proxy) : proxy_(proxy) {}
    QVector<Medida> medidas;
    ScriptedDialogs *dialogos = nullptr;

    // A question the screen asked is no part of the action: said, so that
    // the figures are not taken for what they are not.
    void avisa(const char *accion)
    {
        if (!dialogos)
            return;
        for (const ScriptedDialogs::Pregunta &p : std::as_const(dialogos->preguntas))
            std::fprintf(stderr, "%s: la pantalla preguntó «%s»\n", accion, qPrintable(p.prompt));
        dialogos->preguntas.clear();
    }

    void mide(const char *accion, const std::function<void()> &hace)
    {
        proxy_.reinicia();
        QElapsedTimer reloj;
        reloj.start();
        hace();
        const double ms = double(reloj.nsecsElapsed()) / 1e6;
        avisa(accion);
        medidas.append({accion, proxy_.idasYVueltas(), proxy_.mensajes(), ms});
    }
    // A key that opens a modal window: measured until the window shows,
    // which is then closed.
    void mideHastaVentana(const char *accion, Qt::Key k)
    {
        proxy_.reinicia();
        QElapsedTimer reloj;
        reloj.start();
        bool vista = false;
        QTimer vigia;
        vigia.setInterval(0);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *v = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!v || !v->isVisible() || vista)
                return;
            vista = true;
            medidas.append({accion, proxy_.idasYVueltas(), proxy_.mensajes(), double(reloj.nsecsElapsed()) / 1e6});
            avisa(accion);
            v->reject();
        });
        vigia.start();
        Pantalla::tecla(k);
        vigia.stop();
        if (!vista)
            throw std::runtime_error("no se abrió la ventana de la consulta");
    }

private:
    ProxyDemorado &proxy_;
};

QVector<Medida> recorre(ProxyDemorado &proxy, int demora)
{
    proxy.setDemora(demora);
    Medidor m(proxy);
    std::unique_ptr<Pantalla> t;
    m.mide("arranque hasta la pantalla lista", [&] { t = std::make_unique<Pantalla>(proxy.puerto()); });
    m.dialogos = &t->dialogs;
    const QString sufijo = QStringLiteral(" %1").arg(demora);
    m.mide("subdiario", [&] { Pantalla::escribe(QStringLiteral("CJ")); });
    m.mide("nombre nuevo", [&] { Pantalla::escribe(QStringLiteral("DOS") + sufijo); });
    m.mide("celda de cuenta", [&] { Pantalla::escribe(codigo(7)); });
    m.mideHastaVentana("primer F7 (consulta de cuentas)", Qt::Key_F7);
    // A new template (F3, the line typed abandoned), its lines put in place.
    Pantalla::tecla(Qt::Key_Escape);
    t->dialogs.respuestas = {Msg::No};
    Pantalla::tecla(Qt::Key_F3);
    t->dialogs.preguntas.clear();
    Pantalla::escribe(QStringLiteral("DOS") + sufijo);
    t->lineas(2);
    m.mide("grabar 2 líneas (F5)", [&] { Pantalla::tecla(Qt::Key_F5); });
    t->nombre();
    Pantalla::escribe(QStringLiteral("DOSCIENTAS") + sufijo);
    t->lineas(200);
    m.mide("grabar 200 líneas (F5)", [&] { Pantalla::tecla(Qt::Key_F5); });
    t->nombre();
    m.mide("cargar 200 líneas (su nombre)", [&] { Pantalla::escribe(QStringLiteral("DOSCIENTAS") + sufijo); });
    if (t->p->Lineas.size() != 202)
        throw std::runtime_error("no se cargaron las 200 líneas: " + std::to_string(t->p->Lineas.size()) + " en la pantalla");
    t.reset();
    return m.medidas;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QList<int> demoras;
    for (int i = 1; i < argc; ++i)
        demoras.append(QString::fromLocal8Bit(argv[i]).toInt());
    if (demoras.isEmpty())
        demoras = {0, 2, 20};
    try {
        creaBase();
        const QString servidor = entorno("ASIENTOS_PG_SERVIDOR");
        const qsizetype coma = servidor.lastIndexOf(u',');
        ProxyDemorado proxy(servidor.left(coma), quint16(servidor.mid(coma + 1).toUInt()));
        std::printf("%-34s", "acción");
        for (int d : demoras)
            std::printf(" | %2d ms: idas  mens.  tiempo", d);
        std::printf("\n");
        QVector<QVector<Medida>> todas;
        for (int d : demoras)
            todas.append(recorre(proxy, d));
        for (qsizetype a = 0; a < todas[0].size(); ++a) {
            std::printf("%-34s", todas[0][a].accion);
            for (const QVector<Medida> &m : todas)
                std::printf(" | %10ld %5ld %7.1f ms", m[a].idasYVueltas, m[a].mensajes, m[a].ms);
            std::printf("\n");
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
