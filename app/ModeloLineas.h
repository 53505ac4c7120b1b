#pragma once
#include "ColumnaGrilla.h"
#include "FlexGrid.h"
#include "Linea.h"
#include <QAbstractTableModel>
#include <QVector>
#include <array>
#include <functional>

// The template on the screen: its lines, held once. The entry grid is a
// view of it: what a cell shows is computed from its line, and which cells
// may be typed is the lines' rule (flags). Element 0 is never a line; line n
// is grid row n (model row n - 1). The grid shows more rows than there are
// lines: the ones below are empty, ready to be typed.
class ModeloLineas : public QAbstractTableModel, public FlexGrid::Filas {
    Q_OBJECT
public:
    static constexpr int Columnas = 6;
    // Whether an account carries a check digit (asked only of lines that
    // hold an account, when check digits are in use).
    using TieneDigito = std::function<bool(const QString &cuenta)>;

    explicit ModeloLineas(TieneDigito tieneDigito, QObject *parent = nullptr);

    // The grid's columns, set up by every reset.
    void defineColumnas(const std::array<ColumnaGrilla, Columnas> &columnas, bool conDigito);
    const ColumnaGrilla &columna(int c) const { return columnas_[size_t(qBound(0, c, Columnas - 1))]; }
    bool conDigito() const { return conDigito_; }

    // ---- The lines ----
    int size() const { return int(lineas_.size()); }
    const Linea &operator[](int n) const { return lineas_[n]; }
    const Linea &last() const { return lineas_.last(); }
    const QVector<Linea> &lineas() const { return lineas_; }
    // Replaces line n, growing the template to it when it is beyond.
    void pon(int n, const Linea &linea);
    // The template whole (element 0 included).
    void reinicia(const QVector<Linea> &lineas);
    // Other lines in place of these, the grid's cursor left where it is.
    void restaura(const QVector<Linea> &lineas);
    // Unset elements up to n.
    void extiende(int n);
    bool tieneLineas() const;

    // The rule of which cells of a line may be typed: the account always;
    // the rest once the line has an account, the amounts once its check
    // digit is confirmed where it has one; one side of the amounts at a
    // time; never the description.
    bool editable(int n, int col) const;
    // Enter on an empty cell of such a column opens it rather than moving on.
    bool requerida(int n, int col) const;

    // ---- The grid's rows ----
    void setFilas(int filas) override;
    // Asks the view to draw line n again (its account's digit may be known now).
    void redibuja(int n);

    int rowCount(const QModelIndex &padre = {}) const override;
    int columnCount(const QModelIndex &padre = {}) const override;
    QVariant data(const QModelIndex &indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &indice) const override;

private:
    QString texto(int n, int col) const;

    TieneDigito tieneDigito_;
    std::array<ColumnaGrilla, Columnas> columnas_;
    bool conDigito_ = false;
    QVector<Linea> lineas_{1};
    int filas_ = 0;
};
