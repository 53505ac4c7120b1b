/*
 * Implements the packed row table. A Carga gathers texts per column in ColumnaTexto and one Estado
 * per row, with colours kept as small indices, and carga moves all of it into the model in one
 * reset. Each access by view row goes through orden_ to the row as loaded. Edited texts sit in
 * editadas_, keyed by loaded row and column, and take precedence over the packed text. sort
 * rearranges only orden_ and moves persistent indexes to the new view rows, so selections stay
 * with their rows.
 */
#include "ModeloFilas.h"
#include "OrdenEsCi.h"
#include <QBrush>
#include <QFont>
#include <algorithm>
#include <numeric>

ModeloFilas::ModeloFilas(QObject *parent) : QAbstractTableModel(parent) {}

void ModeloFilas::Carga::agregaFila(std::span<const QString> celdas, bool marcada, const QColor &color,
                                    bool negrita)
{
    // The first row fixes the column count, and later rows are cut or padded with empty texts to
    // it. An empty first row leaves no columns, and the appended Estado keeps this from running
    // again.
    if (columnas_.isEmpty() && estados_.isEmpty()) {
        columnas_ = QList<ColumnaTexto>(qsizetype(celdas.size()));
        for (ColumnaTexto &c : columnas_)
            c.reserva(previstas_);
    }
    for (qsizetype c = 0; c < columnas_.size(); ++c)
        columnas_[c].agrega(c < qsizetype(celdas.size()) ? QStringView(celdas[size_t(c)]) : QStringView());
    // An invalid colour stores 0, the view's own.
    estados_.append({color.isValid() ? indiceColor(color) : quint8(0), marcada, negrita});
}

quint8 ModeloFilas::Carga::indiceColor(const QColor &c)
{
    qsizetype i = colores_.indexOf(c);
    if (i < 0) {
        // Indices are stored plus one in a quint8, so the list holds 255 colours: the first colour
        // gives 1, the 255th gives 255, and a 256th falls back to 0.
        if (colores_.size() >= 255)
            return 0; // more colours than a list shows: the view's own
        colores_.append(c);
        i = colores_.size() - 1;
    }
    return quint8(i + 1);
}

void ModeloFilas::carga(Carga filas, const QStringList &titulos)
{
    beginResetModel();
    titulos_ = titulos;
    columnas_ = std::move(filas.columnas_);
    // Without rows the columns are the captions' (a row gives them otherwise).
    columnas_.resize(qMax(columnas_.size(), titulos_.size()));
    for (qsizetype c = 0; c < columnas_.size(); ++c) {
        // Columns beyond the first row's, added for extra captions, are padded with empty texts so
        // each column holds one text per row.
        while (columnas_[c].size() < filas.estados_.size())
            columnas_[c].agrega({});
        columnas_[c].compacta();
    }
    estados_ = std::move(filas.estados_);
    estados_.squeeze();
    colores_ = std::move(filas.colores_);
    // Edits are keyed by loaded row, so after a new load they would land on other rows; they are
    // dropped.
    editadas_.clear();
    // The order starts as the identity: view row n is loaded row n.
    orden_.resize(estados_.size());
    std::iota(orden_.begin(), orden_.end(), 0);
    endResetModel();
}

void ModeloFilas::limpia()
{
    // Keeps the captions and loads no rows, so the columns come from the captions alone.
    carga(Carga(), titulos_);
}

void ModeloFilas::setMarcable(bool v)
{
    if (marcable_ == v)
        return;
    // A reset, because the check role and the flags of every first-column cell change.
    beginResetModel();
    marcable_ = v;
    endResetModel();
}

QString ModeloFilas::textoCargado(int filaCargada, int columna) const
{
    // Skips the hash lookup while no cell has been edited.
    if (!editadas_.isEmpty()) {
        // The key puts the loaded row above the low 16 bits, which hold the column: row 3, column
        // 2 gives 196610.
        const auto i = editadas_.constFind(claveCelda(filaCargada, columna));
        if (i != editadas_.cend())
            return *i;
    }
    return columnas_[columna].texto(filaCargada);
}

QString ModeloFilas::texto(int fila, int columna) const
{
    if (fila < 0 || fila >= orden_.size() || columna < 0 || columna >= columnas_.size())
        return {};
    return textoCargado(orden_[fila], columna);
}

