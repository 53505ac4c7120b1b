// The balance of the template on screen: the difference under the totals,
// and Saldar, which puts it on the current line.
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Importe.h"
#include "Teclas.h"
#include "TextBox.h"
#include "Texto.h"
#include <QLabel>

namespace {
enum Columna { Debe = 4, Haber = 5 };
} // namespace

void FrmMa_ModeloSD::sumaLoEscrito(Moneda &debe, Moneda &haber) const
{
    // The amount being typed counts in place of the line's, once it reads
    // as an amount; an emptied cell counts as none.
    const TextBox *e = BrwTxt[0];
    if (!e->Visible() || !ColumnaGrilla::esImporte(e->DataField) || FilaActual <= 0)
        return;
    Moneda escrito;
    const QString texto = e->Text().trimmed();
    if (!texto.isEmpty() && Importe::lee(texto, escrito) != Importe::Error::Ninguno)
        return;
    const Linea linea = FilaActual < Lineas.size() ? Lineas[FilaActual] : Linea{};
    if (Texto::iguales(e->DataField, QStringLiteral("DEBE")))
        debe = Importe::suma(debe - Importe::valor(linea.Debe), escrito);
    else
        haber = Importe::suma(haber - Importe::valor(linea.Haber), escrito);
}

Moneda FrmMa_ModeloSD::Diferencia() const
{
    Moneda debe, haber;
    CalculaTotales(debe, haber);
    sumaLoEscrito(debe, haber);
    return debe - haber;
}

void FrmMa_ModeloSD::muestraDiferencia(Moneda d)
{
    lblDiferencia->setText(Importe::formato(d));
    // Red while the template does not balance.
    QPalette p = palette();
    if (!d.esCero())
        p.setColor(QPalette::WindowText, Qt::red);
    lblDiferencia->setPalette(p);
}

void FrmMa_ModeloSD::Saldar()
{
    if (confirmaEscritura() == Veredicto::Rechazado)
        return;
    cierraEditor();
    const int n = FGModelo->Row();
    const Linea linea = n < Lineas.size() ? Lineas[n] : Linea{};
    if (linea.vacia()) {
        rechaza(Textos::SaldarSinCuenta.arg(n));
        return;
    }
    if (Importe::conValor(linea.Debe) || Importe::conValor(linea.Haber)) {
        rechaza(Textos::SaldarConImporte.arg(n));
        return;
    }
    const Moneda d = Diferencia();
    if (d.esCero()) {
        rechaza(Textos::ModeloSaldado);
        return;
    }
    // More debit than credit is balanced by a credit, and the other way round.
    const bool alHaber = d > Moneda();
    const int col = alHaber ? Haber : Debe;
    const Moneda monto = alHaber ? d : Moneda() - d;
    if (!Lineas.editable(n, col)) {
        rechaza(Textos::SaldarSinDigito.arg(n));
        return;
    }
    if (monto > Importe::maximo()) {
        rechaza(Textos::ImporteMaximo + Importe::formato(Importe::maximo()));
        return;
    }
    HistorialLineas::Estado antes = estadoActual();
    Linea nueva = linea;
    (alHaber ? nueva.Haber : nueva.Debe) = Importe::formato(monto);
    (alHaber ? nueva.Debe : nueva.Haber).clear();
    Lineas.pon(n, nueva);
    antes.col = col;
    anotaCambio(std::move(antes));
    ActualizaTotales();
    // On, as confirming the amount would: to the next line.
    FGModelo->setCol(col);
    MSFlex_EditKeyCode(FGModelo, BrwTxt[0], Teclas::Enter, 0);
}
