/*
 * Each call is recorded as a Pregunta before it is answered, and each scripted answer is taken
 * from the front of its list and used only once.
 */
#include "ScriptedDialogs.h"

int ScriptedDialogs::MsgBox(const QString &prompt, int botones, const QString &title)
{
    preguntas.append({prompt, title, botones, false});
    if (!respuestas.isEmpty())
        return respuestas.takeFirst();
    // Out of script: the button that leaves, so a retry loop cannot spin.
    switch (Msg::buttonSet(botones)) {
    case Msg::AbortRetryIgnore: return Msg::Abort;
    case Msg::YesNo: return Msg::No;
    case Msg::OkCancel:
    case Msg::YesNoCancel:
    case Msg::RetryCancel: return Msg::Cancel;
    default: return Msg::Ok;
    }
}

std::optional<QString> ScriptedDialogs::InputBox(const QString &prompt, const QString &title,
                                                 const QString &)
{
    // The default text is ignored, and the question is recorded with zero buttons.
    preguntas.append({prompt, title, 0, true});
    if (!textos.isEmpty())
        return textos.takeFirst();
    return std::nullopt;
}
