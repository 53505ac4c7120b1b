/*
 * A table model over lineas_, where line n is element n and model row n - 1. filas_ is the row
 * count the view sees, which may exceed the lines held. pon, reinicia and restaura keep filas_ at
 * least lineas_.size() - 1 and tell the view what to redraw, while setFilas sends the insert and
 * remove notifications. data and flags add 1 to the model row and hand off to texto and editable.
 */
#include "ModeloLineas.h"
#include "Importe.h"

namespace {
enum Columna { NumeroLinea = 0, Cuenta = 1, Digito = 2, Descripcion = 3, Debe = 4, Haber = 5 };
} // namespace

ModeloLineas::ModeloLineas(TieneDigito tieneDigito, QObject *parent)
    : QAbstractTableModel(parent), tieneDigito_(std::move(tieneDigito))
{
}

void ModeloLineas::defineColumnas(const std::array<ColumnaGrilla, Columnas> &columnas, bool conDigito)
{
    columnas_ = columnas;
    conDigito_ = conDigito;
    // The digit setting changes which cells may be typed, so every row is redrawn, not only the
    // headers.
    emit headerDataChanged(Qt::Horizontal, 0, Columnas - 1);
    if (filas_ > 0)
        emit dataChanged(index(0, 0), index(filas_ - 1, Columnas - 1));
}

void ModeloLineas::pon(int n, const Linea &linea)
{
    // Element 0 is never a line, so n of 0 or less is ignored.
    if (n <= 0)
        return;
    extiende(n);
    lineas_[n] = linea;
    redibuja(n);
}

void ModeloLineas::reinicia(const QVector<Linea> &lineas)
{
    beginResetModel();
    // An empty template still gets element 0, so lineas_ is never empty and last() has an element.
    lineas_ = lineas.isEmpty() ? QVector<Linea>(1) : lineas;
    // A reset never shrinks the rows shown: 20 rows and 5 lines (size 6) keep 20.
    filas_ = qMax(filas_, int(lineas_.size()) - 1);
    endResetModel();
}

void ModeloLineas::restaura(const QVector<Linea> &lineas)
{
    // No model reset here, so the view keeps its cursor; every row is only redrawn.
    lineas_ = lineas.isEmpty() ? QVector<Linea>(1) : lineas;
    if (int(lineas_.size()) - 1 > filas_)
        setFilas(int(lineas_.size()) - 1);
    if (filas_ > 0)
        emit dataChanged(index(0, 0), index(filas_ - 1, Columnas - 1));
}

void ModeloLineas::extiende(int n)
{
    if (n < lineas_.size())
        return;
    // Resized to n + 1 so that index n exists; the new elements are default, empty lines.
    lineas_.resize(n + 1);
    if (n > filas_)
        setFilas(n);
}

bool ModeloLineas::tieneLineas() const
{
    for (const Linea &l : lineas_)
        if (!l.vacia())
            return true;
    return false;
}

bool ModeloLineas::editable(int n, int col) const
{
    // The account column may be typed in any row, even one beyond lineas_.
    if (col == Cuenta)
        return true;
    if (col < Digito || col >= Columnas || n <= 0 || n >= lineas_.size())
        return false;
    const Linea &l = lineas_[n];
    if (l.vacia())
        return false;
    // Without check digits, or for an account without one, the digit is
    // never typed and the rest is open; else the rest waits for the digit.
    const bool conDigito = conDigito_ && tieneDigito_(l.Cuenta.trimmed());
    if (col == Digito)
        return conDigito;
    if (conDigito && Linea::enBlanco(l.DV))
        return false;
    // A line holds one amount: the other side is closed while it has one.
    // A zero on the other side closes nothing, so the amount typed stays
    // correctable.
    switch (col) {
    // For example, Haber holding "0,00" has no value, so Debe stays open.
    case Debe: return !Importe::conValor(l.Haber);
    case Haber: return !Importe::conValor(l.Debe);
    default: return false; // the description is read, never typed
    }
}

bool ModeloLineas::requerida(int n, int col) const
{
    if (col == Cuenta)
        return true;
    // The digit cell is required exactly when it may be typed.
    return col == Digito && editable(n, col);
}

void ModeloLineas::setFilas(int filas)
{
    filas = qMax(0, filas);
    if (filas == filas_)
        return;
    if (filas > filas_) {
        // Rows are added at the end: going from 10 to 15 inserts model rows 10 to 14.
        beginInsertRows({}, filas_, filas - 1);
        filas_ = filas;
        endInsertRows();
    } else {
        beginRemoveRows({}, filas, filas_ - 1);
        filas_ = filas;
        endRemoveRows();
    }
}

void ModeloLineas::redibuja(int n)
{
    // Line n is model row n - 1; a line below the rows shown has nothing to redraw.
    if (n >= 1 && n <= filas_)
        emit dataChanged(index(n - 1, 0), index(n - 1, Columnas - 1));
}

int ModeloLineas::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : filas_;
}

int ModeloLineas::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : Columnas;
}

QString ModeloLineas::texto(int n, int col) const
{
    if (col == NumeroLinea)
        return QString::number(n);
    // Rows beyond the lines held show only their number.
    if (n >= lineas_.size())
        return {};
    const Linea &l = lineas_[n];
    switch (col) {
    case Cuenta: return l.Cuenta.trimmed();
    case Digito: return l.DV.trimmed();
    case Descripcion: return l.Descripcion.trimmed();
    case Debe: return Importe::formato(l.Debe);
    case Haber: return Importe::formato(l.Haber);
    default: return {};
    }
}

QVariant ModeloLineas::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole))
        return {};
    return texto(indice.row() + 1, indice.column());
}

QVariant ModeloLineas::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole || seccion < 0 || seccion >= Columnas)
        return QAbstractTableModel::headerData(seccion, orientacion, rol);
    return columnas_[size_t(seccion)].Titulo;
}

Qt::ItemFlags ModeloLineas::flags(const QModelIndex &indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    if (indice.column() == NumeroLinea)
        return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable(indice.row() + 1, indice.column()))
        f |= Qt::ItemIsEditable;
    return f;
}
