#pragma once
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

// Asks which account is replaced and by which: each by its code or its
// optional code, F7 in either box opening the account lookup, and the new
// account's check digit where the company uses them. Enter accepts from
// any box; Escape cancels.
class DialogoReemplazo : public QDialog {
public:
    struct Cuentas {
        QString actual;
        QString nueva;
        QString digito;
    };
    // The account lookup: the code chosen, empty when it was cancelled.
    using Consulta = std::function<QString()>;

    DialogoReemplazo(const Cuentas &propuestas, bool conDigito, Consulta consulta, QWidget *parent = nullptr);

    // Shows the dialog modally; nothing when the user cancelled.
    static std::optional<Cuentas> pregunta(const Cuentas &propuestas, bool conDigito, const Consulta &consulta,
                                           QWidget *parent);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QLineEdit *actual_ = nullptr;
    QLineEdit *nueva_ = nullptr;
    QLineEdit *digito_ = nullptr;
    Consulta consulta_;
};
