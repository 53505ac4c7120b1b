#pragma once
#include <QString>
#include <optional>

// Modal questions. Button and icon codes are those of the suite's message
// box: add one button set, one icon and one default button.
namespace Msg {
enum Botones : int {
    OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5,
    Critical = 16, Question = 32, Exclamation = 48, Information = 64,
    DefaultButton2 = 256, DefaultButton3 = 512,
};
enum Respuesta : int { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
inline int buttonSet(int botones) { return botones & 0x0F; }
inline int icon(int botones) { return botones & 0x70; }
inline int defaultButton(int botones) { return (botones & 0x300) >> 8; } // 0-based
} // namespace Msg

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Answers the code of the pressed button (Msg::Respuesta).
    virtual int MsgBox(const QString &prompt, int botones = Msg::OkOnly, const QString &title = {}) = 0;
    // Answers the typed text, or nothing when the user cancelled.
    virtual std::optional<QString> InputBox(const QString &prompt, const QString &title = {},
                                            const QString &porDefecto = {}) = 0;
};
