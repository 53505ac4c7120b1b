#pragma once
#include "Dialogs.h"
#include <cstdio>

// Questions when nobody is at the screen (a start-up check, a script): each
// message is written to a stream (standard error) and answered as the
// user who leaves would: Cancel, Abort or No where offered, else OK; an
// input box is cancelled. Nothing waits.
class DialogsEnConsola : public Dialogs {
public:
    explicit DialogsEnConsola(std::FILE *salida = stderr) : salida_(salida) {}
    int MsgBox(const QString &prompt, int botones = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> InputBox(const QString &prompt, const QString &title = {},
                                    const QString &porDefecto = {}) override;

    // The answer of the one who leaves, for a button set.
    static int RespuestaDeSalida(int botones);

private:
    void escribe(const QString &title, const QString &texto);
    std::FILE *salida_;
};
