#pragma once
#include "Dialogs.h"
#include <QList>
#include <QStringList>
#include <optional>

// Answers modal questions from a script and records what was asked, so that
// tests can assert every message word for word.
class ScriptedDialogs : public Dialogs {
public:
    struct Pregunta {
        QString prompt;
        QString title;
        int botones = 0;
        bool esInputBox = false;
    };

    // Answers given in order; when the script runs out the box answers the
    // button that leaves (OK, Cancel, No or Abort) and an input box cancels.
    QList<int> respuestas;
    QList<std::optional<QString>> textos;
    QList<Pregunta> preguntas;

    int MsgBox(const QString &prompt, int botones = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> InputBox(const QString &prompt, const QString &title = {},
                                    const QString &porDefecto = {}) override;
};
