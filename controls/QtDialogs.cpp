/*
 * Implements message and input boxes with QMessageBox and QInputDialog. Each box is parented to
 * the active window and takes the application's name as its title when none is given. MsgBox turns
 * the Msg flags into Spanish buttons, a default button and an Escape button, then maps the clicked
 * button back to its Msg code. InputBox returns nothing when cancelled.
 */
#include "QtDialogs.h"
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {
struct Boton {
    int codigo;
    QString texto;
};

std::vector<Boton> botonesDe(int conjunto)
{
    switch (conjunto) {
    case Msg::OkCancel: return {{Msg::Ok, "Aceptar"}, {Msg::Cancel, "Cancelar"}};
    case Msg::AbortRetryIgnore: return {{Msg::Abort, "Anular"}, {Msg::Retry, "Reintentar"}, {Msg::Ignore, "Omitir"}};
    case Msg::YesNoCancel: return {{Msg::Yes, "&Sí"}, {Msg::No, "&No"}, {Msg::Cancel, "Cancelar"}};
    case Msg::YesNo: return {{Msg::Yes, "&Sí"}, {Msg::No, "&No"}};
    case Msg::RetryCancel: return {{Msg::Retry, "Reintentar"}, {Msg::Cancel, "Cancelar"}};
    // An unknown button set falls back to a single Aceptar.
    default: return {{Msg::Ok, "Aceptar"}};
    }
}

QMessageBox::Icon iconoDe(int botones)
{
    switch (Msg::icon(botones)) {
    case Msg::Critical: return QMessageBox::Critical;
    case Msg::Question: return QMessageBox::Question;
    case Msg::Exclamation: return QMessageBox::Warning;
    case Msg::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The code a box answers when left with Escape or closed without a button:
// Cancel where there is one, else No, else the only button there is. A box
// of Abort, Retry and Ignore has none: the user says which.
int codigoAlCerrar(const std::vector<Boton> &lista)
{
    for (int codigo : {int(Msg::Cancel), int(Msg::No)})
        for (const auto &b : lista)
            if (b.codigo == codigo)
                return codigo;
    // Otherwise 0, which matches no button, so no Escape button is set.
    return lista.size() == 1 ? lista.front().codigo : 0;
}
} // namespace

int QtDialogs::MsgBox(const QString &prompt, int botones, const QString &title)
{
    QMessageBox box(iconoDe(botones), title.isEmpty() ? QApplication::applicationName() : title,
                    prompt, QMessageBox::NoButton, QApplication::activeWindow());
    const auto lista = botonesDe(Msg::buttonSet(botones));
    std::vector<std::pair<QAbstractButton *, int>> creados;
    for (const auto &b : lista)
        creados.emplace_back(box.addButton(b.texto, QMessageBox::ActionRole), b.codigo);
    // A default past the end falls to the last button: default 2 with Yes and No picks No.
    const size_t porDefecto = std::min<size_t>(Msg::defaultButton(botones), creados.size() - 1);
    box.setDefaultButton(static_cast<QPushButton *>(creados[porDefecto].first));
    const int alCerrar = codigoAlCerrar(lista);
    QAbstractButton *escape = nullptr;
    for (const auto &[boton, codigo] : creados)
        if (codigo == alCerrar)
            escape = boton;
    box.setEscapeButton(escape);
    box.exec();
    // clickedButton matches none of them when the box closed without a button, and the close code
    // is answered.
    for (const auto &[boton, codigo] : creados)
        if (box.clickedButton() == boton)
            return codigo;
    return alCerrar;
}

std::optional<QString> QtDialogs::InputBox(const QString &prompt, const QString &title,
                                           const QString &porDefecto)
{
    bool ok = false;
    const QString texto = QInputDialog::getText(QApplication::activeWindow(),
                                                title.isEmpty() ? QApplication::applicationName() : title,
                                                prompt, QLineEdit::Normal, porDefecto, &ok);
    // A cancel gives nullopt, while an accepted empty text is still returned and so is told apart.
    if (!ok)
        return std::nullopt;
    return texto;
}
