#pragma once
#include "PaginasPlanilla.h"
#include <QDialog>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Dialogs;
class QLabel;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

// The listing window: the rows in a table sorted by a click on a column
// title, and commands to export, print and save them as PDF.
class FrmPlanilla : public QDialog {
    Q_OBJECT
public:
    FrmPlanilla(const QString &titulo, const QStringList &columnas, const QVector<QVector<QVariant>> &filas,
                Dialogs &dialogs, QWidget *padre = nullptr);

    // The rows as shown (sorted as shown), values as texts.
    QList<QStringList> filasMostradas() const;
    // Writes the rows as shown to a CSV file: UTF-8, fields separated by
    // ";" where the decimal separator is a comma (else ","). False when the
    // file could not be written (reported). The window's status line says
    // where the file went.
    bool exportaCsv(const QString &archivo);
    bool guardaPdf(const QString &archivo);
    // The company named in the printed pages' header.
    void setEmpresa(const QString &empresa) { empresa_ = empresa; }
    // The rows as shown laid out in printed pages: the header names the
    // company, the window's title and today's date.
    PaginasPlanilla paginas() const;

    // Asks where to write a file: a name typed without an extension gets
    // `sufijo`. Empty when the user cancelled.
    QString pideArchivo(const QString &titulo, const QString &filtro, const QString &sufijo);

private:
    // As wide as the columns, within the screen: where they do not fit,
    // the longest texts are cut short first, and the amounts stay whole.
    void ajustaTamano();
    bool columnaADerecha(int columna) const;
    void informa(const QString &texto);
    void exportar();
    void imprimir();
    void guardarPdf();

    QStringList columnas_;
    QString empresa_;
    QStandardItemModel *modelo_;
    QSortFilterProxyModel *orden_;
    QTableView *tabla_;
    QLabel *estado_;
    Dialogs &dialogs_;
};
