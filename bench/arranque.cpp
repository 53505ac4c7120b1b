// Start-up to a screen ready to type, against a bare Qt window: each run
// is one process, timed whole from outside (farm-bench). Run by hand:
//   arranque pantalla <database file>   the program's start, as the menu starts it
//   arranque vacia                      a bare window of the same toolkit
//   arranque caja                       a bare window with one box to type in:
//                                       what any window showing text pays first
#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "QtDialogs.h"
#include "TextBox.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    QApplication app(argc, argv);
    if (std::strcmp(argv[1], "vacia") == 0) {
        QWidget w;
        w.show();
        return QTest::qWaitForWindowExposed(&w) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "caja") == 0) {
        QLineEdit caja;
        caja.show();
        caja.activateWindow();
        caja.setFocus();
        return QTest::qWaitForWindowExposed(&caja) && QApplication::focusWidget() == &caja ? 0 : 1;
    }
    if (argc < 3)
        return 2;
    QtDialogs dialogs;
    DB_Dll db(dialogs);
    Contable contable(db.gCnn);
    QLStuffContable sesion(db, contable,
                           {QStringLiteral("@Menu=CONTAB;@Server=SQLITE;@DbName=") + QString::fromLocal8Bit(argv[2]) +
                                QStringLiteral(";@Usuario=admin;@Password=admin;@UsuarioLogeado=admin;@Caja=1;"),
                            QApplication::applicationDirPath(), QStringLiteral("asientos-modelo"), [] { std::exit(1); }});
    FrmMa_ModeloSD pantalla({sesion, db, contable});
    if (!pantalla.Form_Load())
        return 1;
    pantalla.show();
    // Ready: shown, and the sub-journal field has the keys.
    if (!QTest::qWaitForWindowExposed(&pantalla) || QApplication::focusWidget() != static_cast<QWidget *>(pantalla.txtFields[1]))
        return 1;
    return 0;
}
