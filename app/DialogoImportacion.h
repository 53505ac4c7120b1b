#pragma once
#include <QDialog>
#include <QString>
#include <QVector>
#include <optional>

class QTableWidget;

// The templates a file brings, before they are written: each new, or
// stored already and then skipped unless the user says to replace it.
// Space on a template's row switches it between replaced and skipped;
// Alt+R replaces them all, Alt+O skips them all. Enter imports; Escape
// cancels and writes nothing.
class DialogoImportacion : public QDialog {
public:
    struct Modelo {
        QString subdiario;
        QString nombre;
        int lineas = 0;
        bool existe = false;
    };

    DialogoImportacion(const QVector<Modelo> &modelos, const QString &resumen, QWidget *parent = nullptr);

    // Which templates are replaced (one flag each, set only for stored
    // ones); nothing when the user cancelled.
    static std::optional<QVector<bool>> confirma(const QVector<Modelo> &modelos, const QString &resumen,
                                                 QWidget *parent);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cambia(int fila, bool reemplaza);
    void cambiaTodos(bool reemplaza);

    QVector<Modelo> modelos_;
    QVector<bool> reemplaza_;
    QTableWidget *tabla_ = nullptr;
};
