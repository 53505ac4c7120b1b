/*
 * Tests QtDialogs' message and input boxes by acting on them from within their own modal loops.
 * Each case first arms alMostrarse and then makes the blocking call. The armed timer fires inside
 * the box's event loop, finds the active modal widget, and reads it, clicks a button, sends a key,
 * or accepts or rejects it. The test then checks the code or text that the call returned and what
 * the hook recorded. The hook must be armed first, because MsgBox and InputBox do not return until
 * the box is closed.
 */
#include "QtDialogs.h"
#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Acts on the modal window as soon as it is shown.
void alMostrarse(std::function<void(QWidget *)> accion)
{
    // A zero-delay timer runs on a later pass of the event loop, which is the modal box's own
    // loop. While no modal widget is there yet, it arms itself again for the next pass.
    QTimer::singleShot(0, [accion] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return alMostrarse(accion);
        accion(w);
    });
}

// Texts are taken in the box's button order with their mnemonic ampersands, such as "&Sí".
QStringList textos(QMessageBox *box)
{
    QStringList r;
    for (QAbstractButton *b : box->buttons())
        r.append(b->text());
    return r;
}
} // namespace

TEST(QtDialogsTest, MessageBoxAnswersTheCodeOfThePressedButton)
{
    QtDialogs dialogs;
    const struct {
        int botones;
        QStringList esperados;
        QString pulsar;
        int codigo;
    } casos[] = {
        {Msg::YesNo | Msg::Critical | Msg::DefaultButton2, {"&Sí", "&No"}, "&No", Msg::No},
        {Msg::AbortRetryIgnore, {"Anular", "Reintentar", "Omitir"}, "Reintentar", Msg::Retry},
        {Msg::OkOnly, {"Aceptar"}, "Aceptar", Msg::Ok},
        {Msg::YesNoCancel, {"&Sí", "&No", "Cancelar"}, "Cancelar", Msg::Cancel},
    };
    // Each case gives the flags (buttons, icon, default button), the captions in their expected
    // order, the caption to click and the code MsgBox must answer.
    for (const auto &c : casos) {
        QStringList vistos;
        QString porDefecto, titulo, texto;
        // The lambda captures the locals by reference and runs before MsgBox returns, so they are
        // filled in when checked. A failing ASSERT_NE only leaves the lambda.
        alMostrarse([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            vistos = textos(box);
            // A box with no default button gives an empty text here.
            porDefecto = box->defaultButton() ? box->defaultButton()->text() : QString();
            titulo = box->windowTitle();
            texto = box->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == c.pulsar)
                    b->click();
        });
        EXPECT_EQ(dialogs.MsgBox("¿Seguro?", c.botones, "Aviso al operador"), c.codigo);
        EXPECT_EQ(vistos, c.esperados);
        EXPECT_EQ(titulo, "Aviso al operador");
        EXPECT_EQ(texto, "¿Seguro?");
        // Only the case with DefaultButton2 sets a default; with Sí and No, the second button is
        // "&No".
        if (c.botones & Msg::DefaultButton2)
            EXPECT_EQ(porDefecto, "&No");
    }
}

TEST(QtDialogsTest, EscapeAnswersNoCancelOrTheOnlyButton)
{
    QtDialogs dialogs;
    const struct {
        int botones, codigo;
    } casos[] = {
        {Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2, Msg::No},
        {Msg::YesNo, Msg::No},
        {Msg::YesNoCancel, Msg::Cancel},
        {Msg::OkCancel, Msg::Cancel},
        {Msg::OkOnly, Msg::Ok},
    };
    for (const auto &c : casos) {
        alMostrarse([](QWidget *w) {
            // The key goes straight to the box rather than through the window system.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w, &escape);
            // A box that ignored the key is answered with its first button.
            QTimer::singleShot(200, [box = QPointer<QWidget>(w)] {
                if (box && box->isVisible())
                    qobject_cast<QMessageBox *>(box.data())->buttons().first()->click();
            });
        });
        // Escape answers No in a Sí/No box whatever its icon or default, Cancel where a Cancel
        // button exists, and Ok when Aceptar is the only button.
        EXPECT_EQ(dialogs.MsgBox("¿Seguro?", c.botones), c.codigo) << c.botones;
    }
}

TEST(QtDialogsTest, AYesNoCancelQuestionTakesEnterAsSiAndEscapeAsCancelar)
{
    // As "save the changes first?" is asked: Sí the default, nothing lost by Escape.
    QtDialogs dialogs;
    const struct {
        Qt::Key tecla;
        int codigo;
    } casos[] = {{Qt::Key_Return, Msg::Yes}, {Qt::Key_Escape, Msg::Cancel}};
    // Return must press the default button "&Sí", and Escape must answer Cancelar.
    for (const auto &c : casos) {
        QString porDefecto;
        alMostrarse([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            porDefecto = box->defaultButton() ? box->defaultButton()->text() : QString();
            QKeyEvent tecla(QEvent::KeyPress, c.tecla, Qt::NoModifier);
            QApplication::sendEvent(w, &tecla);
            // A box that ignored the key is answered No, which neither key means.
            QTimer::singleShot(200, [box = QPointer<QWidget>(w)] {
                if (!box || !box->isVisible())
                    return;
                for (QAbstractButton *b : qobject_cast<QMessageBox *>(box.data())->buttons())
                    if (b->text() == "&No")
                        b->click();
            });
        });
        EXPECT_EQ(dialogs.MsgBox("¿Desea grabarlos antes de cerrar?", Msg::YesNoCancel | Msg::Question), c.codigo)
            << c.tecla;
        // The default is checked for both keys, since each case shows a fresh box.
        EXPECT_EQ(porDefecto, "&Sí");
    }
}

TEST(QtDialogsTest, InputBoxGivesTheTextOrNothing)
{
    QtDialogs dialogs;
    alMostrarse([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_NE(d, nullptr);
        // The third argument appears as the field's starting text, and the accepted text comes
        // back wrapped in the optional.
        EXPECT_EQ(d->textValue(), "1");
        d->setTextValue("12,5");
        d->accept();
    });
    EXPECT_EQ(dialogs.InputBox("Cantidad", "Cantidad", "1"), std::optional<QString>("12,5"));
    // Rejecting gives nullopt, which is distinct from an empty text; here only the prompt is
    // passed.
    alMostrarse([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    EXPECT_EQ(dialogs.InputBox("Cantidad"), std::nullopt);
}
