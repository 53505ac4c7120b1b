// Draws the screen holding a demo template into a PNG file, and optionally
// the account lookup open over it and the window that replaces an account
// with what it will change, under the offscreen platform: the pictures the
// README shows.
//   asientos-captura <database file> <screen png> [lookup png [replace png]]
#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "QtDialogs.h"
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {
// The windows drawn over the screen, each a little lower and to the right
// of the one before, with a shadow.
QImage superpone(const QPixmap &debajo, const QList<QPixmap> &encima, QPoint donde)
{
    QSize tamano = debajo.size();
    QPoint p = donde;
    for (const QPixmap &v : encima) {
        tamano = tamano.expandedTo(QSize(p.x() + v.width() + 10, p.y() + v.height() + 10));
        p += QPoint(60, 90);
    }
    QImage imagen(tamano, QImage::Format_RGB32);
    imagen.fill(QColor(0x50, 0x60, 0x70));
    QPainter pintor(&imagen);
    pintor.drawPixmap(0, 0, debajo);
    for (const QPixmap &v : encima) {
        pintor.fillRect(QRect(donde + QPoint(8, 8), v.size()), QColor(0, 0, 0, 70)); // a shadow
        pintor.drawPixmap(donde, v);
        donde += QPoint(60, 90);
    }
    pintor.end();
    return imagen;
}

void teclea(const QString &texto, Qt::Key tecla)
{
    for (QChar c : texto)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), tecla);
    QApplication::processEvents();
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <base> <png de la pantalla> [png de la consulta]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Asientos Modelo"));

    QtDialogs dialogs;
    DB_Dll db(dialogs);
    Contable contable(db.gCnn);
    const QString linea = QStringLiteral("@Menu=CONTAB;@Server=SQLITE;@DbName=") +
                          QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath() +
                          QStringLiteral(";@Usuario=admin;@Password=;@UsuarioLogeado=admin;@Caja=1;");
    QLStuffContable sesion(db, contable,
                           {linea, QApplication::applicationDirPath(), QStringLiteral("asientos-modelo"),
                            [] { std::exit(1); }});
    FrmMa_ModeloSD pantalla({sesion, db, contable});
    if (!pantalla.Form_Load())
        return 1;
    pantalla.show();
    QApplication::setActiveWindow(&pantalla);
    if (!QTest::qWaitForWindowActive(&pantalla))
        return 1;
    // Typed as a user would: a sub-journal and a stored template.
    teclea(QStringLiteral("CP"), Qt::Key_Return);
    teclea(QStringLiteral("SERVICIO DE ENERGIA"), Qt::Key_Return);
    if (!pantalla.grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    if (argc < 4)
        return 0;

    // The account lookup, opened from the next empty line with F7.
    bool guardada = false;
    QTimer::singleShot(300, [&] {
        QWidget *consulta = QApplication::activeModalWidget();
        if (!consulta)
            return;
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1104"));
        const QImage imagen = superpone(pantalla.grab(), {consulta->grab()}, QPoint(60, 70));
        guardada = imagen.save(QString::fromLocal8Bit(argv[3]));
        QTest::keyClick(consulta, Qt::Key_Escape);
    });
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    if (!guardada || argc < 5)
        return guardada ? 0 : 1;

    // The replacement of an account: its window filled in, then what it
    // will change; Escape leaves the database as it was.
    bool reemplazo = false;
    QPixmap cuentas;
    QTimer::singleShot(300, [&] {
        QWidget *ventana = QApplication::activeModalWidget();
        if (!ventana)
            return;
        QApplication::setActiveWindow(ventana);
        for (const QString &texto : {QStringLiteral("CAJAVTA"), QStringLiteral("CAJA"), QStringLiteral("8")}) {
            QTest::keyClicks(ventana->focusWidget(), texto);
            QTest::keyClick(ventana->focusWidget(), Qt::Key_Tab);
        }
        cuentas = ventana->grab();
        QTimer::singleShot(300, [&] {
            QWidget *cambios = QApplication::activeModalWidget();
            if (!cambios)
                return;
            reemplazo = superpone(pantalla.grab(), {cuentas, cambios->grab()}, QPoint(40, 40))
                            .save(QString::fromLocal8Bit(argv[4]));
            QTest::keyClick(cambios, Qt::Key_Escape);
        });
        QTest::keyClick(ventana, Qt::Key_Return);
    });
    // The lookup closed: the keys are the screen's again.
    QApplication::setActiveWindow(&pantalla);
    QTest::keyClick(pantalla.focusWidget() ? pantalla.focusWidget() : &pantalla, Qt::Key_R, Qt::ControlModifier);
    return reemplazo ? 0 : 1;
}
