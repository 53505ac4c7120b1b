#pragma once
#include "AppError.h"
#include <functional>

// Runs the steps of a procedure under one failure treatment:
//  - a handler that answers with a button code (4 repeat the step,
//    5 go on with the next one, anything else leave the procedure);
//  - Pasos::Silencioso(): every failing step is skipped without a word.
// A procedure whose failures reach its caller simply does not use it.
class Pasos {
public:
    using Manejador = std::function<int(const AppError &)>;
    explicit Pasos(Manejador manejador);
    static Pasos Silencioso();

    // Runs one step. Answers false when the procedure must leave.
    bool paso(const std::function<void()> &step);
    // The answer given to the last failure (0 when none happened).
    int ultimaRespuesta() const { return ultima_; }

    static AppError comoAppError(const std::exception &e);

private:
    Manejador manejador_;
    int ultima_ = 0;
};
