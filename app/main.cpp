#include "Contable.h"
#include "DB_Dll.h"
#include "FrmMa_ModeloSD.h"
#include "QLStuffContable.h"
#include "QtDialogs.h"
#include "frmAcceso.h"
#include <QApplication>
#include <QFileInfo>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Asientos Modelo"));

    // The suite's menu passes one text; the shell may have split it.
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();

    QtDialogs dialogs;
    DB_Dll db(dialogs);
    db.PideAcceso = PideAccesoConDialogo;
    Contable contable(db.gCnn);
    QLStuffContable sesion(db, contable,
                           {argumentos.join(u' '), QApplication::applicationDirPath(),
                            QFileInfo(QApplication::applicationFilePath()).completeBaseName(),
                            [] { std::exit(0); }});
    FrmMa_ModeloSD pantalla({sesion, db, contable});
    if (!pantalla.Form_Load())
        return 0;
    pantalla.show();
    return app.exec();
}
