#pragma once
#include <QStringList>
#include <QVector>

class QTableWidget;
class QWidget;

// The read-only table of the program's previews (a replacement's changes,
// an import's templates or errors): whole rows selected, the cursor on the
// first, the last column stretched.
// `derecha`: the columns aligned right (numbers).
QTableWidget *tablaVistaPrevia(const QString &nombre, const QStringList &titulos, const QVector<QStringList> &filas,
                               const QList<int> &derecha, QWidget *parent);
