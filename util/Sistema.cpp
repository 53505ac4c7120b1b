/*
 * Answers questions about the host computer: its network name, the name of the running user, and
 * where to place a top-level window so it sits centred on its screen.
 */
#include "Sistema.h"
#include <QScreen>
#include <QSysInfo>
#include <QWidget>
#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

QString Sistema::NombreMaquina() const
{
    return QSysInfo::machineHostName();
}

QString Sistema::UsuarioSistema() const
{
    // USER is tried before USERNAME, and blank values are skipped; on Unix the effective user's
    // password entry is the fallback, and otherwise the result is empty.
    for (const char *variable : {"USER", "USERNAME"}) {
        const QString valor = qEnvironmentVariable(variable).trimmed();
        if (!valor.isEmpty())
            return valor;
    }
#ifdef Q_OS_UNIX
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
#endif
    return {};
}

void Sistema::AjustaFormulario(QWidget *ventana) const
{
    if (!ventana || !ventana->isWindow())
        return;
    QScreen *pantalla = ventana->screen();
    if (!pantalla)
        return;
    QRect marco = ventana->frameGeometry();
    // The available geometry leaves out panels and docks; centring the frame rather than the
    // client area keeps the title bar inside that area.
    marco.moveCenter(pantalla->availableGeometry().center());
    ventana->move(marco.topLeft());
}
