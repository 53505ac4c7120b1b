#pragma once
#include <QString>

// What a caller asks of the connection for one statement on its way to the
// database. By default the statement gets every rewrite: the restricted
// synonyms when the session's user is no administrator, then the dialect's
// translation.
struct Reescritura {
    enum class Sinonimos : quint8 {
        DelUsuario, // the synonyms, for a user who is no administrator; "@Admin_" markers go
        SoloMarcas, // the names as written, without their "@Admin_" markers
        Ninguno,    // the names as written, markers and all
    };
    Sinonimos sinonimos = Sinonimos::DelUsuario;
    // False: a server gets the statement untranslated. The embedded
    // database reads no other dialect: it gets its translation anyway.
    bool traduccion = true;
    // When given, receives the statement as the synonyms left it: what an
    // operation that rewrites its caller's text hands back.
    QString *queda = nullptr;

    // The statement as written, for the lookups that ask for no rewrite.
    static Reescritura comoEscrita() { return {Sinonimos::Ninguno, false, nullptr}; }
};
