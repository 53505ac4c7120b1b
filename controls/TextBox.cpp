/*
 * Wraps QLineEdit so a screen's handlers receive focus, mouse and key events in the suite's codes.
 * A key goes first to KeyDown with its code and shift state, then to KeyPress with the typed
 * character. Either handler may zero its argument to swallow the key, and KeyPress may change the
 * character typed. Tab is pulled out of Qt's focus chain so KeyDown sees it. Because a handler may
 * destroy the box, each call is followed by a QPointer check.
 */
#include "TextBox.h"
#include "Teclas.h"
#include <QKeyEvent>
#include <QPointer>

TextBox::TextBox(const QString &nombre, int indice, QWidget *parent) : QLineEdit(parent)
{
    // Boxes of a control array carry their index in the object name, so "Cuenta" with index 3
    // becomes "Cuenta_3". A negative index keeps the bare name, which the nombreControl property
    // always holds.
    setObjectName(indice >= 0 ? nombre + u'_' + QString::number(indice) : nombre);
    setProperty("nombreControl", nombre);
    // 32767 is QLineEdit's default limit and serves as no limit here, while maxLength_ stays 0.
    QLineEdit::setMaxLength(32767);
    // The right button belongs to the screen (lookups), never an edit menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void TextBox::desconecta()
{
    GotFocus = LostFocus = Click = nullptr;
    KeyPress = nullptr;
    KeyDown = nullptr;
    KeyUp = nullptr;
    MouseDown = nullptr;
}

int TextBox::SelStart() const
{
    // With text selected, this is where the selection starts rather than where the caret sits.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int posicion)
{
    deselect();
    // The position is clamped to the text, so 12 on a 5-character text puts the caret at 5.
    setCursorPosition(qBound(0, posicion, int(text().size())));
}

void TextBox::setSelLength(int largo)
{
    const int desde = SelStart();
    // The length is clamped to what remains after the start: start 3 on 5 characters allows at
    // most 2.
    setSelection(desde, qBound(0, largo, int(text().size()) - desde));
}

void TextBox::setMaxLength(int largo)
{
    maxLength_ = largo;
    // A value of 0 or less gives Qt 32767, while MaxLength still answers the value that was set.
    QLineEdit::setMaxLength(largo > 0 ? largo : 32767);
}

void TextBox::setBackColor(int color)
{
    QPalette p = palette();
    // Red is in the low byte, so 33023 (255 + 256·128) gives red 255, green 128, blue 0.
    p.setColor(QPalette::Base, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    setPalette(p);
}

bool TextBox::event(QEvent *e)
{
    // Tab reaches KeyDown like any other key: the screen may confirm with it
    // and decide where the focus goes.
    if (e->type() == QEvent::KeyPress) {
        // Qt's focus handling consumes Tab and Backtab before keyPressEvent runs. Sending them
        // there directly and answering true keeps them out of the focus chain.
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    // A handler may close the screen and delete this box. yo then becomes null, and the method
    // returns without touching the object.
    QPointer<TextBox> yo(this);
    int codigo = Teclas::codigo(e);
    if (KeyDown && codigo != 0) {
        KeyDown(codigo, Teclas::estadoShift(e));
        if (!yo)
            return;
        // KeyDown takes the code by reference. If the handler sets it to 0, the key is swallowed
        // and KeyPress is never called.
        if (codigo == 0) {
            e->accept();
            return;
        }
    }
    int ascii = Teclas::caracter(e);
    if (KeyPress && ascii != 0) {
        const int original = ascii;
        KeyPress(ascii);
        if (!yo)
            return;
        if (ascii == 0) {
            e->accept();
            return;
        }
        // A changed character is typed through a copy of the event carrying the new text, so
        // KeyPress turning 97 into 65 types "A".
        if (ascii != original) {
            // The handler changed the character typed (capitals, say).
            QKeyEvent cambiada(e->type(), e->key(), e->modifiers(), QString(QChar(ascii)));
            QLineEdit::keyPressEvent(&cambiada);
            return;
        }
    }
    switch (e->key()) {
    // Shift+Tab moves the focus backward and plain Tab forward. This only happens while the box
    // still has the focus, because a handler may already have moved it.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Without a handler that moved it, Tab moves the focus as usual.
        if (hasFocus())
            focusNextPrevChild(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier));
        return;
    // Since QLineEdit::keyPressEvent is skipped for these keys, its own handling of them, such as
    // emitting returnPressed on Return, does not happen.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Taken by the screen's handlers; never passed on to the window.
        e->accept();
        return;
    default:
        QLineEdit::keyPressEvent(e);
    }
}

void TextBox::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    const int codigo = Teclas::codigo(e);
    // Auto-repeat releases are skipped, so a held key gives KeyUp only once. KeyUp cannot swallow
    // anything, because QLineEdit has already handled the release.
    if (KeyUp && codigo != 0 && !e->isAutoRepeat())
        KeyUp(codigo, Teclas::estadoShift(e));
}

void TextBox::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (GotFocus)
        GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    if (LostFocus)
        LostFocus();
}

void TextBox::mousePressEvent(QMouseEvent *e)
{
    QPointer<TextBox> yo(this);
    if (MouseDown) {
        // Buttons are numbered left 1, right 2 and middle 4. Any other button counts as left.
        const int boton = e->button() == Qt::RightButton ? 2 : e->button() == Qt::MiddleButton ? 4 : 1;
        MouseDown(boton, Teclas::estadoShift(e->modifiers()));
        if (!yo)
            return;
    }
    // The right button opens the screen's lookup, not the edit menu.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    // Click fires when the left button is released, after QLineEdit has handled the release,
    // without checking where the pointer is.
    if (e->button() == Qt::LeftButton && Click)
        Click();
}
