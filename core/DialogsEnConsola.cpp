/*
 * Answers message and input boxes without waiting. Each prompt is written to the stream as one
 * line, and the button set alone decides the reply.
 */
#include "DialogsEnConsola.h"

int DialogsEnConsola::RespuestaDeSalida(int botones)
{
    switch (Msg::buttonSet(botones)) {
    case Msg::OkCancel:
    case Msg::YesNoCancel:
    case Msg::RetryCancel: return Msg::Cancel;
    case Msg::AbortRetryIgnore: return Msg::Abort;
    case Msg::YesNo: return Msg::No;
    default: return Msg::Ok;
    }
}

void DialogsEnConsola::escribe(const QString &title, const QString &texto)
{
    // A blank title is left out. CRLF becomes LF and the line is trimmed before one newline is
    // added; the flush makes the message appear at once.
    QString linea = title.trimmed().isEmpty() ? texto : title.trimmed() + QStringLiteral(": ") + texto;
    linea.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs(qUtf8Printable(linea.trimmed() + u'\n'), salida_);
    std::fflush(salida_);
}

int DialogsEnConsola::MsgBox(const QString &prompt, int botones, const QString &title)
{
    escribe(title, prompt);
    return RespuestaDeSalida(botones);
}

std::optional<QString> DialogsEnConsola::InputBox(const QString &prompt, const QString &title, const QString &)
{
    escribe(title, prompt);
    return std::nullopt;
}
