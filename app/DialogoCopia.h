#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

// Asks where the template on the screen is copied to: a new name and a
// sub-journal. Enter accepts from either box; Escape cancels.
class DialogoCopia : public QDialog {
public:
    struct Destino {
        QString nombre;
        QString subdiario;
    };

    // `anchoNombre`: the most characters a name holds (0: no limit).
    DialogoCopia(const Destino &propuesto, int anchoNombre, QWidget *parent = nullptr);

    // Shows the dialog modally; nothing when the user cancelled.
    static std::optional<Destino> pregunta(const Destino &propuesto, int anchoNombre, QWidget *parent);

private:
    QLineEdit *nombre_ = nullptr;
    QLineEdit *subdiario_ = nullptr;
};
