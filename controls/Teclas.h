#pragma once
#include <QString>

class QKeyEvent;

// The screens speak the suite's key codes: 13 Enter, 27 Escape, 38 Up,
// 40 Down, 112 F1 … The controls turn Qt's key events into them.
namespace Teclas {
enum Codigo : int {
    Retroceso = 8, Tab = 9, Enter = 13, Shift = 16, Control = 17, Alt = 18, Escape = 27, Espacio = 32,
    RePag = 33, AvPag = 34, Fin = 35, Inicio = 36, Izquierda = 37, Arriba = 38, Derecha = 39, Abajo = 40,
    Insertar = 45, Suprimir = 46, F1 = 112, F12 = 123,
};
// Shift state as the events carry it: 1 Shift, 2 Control, 4 Alt.
enum Mayus : int { ConShift = 1, ConControl = 2, ConAlt = 4 };

// The key code of a key event (0 when the key has none); Shift+Tab is Tab
// with Shift.
int codigo(const QKeyEvent *e);
int estadoShift(const QKeyEvent *e);
int estadoShift(Qt::KeyboardModifiers m);
// The modifiers of a shift state.
Qt::KeyboardModifiers modificadores(int shift);
// The character code a key event types (0 when it types none): Enter 13,
// Escape 27, Backspace 8, Tab 9, else the character typed.
int caracter(const QKeyEvent *e);
// The Qt key of a key code (0 when unknown).
int qtDe(int codigo);
} // namespace Teclas
