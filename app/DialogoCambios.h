#pragma once
#include <QDialog>
#include <QString>

class ReemplazoCuenta;

// Shows what replacing an account changes, line by line (sub-journal,
// name, line), the lines that keep their account marked so, and asks for
// the go-ahead: Enter replaces, Escape cancels and changes nothing.
class DialogoCambios : public QDialog {
public:
    DialogoCambios(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent = nullptr);

    // Whether the user confirmed the replacement.
    static bool confirma(const ReemplazoCuenta &reemplazo, const QString &resumen, QWidget *parent);
};
