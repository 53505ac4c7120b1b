#pragma once
#include "Connection.h"

// A transaction on a connection, held for a scope: begun when made, rolled
// back when the scope ends unless it was committed.
class Transaccion {
public:
    explicit Transaccion(Connection &cn) : cn_(cn) { cn_.BeginTrans(); }
    ~Transaccion()
    {
        if (!abierta_)
            return;
        // A failure here has no one to tell (the scope is already leaving
        // over another failure); the server drops the transaction with the
        // connection anyway.
        try {
            cn_.RollbackTrans();
        } catch (const std::exception &) {
        }
    }
    Transaccion(const Transaccion &) = delete;
    Transaccion &operator=(const Transaccion &) = delete;

    void confirma()
    {
        cn_.CommitTrans();
        abierta_ = false;
    }
    // Rolled back now, where a failure can still be shown.
    void deshace()
    {
        abierta_ = false;
        cn_.RollbackTrans();
    }
    bool abierta() const { return abierta_; }

private:
    Connection &cn_;
    bool abierta_ = true;
};
