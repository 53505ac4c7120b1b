#pragma once
#include "AppError.h"
#include <functional>

// Runs the steps of a procedure under one failure treatment:
//  - a handler that answers what to do after a failed step: repeat it, go
//    on with the next one, or leave the procedure;
//  - Pasos::Silencioso(): every failing step is skipped without a word.
// A procedure whose failures reach its caller simply does not use it.
class Pasos {
public:
    enum class Respuesta { Repetir, Seguir, Abandonar };
    using Manejador = std::function<Respuesta(const AppError &)>;
    explicit Pasos(Manejador manejador);
    // A handler that shows the failure in an error dialog and goes by the
    // button pressed: Retry repeats the step, Ignore goes on, any other
    // button leaves.
    static Pasos conDialogo(std::function<int(const AppError &)> dialogo);
    static Pasos Silencioso();
    // What the error dialog's button asks for.
    static Respuesta segun(int boton);

    // Runs one step. Answers false when the procedure must leave.
    bool paso(const std::function<void()> &step);
    // What this treatment answers to a failure, for one that wraps it.
    Respuesta responde(const AppError &e) const { return manejador_(e); }

    static AppError comoAppError(const std::exception &e);

private:
    Manejador manejador_;
};
