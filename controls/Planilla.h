#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Dialogs;
class QWidget;

// The suite's listing: rows in a window of their own, to read, sort,
// export to a CSV file, print or save as PDF. Who asks reads the rows.
class Planilla {
public:
    // `empresa` heads the printed pages.
    static void MuestraPlanilla(const QStringList &columnas, const QVector<QVector<QVariant>> &filas,
                                const QString &titulo, const QString &empresa, Dialogs &dialogs,
                                QWidget *padre = nullptr);
};
