// Draws the screen holding a demo template into a PNG file, under the
// offscreen platform: the picture the README shows.
//   asientos-captura <database file> <png file> [sub-journal] [template]
#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "QtDialogs.h"
#include <QApplication>
#include <QFileInfo>
#include <QTest>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s <base> <png> [subdiario] [modelo]\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Asientos Modelo"));
    const QString subdiario = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("CP");
    const QString modelo = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("SERVICIO DE ENERGIA");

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
    QTest::qWaitForWindowActive(&pantalla);
    // Typed as a user would: sub-journal, Enter, name, Enter.
    for (auto [texto, campo] : {std::pair{subdiario, 1}, std::pair{modelo, 0}}) {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::qWait(50);
    if (!pantalla.grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    return 0;
}
