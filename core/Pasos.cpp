/*
 * Pasos repeats a failing step for as long as its handler answers Repetir. conDialogo derives that
 * answer from the dialog button via segun, and comoAppError turns any standard exception into the
 * AppError the handler receives.
 */
#include "Pasos.h"
#include "Dialogs.h"

Pasos::Pasos(Manejador manejador) : manejador_(std::move(manejador)) {}

Pasos Pasos::conDialogo(std::function<int(const AppError &)> dialogo)
{
    return Pasos([dialogo = std::move(dialogo)](const AppError &e) { return segun(dialogo(e)); });
}

Pasos Pasos::Silencioso()
{
    return Pasos([](const AppError &) { return Respuesta::Seguir; });
}

Pasos::Respuesta Pasos::segun(int boton)
{
    switch (boton) {
    case Msg::Retry: return Respuesta::Repetir;
    case Msg::Ignore: return Respuesta::Seguir;
    default: return Respuesta::Abandonar;
    }
}

AppError Pasos::comoAppError(const std::exception &e)
{
    if (auto *app = dynamic_cast<const AppError *>(&e))
        return *app;
    // Any other exception becomes an invalid-argument AppError, with what() decoded from the local
    // 8-bit encoding.
    return AppError(AppError::InvalidArgument, QString::fromLocal8Bit(e.what()));
}

bool Pasos::paso(const std::function<void()> &step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::exception &e) {
            const Respuesta r = manejador_(comoAppError(e));
            if (r == Respuesta::Repetir)
                continue;
            return r == Respuesta::Seguir;
        }
    }
}
