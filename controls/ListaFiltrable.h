#pragma once
#include <QTableView>

class CabeceraFiltros;
class ModeloFilas;

// A list in report view over a ModeloFilas: whole rows selected one at a
// time, no cell editing, no grid, and a header whose search boxes follow
// the columns (CabeceraFiltros).
class ListaFiltrable : public QTableView {
    Q_OBJECT
public:
    explicit ListaFiltrable(QWidget *parent = nullptr);

    ModeloFilas *modelo() const { return modelo_; }
    CabeceraFiltros *cabecera() const { return cabecera_; }

    // The selected row (view order), -1 when none is.
    int filaSeleccionada() const;
    void seleccionaFila(int fila);

private:
    ModeloFilas *modelo_;
    CabeceraFiltros *cabecera_;
};
