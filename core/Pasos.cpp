#include "Pasos.h"

Pasos::Pasos(Manejador manejador) : manejador_(std::move(manejador)) {}

Pasos Pasos::Silencioso()
{
    return Pasos([](const AppError &) { return 5; });
}

AppError Pasos::comoAppError(const std::exception &e)
{
    if (auto *app = dynamic_cast<const AppError *>(&e))
        return *app;
    return AppError(AppError::InvalidArgument, QString::fromLocal8Bit(e.what()));
}

bool Pasos::paso(const std::function<void()> &step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const std::exception &e) {
            ultima_ = manejador_(comoAppError(e));
            if (ultima_ == 4)
                continue;
            return ultima_ == 5;
        }
    }
}
