#pragma once
#include <QHeaderView>
#include <QList>

class QLineEdit;

// A list's column header with one search box per column above the
// captions. Each box stays over its column as the user resizes the columns
// or scrolls the list sideways. The boxes belong to the header; who owns
// the list decides what typing in them does.
class CabeceraFiltros : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraFiltros(QWidget *parent = nullptr);

    // Makes `cuantas` boxes (keeping the ones that exist).
    void defineCajas(int cuantas);
    int cajas() const { return int(cajas_.size()); }
    QLineEdit *caja(int i) const { return cajas_.value(i); }
    // Places every box over its column.
    void ajustaCajas();
    // The width column `i` needs to show its caption whole.
    int anchoDelTitulo(int i) const { return sectionSizeFromContents(i).width(); }

    QSize sizeHint() const override;

protected:
    void updateGeometries() override;

private:
    int altoCaja() const;

    QList<QLineEdit *> cajas_;
};
