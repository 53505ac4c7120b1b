#pragma once
#include "ServidorDePrueba.h"
#include <gtest/gtest.h>

// Skips the test when the tests run on the server, saying why: what it
// shows belongs to the embedded file (its locks, its format, SQLite's own
// interface, a second process on the same file).
#define SOLO_EMBEBIDA(porQue)                                                                                    \
    do {                                                                                                           \
        if (ServidorDePrueba::enUso())                                                                             \
            GTEST_SKIP() << "sólo en la base embebida: " << (porQue);                                             \
    } while (0)
