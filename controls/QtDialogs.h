#pragma once
#include "Dialogs.h"

// The real message and input boxes, over Qt widgets.
class QtDialogs : public Dialogs {
public:
    int MsgBox(const QString &prompt, int botones = Msg::OkOnly, const QString &title = {}) override;
    std::optional<QString> InputBox(const QString &prompt, const QString &title = {},
                                    const QString &porDefecto = {}) override;
};
