#include "ArgumentosDelProceso.h"
#include "ArchivoPrivado.h"
#include "Contable.h"
#include "DB_Dll.h"
#include "DialogsEnConsola.h"
#include "FrmMa_ModeloSD.h"
#include "InicioPropio.h"
#include "OpcionesPrograma.h"
#include "QLStuffContable.h"
#include "QtDialogs.h"
#include "Sistema.h"
#include "TraduccionesQt.h"
#include "Ubicaciones.h"
#include "frmAcceso.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {
// --help, --version or a wrong option: what to print, and the exit code;
// nothing when the program goes on.
std::optional<int> atiende(const OpcionesPrograma &opciones)
{
    switch (opciones.modo) {
    case OpcionesPrograma::Modo::Ayuda:
        std::fputs(qUtf8Printable(OpcionesPrograma::Ayuda(QDir::toNativeSeparators(Ubicaciones::basePropia()))), stdout);
        return 0;
    case OpcionesPrograma::Modo::Version:
        std::fputs(qUtf8Printable(OpcionesPrograma::Version()), stdout);
        return 0;
    case OpcionesPrograma::Modo::Error:
        std::fputs(qUtf8Printable(opciones.error), stderr);
        return 2;
    case OpcionesPrograma::Modo::Suite:
    case OpcionesPrograma::Modo::Propio:
        break;
    }
    return std::nullopt;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("Asientos Modelo"));
    Ubicaciones::CasaDeLaCuenta();
    // Help, version and a wrong option need no display: answered before
    // Qt's windows start, Qt's own options (-platform...) passed over.
    QStringList crudos;
    for (int i = 1; i < argc; ++i)
        crudos << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> salida = atiende(OpcionesPrograma::LeeAntesDeQt(crudos)))
        return *salida;

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.AsientosModelo")); // its menu entry

    // The suite's menu passes one text; the shell may have split it.
    QStringList argumentos = QApplication::arguments();
    argumentos.removeFirst();
    // Read: the password leaves the arguments every user of the machine
    // sees (ps, /proc); the session has its own copy of the line.
    ArgumentosDelProceso::BorraValor(argc, argv, QByteArrayLiteral("@Password"));
    const OpcionesPrograma opciones = OpcionesPrograma::Lee(argumentos);
    if (const std::optional<int> salida = atiende(opciones))
        return *salida;

    // The program's own folders are the user's alone, also as an earlier
    // version left them.
    ArchivoPrivado::Restringe(Ubicaciones::xdgDatos());
    ArchivoPrivado::Restringe(Ubicaciones::xdgEstado());

    // Without Qt's translations its own texts stay in English; the program
    // runs all the same.
    TraduccionesQt traducciones;
    traducciones.Carga();

    // A start-up check has nobody at the screen: what would be asked is
    // printed and answered as by one who leaves, and no window waits.
    const bool sinUsuario = opciones.cerrarAlIniciar;
    QtDialogs enPantalla;
    DialogsEnConsola enConsola;
    Dialogs &dialogs = sinUsuario ? static_cast<Dialogs &>(enConsola) : enPantalla;
    DB_Dll db(dialogs);
    if (!sinUsuario)
        db.PideAcceso = PideAccesoConDialogo;
    // Installed, nothing is written next to the program (Ubicaciones).
    const Ubicaciones ubicaciones = Ubicaciones::DelPrograma(QApplication::applicationDirPath());
    QString carpetaGrabacion;
    if (ubicaciones.instalado()) {
        // A log that cannot be written loses its line, as the log always
        // did; the folder is made here since nothing else would.
        ArchivoPrivado::CreaCarpeta(ubicaciones.carpetaEstado());
        db.setArchivoErrores(ubicaciones.logErrores());
        carpetaGrabacion = ubicaciones.carpetaDatos();
    }
    Contable contable(db.gCnn);
    QLStuffContable sesion(db, contable,
                           {argumentos.join(u' '), QApplication::applicationDirPath(),
                            QFileInfo(QApplication::applicationFilePath()).completeBaseName(), [] { std::exit(0); },
                            ubicaciones.carpetaCompartida(), carpetaGrabacion});
    if (opciones.modo == OpcionesPrograma::Modo::Propio) {
        InicioPropio inicio(db, sesion, Ubicaciones::basePropia(), Sistema().UsuarioSistema());
        inicio.CrearDemoSinPreguntar = opciones.crearDemo;
        inicio.SinVentanas = sinUsuario;
        // A check that did not reach the screen failed: what stopped it was printed.
        if (!inicio.Conecta())
            return sinUsuario ? 1 : 0;
    }
    FrmMa_ModeloSD pantalla({sesion, db, contable});
    if (!pantalla.Form_Load())
        return 0;
    pantalla.show();
    if (opciones.cerrarAlIniciar)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
