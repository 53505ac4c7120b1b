#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TextBox;
class QWidget;

// The suite's helpers for entry controls bound to a table's columns through
// their DataField.
class Controles {
public:
    // Limits each bound box to the width of its column, as the caller read
    // them from the table (column names in any letter case). A column
    // without a width is left alone.
    static void PreparaControles(const QList<TextBox *> &controles, const QHash<QString, int> &anchos);
    // Shows a row in the boxes bound to its columns (letter case ignored).
    static void CargaCampos(const QList<TextBox *> &controles, const QStringList &columnas,
                            const QVector<QVariant> &fila);
    // Empties the text boxes of the window (only those of that control
    // name when one is given). A box whose `Conserva` is set keeps its text.
    static void LimpiaControles(QWidget *ventana, const QString &nombre = {});
    // Keys that confirm a value: Enter, and Tab without Shift.
    static bool EsTeclaConfirma(int keyCode, int shift = 0);
    // The screens rely on nothing a key does to a box here: the keys they
    // handle are handled in their own events.
    static void ProcesaTecla(TextBox *, int) {}
    // Moves the focus to the next control that takes it (the previous one
    // with Shift+Tab or Up), from `desde` or else the control that has it.
    static void PasaAlSiguiente(int keyCode, int shift = 0, QWidget *desde = nullptr);
    // Index of the box bound to the column (letter case ignored), or -1.
    static int BuscaIndiceCampo(const QString &columna, const QList<TextBox *> &controles);
};