void ModeloFilas::setTexto(int fila, int columna, const QString &texto)
{
    if (fila < 0 || fila >= orden_.size() || columna < 0 || columna >= columnas_.size())
        return;
    // Keyed by loaded row, so the edit stays with its row after a sort.
    editadas_.insert(claveCelda(orden_[fila], columna), texto);
    const QModelIndex i = index(fila, columna);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

bool ModeloFilas::marcada(int fila) const
{
    return fila >= 0 && fila < orden_.size() && estados_[orden_[fila]].marcada;
}

void ModeloFilas::setMarcada(int fila, bool v)
{
    if (fila < 0 || fila >= orden_.size())
        return;
    estados_[orden_[fila]].marcada = v;
    const QModelIndex i = index(fila, 0);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

QColor ModeloFilas::color(int fila) const
{
    if (fila < 0 || fila >= orden_.size())
        return {};
    const quint8 c = estados_[orden_[fila]].color;
    // A stored index c maps to colores_[c - 1]; 0 means the row has no colour of its own.
    return c ? colores_[c - 1] : QColor();
}

bool ModeloFilas::negrita(int fila) const
{
    return fila >= 0 && fila < orden_.size() && estados_[orden_[fila]].negrita;
}

int ModeloFilas::buscaPrefijo(int columna, QStringView prefijo) const
{
    if (columna < 0 || columna >= columnas_.size())
        return -1;
    const ColumnaTexto &col = columnas_[columna];
    for (int fila = 0; fila < orden_.size(); ++fila) {
        const int cargada = orden_[fila];
        // With no edits the packed column tests the prefix itself. Once any cell is edited, the
        // text including edits is trimmed and compared here, so edited cells are found too.
        const bool empieza =
            editadas_.isEmpty() ? col.empiezaCon(cargada, prefijo)
                                : textoCargado(cargada, columna).trimmed().startsWith(prefijo, Qt::CaseInsensitive);
        if (empieza)
            return fila;
    }
    return -1;
}

qsizetype ModeloFilas::bytes() const
{
    // Counts capacity rather than size, so reserved room is included. Colours, captions and edits
    // are not counted.
    qsizetype total = estados_.capacity() * qsizetype(sizeof(Estado)) + orden_.capacity() * qsizetype(sizeof(int));
    for (const ColumnaTexto &c : columnas_)
        total += c.bytes();
    return total;
}

int ModeloFilas::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(orden_.size());
}

int ModeloFilas::columnCount(const QModelIndex &parent) const
{
    // Only the captions' count of columns is shown, even when rows loaded more.
    return parent.isValid() ? 0 : int(titulos_.size());
}

QVariant ModeloFilas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= orden_.size())
        return {};
    const int cargada = orden_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return textoCargado(cargada, index.column());
    case Qt::CheckStateRole:
        if (marcable_ && index.column() == 0)
            return estados_[cargada].marcada ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        if (const quint8 c = estados_[cargada].color)
            return QBrush(colores_[c - 1]);
        return {};
    case Qt::FontRole:
        if (estados_[cargada].negrita) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

bool ModeloFilas::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !marcable_ || index.column() != 0)
        return false;
    // Any value other than Qt::Checked clears the mark.
    setMarcada(index.row(), value.toInt() == Qt::Checked);
    return true;
}

QVariant ModeloFilas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // value gives an empty caption for sections past the last title.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return titulos_.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ModeloFilas::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (marcable_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void ModeloFilas::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnas_.size())
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is remembered by its loaded row, which a sort does not change.
    const QModelIndexList antes = persistentIndexList();
    QList<int> cargadas;
    cargadas.reserve(antes.size());
    for (const QModelIndex &i : antes)
        cargadas.append(orden_[i.row()]);

    // With no edits the packed column compares its own texts. With any edit, texts are read
    // through the edits and compared by OrdenEsCi.
    const bool hayEditadas = !editadas_.isEmpty();
    const ColumnaTexto &col = columnas_[column];
    auto compara = [&](int a, int b) {
        return hayEditadas ? OrdenEsCi::compara(textoCargado(a, column), textoCargado(b, column))
                           : col.compara(a, b);
    };
    // Both directions use a stable sort, so equal rows keep their current relative order.
    if (order == Qt::AscendingOrder)
        std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) { return compara(a, b) < 0; });
    else
        std::stable_sort(orden_.begin(), orden_.end(), [&](int a, int b) { return compara(a, b) > 0; });

    // The inverse of orden_, mapping loaded row to new view row: orden_ {2,0,1} gives filaDe
    // {1,2,0}.
    QList<int> filaDe(orden_.size());
    for (int fila = 0; fila < orden_.size(); ++fila)
        filaDe[orden_[fila]] = fila;
    QModelIndexList despues;
    despues.reserve(antes.size());
    for (qsizetype k = 0; k < antes.size(); ++k)
        despues.append(index(filaDe[cargadas[k]], antes[k].column()));
    // Each persistent index moves to its row's new view row in the same column.
    changePersistentIndexList(antes, despues);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
