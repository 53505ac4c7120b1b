// The lines as a whole: undo and redo of their changes, and inserting,
// deleting and moving a line. The grid's row number is the line's number,
// which a save stores as its SECUENCIA.
#include "FlexGrid.h"
#include "FrmMa_ModeloSD.h"
#include "FrmMa_ModeloSD_Textos.h"
#include "Teclas.h"
#include "TextBox.h"
#include <QLabel>

namespace {
// The last line that holds an account; 0 when none does.
int ultimaConCuenta(const QVector<Linea> &lineas)
{
    for (int i = int(lineas.size()) - 1; i > 0; --i)
        if (!lineas[i].vacia())
            return i;
    return 0;
}
} // namespace

HistorialLineas::Estado FrmMa_ModeloSD::estadoActual() const
{
    return {Lineas.lineas(), qMax(1, FGModelo->Row()), qMax(1, FGModelo->Col())};
}

bool FrmMa_ModeloSD::digitosCompletos(const QVector<Linea> &lineas)
{
    if (!usaDigito())
        return true;
    for (const Linea &l : lineas)
        if (!l.vacia() && Linea::enBlanco(l.DV) && tieneDigito(l.Cuenta))
            return false;
    return true;
}

void FrmMa_ModeloSD::anotaCambio(HistorialLineas::Estado antes)
{
    if (HistorialLineas::mismasLineas(antes.lineas, Lineas.lineas()))
        return;
    // A line whose account still waits for its check digit is no state to
    // go back to: the account and its digit are undone as one change.
    if (!digitosCompletos(antes.lineas)) {
        historial_.olvidaRehacer();
        return;
    }
    historial_.registra(std::move(antes));
}

bool FrmMa_ModeloSD::escrituraPendiente() const
{
    return BrwTxt[0]->Visible() && BrwTxt[0]->Text().trimmed() != FGModelo->Text().trimmed();
}

FrmMa_ModeloSD::Veredicto FrmMa_ModeloSD::confirmaEscritura()
{
    return escrituraPendiente() ? ValidaCampo(BrwTxt[0], 0) : Veredicto::Aceptado;
}

void FrmMa_ModeloSD::vuelveA(const HistorialLineas::Estado &estado)
{
    cierraEditor();
    Lineas.restaura(estado.lineas);
    if (estado.fila >= FGModelo->Rows())
        FGModelo->setRows(estado.fila + 1);
    FGModelo->SetFocus();
    FGModelo->setRow(estado.fila);
    FGModelo->setCol(estado.col);
    ActualizaTotales();
}

bool FrmMa_ModeloSD::dejaLoEscrito()
{
    // What is being typed goes first, as Escape would drop it.
    if (!escrituraPendiente())
        return false;
    MSFlex_EditKeyCode(FGModelo, BrwTxt[0], Teclas::Escape, 0);
    ActualizaTotales();
    return true;
}

void FrmMa_ModeloSD::vuelveYDice(const std::optional<HistorialLineas::Estado> &estado, const QString &nada,
                                 const QString &hecho)
{
    if (!estado) {
        informa(nada);
        return;
    }
    const QVector<Linea> antes = Lineas.lineas();
    vuelveA(*estado);
    // The line that changed, wherever the cursor was when it changed.
    const int linea = HistorialLineas::primeraDistinta(antes, estado->lineas);
    informa(hecho.arg(linea > 0 ? linea : estado->fila));
}

void FrmMa_ModeloSD::Deshacer()
{
    if (dejaLoEscrito())
        return;
    vuelveYDice(historial_.deshace(estadoActual()), Textos::NadaQueDeshacer, Textos::LineaDeshecha);
}

void FrmMa_ModeloSD::Rehacer()
{
    dejaLoEscrito();
    vuelveYDice(historial_.rehace(estadoActual()), Textos::NadaQueRehacer, Textos::LineaRehecha);
}

void FrmMa_ModeloSD::reemplazaLineas(const QVector<Linea> &lineas, int fila)
{
    HistorialLineas::Estado antes = estadoActual();
    vuelveA({lineas, fila, qMax(1, FGModelo->Col())});
    anotaCambio(std::move(antes));
}

void FrmMa_ModeloSD::InsertaLinea()
{
    if (confirmaEscritura() == Veredicto::Rechazado)
        return;
    const int n = qMax(1, FGModelo->Row());
    QVector<Linea> lineas = Lineas.lineas();
    // Among the lines or below them: below the last there is nothing to move.
    if (n <= ultimaConCuenta(lineas))
        lineas.insert(n, Linea{});
    reemplazaLineas(lineas, n);
    FGModelo->setCol(1);
}

void FrmMa_ModeloSD::EliminaLinea()
{
    if (confirmaEscritura() == Veredicto::Rechazado)
        return;
    const int n = qMax(1, FGModelo->Row());
    QVector<Linea> lineas = Lineas.lineas();
    if (n > ultimaConCuenta(lineas)) {
        cierraEditor();
        informa(Textos::SinLineasDebajo.arg(n));
        return;
    }
    lineas.remove(n);
    reemplazaLineas(lineas, n);
}

void FrmMa_ModeloSD::MueveLinea(int paso)
{
    if (confirmaEscritura() == Veredicto::Rechazado)
        return;
    const int n = qMax(1, FGModelo->Row());
    const int destino = n + paso;
    QVector<Linea> lineas = Lineas.lineas();
    if (n > ultimaConCuenta(lineas)) {
        cierraEditor();
        informa(Textos::SinLineasDebajo.arg(n));
        return;
    }
    if (destino < 1) {
        cierraEditor();
        informa(Textos::PrimeraLinea.arg(n));
        return;
    }
    if (destino > ultimaConCuenta(lineas)) {
        cierraEditor();
        informa(Textos::UltimaLinea.arg(n));
        return;
    }
    if (destino >= lineas.size())
        lineas.resize(destino + 1);
    lineas.swapItemsAt(n, destino);
    reemplazaLineas(lineas, destino);
}
