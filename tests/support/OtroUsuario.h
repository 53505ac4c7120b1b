#pragma once
#include <QProcess>
#include <QString>

// Another program on the same embedded file, in a process of its own: the
// program's own access objects, driven one command at a time.
class OtroUsuario {
public:
    // Opens the connection text, waiting at most one second for a busy file.
    explicit OtroUsuario(const QString &connString);
    ~OtroUsuario();
    // Sends one command ("inicia", "ejecuta <statement>", "confirma",
    // "deshace") and answers the reply: "ok" or "error <description>".
    QString ordena(const QString &orden);

private:
    QProcess proceso_;
};
