/*
 * Translates between Qt key events and the suite's key codes. codigo and qtDe map keys each way
 * through the same kPares table plus two computed ranges. estadoShift and modificadores convert
 * between Qt modifiers and the 1/2/4 shift mask. caracter gives the character a key types. Because
 * both directions read kPares, a row added there serves both.
 */
#include "Teclas.h"
#include <QKeyEvent>

namespace Teclas {
namespace {
struct Par {
    int qt;
    int codigo;
};
// Several Qt keys share one code, such as Tab and Backtab, or Return and Enter. qtDe answers the
// first row carrying a code, so row order decides its result: Tab gives Key_Tab and Enter gives
// Key_Return.
constexpr Par kPares[] = {
    {Qt::Key_Backspace, Retroceso}, {Qt::Key_Tab, Tab},           {Qt::Key_Backtab, Tab},
    {Qt::Key_Return, Enter},        {Qt::Key_Enter, Enter},       {Qt::Key_Shift, Shift},
    {Qt::Key_Control, Control},     {Qt::Key_Alt, Alt},           {Qt::Key_Escape, Escape},
    {Qt::Key_Space, Espacio},       {Qt::Key_PageUp, RePag},      {Qt::Key_PageDown, AvPag},
    {Qt::Key_End, Fin},             {Qt::Key_Home, Inicio},       {Qt::Key_Left, Izquierda},
    {Qt::Key_Up, Arriba},           {Qt::Key_Right, Derecha},     {Qt::Key_Down, Abajo},
    {Qt::Key_Insert, Insertar},     {Qt::Key_Delete, Suprimir},
};
} // namespace

int codigo(const QKeyEvent *e)
{
    const int k = e->key();
    // Function keys run in one block in both sets, so Key_F5, four past Key_F1, gives F1 + 4 =
    // 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return F1 + (k - Qt::Key_F1);
    // Letters and digits have the same numbers in both sets and pass through unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // the same codes
    for (const Par &p : kPares)
        if (p.qt == k)
            return p.codigo;
    // Any other key, such as punctuation or F13, has no suite code.
    return 0;
}

int estadoShift(Qt::KeyboardModifiers m)
{
    // Each modifier sets its own bit, so Shift+Control gives 1 | 2 = 3. Meta and the keypad flag
    // are dropped.
    return (m & Qt::ShiftModifier ? ConShift : 0) | (m & Qt::ControlModifier ? ConControl : 0) |
           (m & Qt::AltModifier ? ConAlt : 0);
}

Qt::KeyboardModifiers modificadores(int shift)
{
    Qt::KeyboardModifiers m;
    if (shift & ConShift)
        m |= Qt::ShiftModifier;
    if (shift & ConControl)
        m |= Qt::ControlModifier;
    if (shift & ConAlt)
        m |= Qt::AltModifier;
    return m;
}

int estadoShift(const QKeyEvent *e)
{
    // Qt reports Shift+Tab as Key_Backtab, sometimes without Shift among the modifiers. Forcing
    // the bit means that, with codigo mapping Backtab to Tab, a handler sees Tab with shift 1.
    return estadoShift(e->modifiers()) | (e->key() == Qt::Key_Backtab ? ConShift : 0);
}

int caracter(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Enter;
    case Qt::Key_Escape:
        return Escape;
    case Qt::Key_Backspace:
        return Retroceso;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Tab;
    default:
        break;
    }
    // A key held with Control or Alt types nothing here, so Ctrl+C gives 0 rather than a
    // character.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString t = e->text();
    // Keys with no text or a non-printing character, such as arrows or F keys, type nothing. Only
    // the first character of the text counts.
    if (t.isEmpty() || !t.at(0).isPrint())
        return 0;
    return t.at(0).unicode();
}

int qtDe(int c)
{
    if (c >= F1 && c <= F12)
        return Qt::Key_F1 + (c - F1);
    // Letters and digits keep their number in this direction too, mirroring codigo.
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return c;
    for (const Par &p : kPares)
        if (p.codigo == c)
            return p.qt;
    return 0;
}
} // namespace Teclas
