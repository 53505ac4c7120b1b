#include "PantallaDePrueba.h"
#include "AppError.h"
#include "ServidorDePrueba.h"
#include <gtest/gtest.h>
#include "Utilidades.h"
#include <stdexcept>

namespace {
const BaseDePrueba &demo()
{
    static const BaseDePrueba base(BaseDePrueba::leeArchivoDb("demo.sql"), true);
    return base;
}
} // namespace

PantallaDePrueba::PantallaDePrueba(const QString &script, const QString &usuario)
{
    // Amounts are typed and shown with a decimal comma unless a test says otherwise.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    archivo = dir.filePath("demo.db");
    // Each test has its own error log.
    db.gLogErr = dir.filePath("ZQERR.LOG");
    // The program's folder holds the lookup masks and column widths.
    for (const char *f : {"consultas.zqt", "CONSULTASLEN.ZQT"})
        QFile::copy(QStringLiteral(ASIENTOS_DB_DIR) + u'/' + QLatin1String(f), dir.filePath(f));
    if (ServidorDePrueba::enUso()) {
        base = ServidorDePrueba::copiaDeLaDemo();
        if (!script.isEmpty()) {
            ejecuta(ServidorDePrueba::guionParaServidor(script));
            // A table or view the script put in the templates' place has
            // the rights the schema gives the templates' table, no more.
            if (script.contains("MA_MODELOS", Qt::CaseInsensitive))
                ejecuta("GRANT SELECT, INSERT, UPDATE, DELETE ON MA_MODELOS TO asientos_administradores, "
                        "asientos_usuarios");
        }
        linea = "@ParametroAdicional=;@Menu=CONTAB;" + ServidorDePrueba::lineaDeComandos(base, usuario) +
                "@UsuarioLogeado=" + usuario + ";@Caja=1;";
    } else {
        QFile::copy(demo().archivo(), archivo);
        QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner);
        if (!script.isEmpty()) {
            Connection cn;
            cn.Open(conexion());
            cn.EjecutaScriptEmbebido(script);
        }
        linea = "@ParametroAdicional=;@Menu=CONTAB;@Server=SQLITE;@DbName=" + archivo + ";@Usuario=" + usuario +
                ";@Password=x;@UsuarioLogeado=" + usuario + ";@Caja=1;";
    }
    sesion = std::make_unique<QLStuffContable>(
        db, contable,
        QLStuffContable::Proceso{linea, dir.path(), "asientos-modelo", [] { throw std::runtime_error("fin"); }});
    p = std::make_unique<FrmMa_ModeloSD>(FrmMa_ModeloSD::Servicios{*sesion, db, contable});
    if (!p->Form_Load())
        throw std::runtime_error("la pantalla no cargó");
    p->show();
    QApplication::setActiveWindow(p.get());
    if (!QTest::qWaitForWindowActive(p.get()))
        throw std::runtime_error("la pantalla no quedó activa");
    p->txtFields[1]->SetFocus();
    grilla = p->FGModelo;
    editor = p->BrwTxt[0];
    nombre = p->txtFields[0];
    subdiario = p->txtFields[1];
}

PantallaDePrueba::~PantallaDePrueba()
{
    p->hide();
    if (base.isEmpty())
        return;
    p.reset();
    sesion.reset();
    db.gCnn.Close();
    try {
        ServidorDePrueba::borra(base);
    } catch (const AppError &e) {
        ADD_FAILURE() << "no se pudo borrar la base " << base.toStdString() << ": " << e.Description.toStdString();
    }
}

QString PantallaDePrueba::conexion() const
{
    return base.isEmpty() ? "Provider=SQLITE;Data Source=" + archivo + ";" : ServidorDePrueba::conexion(base);
}

void PantallaDePrueba::escribe(const QString &texto, Qt::Key tecla)
{
    // Each key goes where the focus is at that moment, as a user's would.
    for (QChar c : texto) {
        QWidget *w = foco();
        if (!w)
            throw std::runtime_error("nada tiene el foco");
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
        } else {
            // Letters beyond ASCII come as text, as an input method gives them.
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    if (tecla != Qt::Key_unknown)
        this->tecla(tecla);
}

void PantallaDePrueba::tecla(Qt::Key k, Qt::KeyboardModifiers m)
{
    QWidget *w = foco();
    if (!w)
        throw std::runtime_error("nada tiene el foco");
    QTest::keyClick(w, k, m);
    // What the key queued (a window activated again, say) happens now.
    QApplication::processEvents();
}

QStringList PantallaDePrueba::filas(const QString &sql)
{
    Connection cn;
    cn.Open(conexion());
    Recordset rs;
    rs.Open(sql, cn);
    QStringList r;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.FieldCount(); ++i)
            campos.append(rs.Fields(i).Value().isNull() ? "<null>" : Utilidades::ValorTexto(rs.Fields(i).Value()));
        r.append(campos.join('|'));
    }
    return r;
}

void PantallaDePrueba::ejecuta(const QString &sql)
{
    Connection cn;
    cn.Open(conexion());
    long n = 0;
    cn.Execute(sql, n);
}

QStringList PantallaDePrueba::lineasDelLog() const
{
    QFile f(db.gLogErr);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QStringList PantallaDePrueba::mensajes()
{
    QStringList r;
    for (const auto &q : dialogs.preguntas)
        r.append(q.prompt);
    dialogs.preguntas.clear();
    return r;
}

void PantallaDePrueba::ejecutaEnPantalla(const QString &sql)
{
    // The server keeps its foreign keys always on; nothing else to tune.
    if (!base.isEmpty() && sql.startsWith(QLatin1String("PRAGMA")))
        return;
    long n = 0;
    db.gCnn.Execute(sql, n);
}
