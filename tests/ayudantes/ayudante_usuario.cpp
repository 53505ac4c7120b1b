// asientos-prueba-usuario: one of many users of the same templates, for the
// many-users test. It drives the main screen as a user would (confirm the
// sub-journal and a name, type lines, save; or load; or delete) on a few
// shared templates, for a bounded time, and reports on its output:
//   grabado <version>   a version it saved
//   visto <version>     a version it loaded, whole
//   falla <text>        anything a user would have seen as a fault
// Every version of a template is as VersionDeModelo.h says.
//
//   asientos-prueba-usuario <command line> <program folder> <user number> <milliseconds>
#include "Contable.h"
#include "DB_Dll.h"
#include "Dialogs.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "QLStuffContable.h"
#include "TextBox.h"
#include "VersionDeModelo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QRandomGenerator>

#include <cstdio>

namespace {

using VersionDeModelo::Cuentas;
using VersionDeModelo::lineasDe;
const QString Subdiario = QStringLiteral("CJ");

void informa(const char *que, const QString &texto)
{
    std::printf("%s %s\n", que, qUtf8Printable(QString(texto).replace(u'\n', u' ').replace(u'\r', u' ')));
    std::fflush(stdout);
}

// The questions a user of many answers as such a user does: saving over
// what someone else stored meanwhile, and deleting. Any other notice is a fault.
class Respuestas : public Dialogs {
public:
    int MsgBox(const QString &prompt, int, const QString &) override
    {
        if (prompt.startsWith(QLatin1String("Otro usuario")))
            return Msg::Yes;
        if (prompt == Textos::ConfirmaBaja || prompt == Textos::EliminaModelo)
            return Msg::Yes;
        informa("falla", prompt);
        return Msg::Cancel;
    }
    std::optional<QString> InputBox(const QString &prompt, const QString &, const QString &) override
    {
        informa("falla", prompt);
        return std::nullopt;
    }
};

QVector<Linea> version(qint64 v)
{
    QVector<Linea> lineas(lineasDe(v) + 1);
    for (int i = 1; i < lineas.size(); ++i) {
        lineas[i].setCuenta(QLatin1String(Cuentas[i - 1].first));
        lineas[i].setDV(QLatin1String(Cuentas[i - 1].second));
        (i % 2 ? lineas[i].Debe : lineas[i].Haber) = QString::number(v) + QStringLiteral(",00");
    }
    return lineas;
}

// The version the loaded lines are, or a fault when they are not one whole.
void compruebaCargado(const FrmMa_ModeloSD &p)
{
    const ModeloLineas &l = p.Lineas;
    int n = 0;
    QString importe;
    for (int i = 1; i < l.size(); ++i) {
        if (l[i].Cuenta.trimmed().isEmpty())
            continue;
        ++n;
        const QString este = (i % 2 ? l[i].Debe : l[i].Haber).trimmed();
        if (importe.isEmpty())
            importe = este;
        else if (este != importe)
            return informa("falla", QStringLiteral("líneas de versiones distintas: %1 y %2").arg(importe, este));
    }
    if (n == 0)
        return; // deleted meanwhile: a new template
    const qint64 v = QLocale().toDouble(importe);
    if (lineasDe(v) != n)
        return informa("falla", QStringLiteral("la versión %1 con %2 líneas").arg(importe).arg(n));
    informa("visto", QString::number(v));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fputs("uso: asientos-prueba-usuario <línea> <carpeta> <número> <milisegundos>\n", stderr);
        return 2;
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QString linea = QString::fromUtf8(argv[1]);
    const qint64 usuario = QByteArray(argv[3]).toLongLong();
    const qint64 plazo = QByteArray(argv[4]).toLongLong();

    Respuestas dialogos;
    DB_Dll db(dialogos);
    Contable contable(db.gCnn);
    QLStuffContable sesion(db, contable,
                           QLStuffContable::Proceso{linea, QString::fromUtf8(argv[2]), "asientos-modelo", {}});
    FrmMa_ModeloSD p(FrmMa_ModeloSD::Servicios{sesion, db, contable});
    if (!p.Form_Load()) {
        informa("falla", QStringLiteral("la pantalla no cargó"));
        return 1;
    }
    QRandomGenerator azar{quint32(usuario)};
    qint64 cuenta = 0;
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < plazo) {
        const QString nombre = QStringLiteral("CONCURRENTE %1").arg(azar.bounded(3) + 1);
        p.LimpiaPantalla();
        p.txtFields[1]->setText(Subdiario);
        if (p.ValidaCampo(p.txtFields[1], 1) != FrmMa_ModeloSD::Veredicto::Aceptado) {
            informa("falla", QStringLiteral("el subdiario no se aceptó"));
            continue;
        }
        p.txtFields[0]->setText(nombre);
        if (p.ValidaCampo(p.txtFields[0], 0) != FrmMa_ModeloSD::Veredicto::Aceptado) {
            informa("falla", QStringLiteral("el nombre no se aceptó"));
            continue;
        }
        compruebaCargado(p);
        const quint32 accion = azar.bounded(4);
        if (accion < 2) {
            const qint64 v = usuario * 1000000 + ++cuenta;
            p.Lineas.reinicia(version(v));
            if (p.ActualizaDatos() == FrmMa_ModeloSD::Veredicto::Aceptado)
                informa("grabado", QString::number(v));
        } else if (accion == 2 && p.ModoModificar()) {
            p.UtilVex1_Comando(QStringLiteral("BORRAR"));
        }
    }
    return 0;
}
