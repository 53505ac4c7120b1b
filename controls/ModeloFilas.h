#pragma once
#include "ColumnaTexto.h"
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <span>

// The rows of a list in report view, as a table model: captions, texts
// packed per column, and per row a check mark, a colour and bold type.
// Rows keep the order they were added in until the list is sorted; a view
// row maps to the row as added through that order. Texts can be rewritten
// cell by cell (quantities typed into the list).
class ModeloFilas : public QAbstractTableModel {
    Q_OBJECT
    struct Estado {
        quint8 color = 0; // index into the colours + 1; 0 = the view's own colour
        bool marcada = false;
        bool negrita = false;
    };

public:
    // Rows gathered apart from the model, as they are read, and handed to
    // it at once: the views see them in a single reset.
    class Carga {
    public:
        explicit Carga(qsizetype filasPrevistas = 0) : previstas_(filasPrevistas) { estados_.reserve(filasPrevistas); }
        // The first row fixes the number of columns.
        void agregaFila(std::span<const QString> celdas, bool marcada = false, const QColor &color = {},
                        bool negrita = false);
        qsizetype filas() const { return estados_.size(); }

    private:
        friend class ModeloFilas;
        quint8 indiceColor(const QColor &c);

        qsizetype previstas_;
        QList<ColumnaTexto> columnas_;
        QList<Estado> estados_;
        QList<QColor> colores_;
    };

    explicit ModeloFilas(QObject *parent = nullptr);

    // The rows of `filas` under `titulos` (one column per caption).
    void carga(Carga filas, const QStringList &titulos);
    void limpia();

    void setMarcable(bool v);

    // By view row (the order the user sees).
    QString texto(int fila, int columna) const;
    void setTexto(int fila, int columna, const QString &texto);
    bool marcada(int fila) const;
    void setMarcada(int fila, bool v);
    QColor color(int fila) const;
    bool negrita(int fila) const;
    QString titulo(int columna) const { return titulos_.value(columna); }
    // The first view row whose cell in `columna`, blanks trimmed, begins
    // with `prefijo` (letter case ignored); -1 when none does.
    int buscaPrefijo(int columna, QStringView prefijo) const;
    // Bytes held for the rows (texts, offsets, order and marks).
    qsizetype bytes() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Stable: rows that compare equal keep their relative order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    static quint64 claveCelda(int filaCargada, int columna) { return (quint64(filaCargada) << 16) | quint16(columna); }
    QString textoCargado(int filaCargada, int columna) const;

    QStringList titulos_;
    QList<ColumnaTexto> columnas_;
    QList<Estado> estados_;
    QList<int> orden_; // view row -> row as added
    QList<QColor> colores_;
    QHash<quint64, QString> editadas_;
    bool marcable_ = false;
};
